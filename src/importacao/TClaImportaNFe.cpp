#include "importacao/TClaImportaNFe.h"

#include "ZepBuildInfo.h"
#include "common/ZepInterrupcao.h"
#include "common/ZepUtil.h"
#include "db/ClaApiFdb.h"
#include "db/TClaTransacaoRetida.h"
#include "documents/LocalizaParticipante.h"
#include "importacao/TClaGravaNFe.h"
#include "nfe/NfeReconhecimento.h"
#include "nfe/TClaXmlDocumento.h"
#include "nfe/TNFERead.h"
#include "nfe/TNFe.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include <string_view>

namespace {

struct CancelamentoLido {
    QString chave;
    qsizetype resultado = 0;
};

struct FaixaLida {
    TInutiliza faixa;
    qsizetype resultado = 0;
};

// What one run carries from pass to pass.
struct Contexto {
    QSqlDatabase db;
    TInformanteImportacao informante;
    TClaAcompanhamentoImportacao* acompanhamento = nullptr;
    // One chain of transactions for the whole run, so that the writer's statements are prepared
    // once and not again for every document.
    TClaTransacaoRetida cadeia;
    int geracao = 0; // of the chain the writer's statements were prepared in
    TClaGravaNFe gravador;
    // Participants found or registered by a committed document of this run, and by the document
    // being written: looked up again, they would only be found.
    QSet<QString> participantes, participantesDaUnidade;
    QList<CancelamentoLido> cancelamentos;
    QList<FaixaLida> faixas;

    Contexto(const QSqlDatabase& conexao, const TInformanteImportacao& inf, TClaAcompanhamentoImportacao* a)
        : db(conexao), informante(inf), acompanhamento(a), cadeia(conexao), gravador(conexao) {}

    void Maximo(int m) const {
        if (acompanhamento)
            acompanhamento->Maximo(m);
    }
    void Posicao(int p) const {
        if (acompanhamento)
            acompanhamento->Posicao(p);
    }
    void Texto(const QString& t) const {
        if (acompanhamento)
            acompanhamento->Texto(t);
    }
};

// A document, cancellation or voided range: one transaction of the run's chain, undone unless
// committed.
class Unidade {
public:
    explicit Unidade(Contexto& ctx) : ctx_(ctx) {
        if (ctx_.cadeia.Geracao() != ctx_.geracao) {
            ctx_.gravador.NovaTransacao();
            ctx_.geracao = ctx_.cadeia.Geracao();
        }
    }
    ~Unidade() {
        if (!encerrada_)
            ctx_.cadeia.Rollback();
        ctx_.participantesDaUnidade.clear();
    }
    Unidade(const Unidade&) = delete;
    Unidade& operator=(const Unidade&) = delete;

    bool Ativa() const { return ctx_.cadeia.Ativa(); }
    QString Erro() const { return ctx_.cadeia.Erro(); }
    // On failure the chain has undone the unit already.
    bool Commit() {
        encerrada_ = true;
        if (!ctx_.cadeia.Commit())
            return false;
        ctx_.participantes.unite(ctx_.participantesDaUnidade);
        return true;
    }

private:
    Contexto& ctx_;
    bool encerrada_ = false;
};

QString Progresso(const char* texto, qsizetype n, qsizetype total) {
    return QString::fromUtf8(texto) + QString::number(n) + QStringLiteral(" de ") + QString::number(total);
}

QString ErroGravacao(const QString& erro) {
    return QStringLiteral("erro ao gravar: ") + erro;
}

QString MotivoLeitura(TClaXmlDocumento::Resultado r) {
    switch (r) {
    case TClaXmlDocumento::Resultado::Codificacao:
        return QStringLiteral("caracteres inválidos na codificação declarada do XML");
    case TClaXmlDocumento::Resultado::Grande:
        return QStringLiteral("arquivo maior que %1 MB").arg(TClaXmlDocumento::kTamanhoMaximo / (1024 * 1024));
    default:
        return MotivoImportacao::XmlInvalido;
    }
}

bool Vazio(const QString& texto) {
    return texto.trimmed().isEmpty();
}

// The emitter must be the open informant: UF, IE and CNPJ (or CPF) compared exactly.
bool EmissaoPropria(const TNFe& nfe, const TInformanteImportacao& inf) {
    const QString documento = Vazio(nfe.Emit.CNPJ) ? nfe.Emit.CPF : nfe.Emit.CNPJ;
    return nfe.Emit.EnderEmit.UF == inf.UF && nfe.Emit.IE == inf.IE && documento == inf.CNPJ;
}

// The issuer of an access key (positions 7 to 20: its CNPJ, or a CPF zero-filled to 14) is the
// informant.
bool ChaveDoInformante(const QString& chave, const TInformanteImportacao& inf) {
    const QString digitos = chave.trimmed();
    return digitos.size() == 44 && digitos.mid(6, 14) == PadLeft(inf.CNPJ.trimmed(), 14, QLatin1Char('0'));
}

// A cancellation is stored in a transaction of its own.
bool GravaCancelamento(Contexto& ctx, const TNF& cancel, qsizetype indice, QString& erro) {
    Unidade transacao(ctx);
    if (!transacao.Ativa()) {
        erro = transacao.Erro();
        return false;
    }
    if (!ctx.gravador.GravaCancelamento(cancel)) {
        erro = ctx.gravador.Erro();
        return false;
    }
    if (!transacao.Commit()) {
        erro = transacao.Erro();
        return false;
    }
    ctx.cancelamentos << CancelamentoLido{cancel.Chave, indice};
    return true;
}

bool CancelaNota(Contexto& ctx, const QString& chave, QString& erro) {
    Unidade transacao(ctx);
    if (!transacao.Ativa()) {
        erro = transacao.Erro();
        return false;
    }
    if (!ctx.gravador.CancelaNota(chave)) {
        erro = ctx.gravador.Erro();
        return false;
    }
    if (!transacao.Commit()) {
        erro = transacao.Erro();
        return false;
    }
    return true;
}

// A text as given, or an empty one for an element the XML did not have (never NULL in SQL).
QString NaoNulo(const QString& texto) {
    return texto.isNull() ? QStringLiteral("") : texto;
}

// The participant found or registered (once per run for each set of values).
bool Participante(Contexto& ctx, const QString& CNPJ, const QString& CPF, const QString& IE, const QString& UF,
                  const QString& nome) {
    const QString chave = QStringList{CNPJ, CPF, IE, UF, nome}.join(QChar(0));
    if (ctx.participantes.contains(chave) || ctx.participantesDaUnidade.contains(chave))
        return true;
    if (!LocalizaParticipante(ctx.db, CNPJ, CPF, IE, UF, nome))
        return false;
    ctx.participantesDaUnidade.insert(chave);
    return true;
}

// Participants of the note, found or registered, in the order destination by CPF, destination
// by CNPJ, emitter by CPF, emitter by CNPJ.
bool GravaParticipantes(Contexto& ctx, const TNFe& nfe) {
    const TDest& d = nfe.Dest;
    const TEmit& e = nfe.Emit;
    const QString& ufDest = d.EnderDest.UF;
    const QString& ufEmit = e.EnderEmit.UF;
    const QString nada = QStringLiteral("");
    if (!Vazio(d.CPF) && !Participante(ctx, nada, d.CPF, NaoNulo(d.IE), NaoNulo(ufDest), NaoNulo(d.xNome)))
        return false;
    if (!Vazio(d.CNPJ) && !Participante(ctx, d.CNPJ, nada, NaoNulo(d.IE), NaoNulo(ufDest), NaoNulo(d.xNome)))
        return false;
    if (!Vazio(e.CPF) && !Participante(ctx, nada, e.CPF, NaoNulo(e.IE), NaoNulo(ufEmit), NaoNulo(e.xNome)))
        return false;
    if (!Vazio(e.CNPJ) && !Participante(ctx, e.CNPJ, nada, NaoNulo(e.IE), NaoNulo(ufEmit), NaoNulo(e.xNome)))
        return false;
    return true;
}

// Preparation and writing of one own document, all in one transaction.
// False with `erro` on a database failure, or with `recusa` when the document is not stored.
bool GravaDocumento(Contexto& ctx, TNFe& nfe, QString& erro, QString& recusa, QString& aviso, bool& jaGravado) {
    Unidade transacao(ctx);
    if (!transacao.Ativa()) {
        erro = transacao.Erro();
        return false;
    }
    TClaGravaNFe& g = ctx.gravador;
    const QString frete = CodigoFrete(nfe.Transp.modFrete);

    const QString zeros14 = QStringLiteral("00000000000000");
    const QString zeros11 = QStringLiteral("00000000000");
    if (nfe.Dest.EnderDest.UF == QLatin1String("EX")) {
        nfe.Dest.IE = QStringLiteral("ISENTO");
        nfe.Dest.CNPJ = zeros14;
        nfe.Dest.CPF = zeros11;
    }
    if (Vazio(nfe.Dest.EnderDest.UF) && nfe.Ide.Modelo == QLatin1String("65")) {
        nfe.Dest.xNome = QStringLiteral("CONSUMIDOR FINAL");
        nfe.Dest.IE = QStringLiteral("ISENTO");
        nfe.Dest.CNPJ = zeros14;
        nfe.Dest.CPF = zeros11;
        nfe.Dest.EnderDest.UF = QStringLiteral(ZEP_HOME_UF);
    }
    if (!GravaParticipantes(ctx, nfe)) {
        erro = QStringLiteral("participante não pôde ser gravado");
        return false;
    }

    TChaveNota chave;
    chave.CNPJ = Vazio(nfe.Dest.CNPJ) ? nfe.Dest.CPF : nfe.Dest.CNPJ;
    chave.IE = nfe.Dest.IE;
    chave.UF = nfe.Dest.EnderDest.UF;
    chave.Modelo = nfe.Ide.Modelo;
    chave.Serie = PadLeft(nfe.Ide.Serie.trimmed().left(2), 2, QLatin1Char('0'));
    chave.NumNF = PadLeft(nfe.Ide.nNF, 9, QLatin1Char('0'));
    chave.DtEmissao = nfe.Ide.dEmi;
    QString chave44 = nfe.ProcNFe.chNFe.trimmed();
    if (chave44.isEmpty())
        chave44 = nfe.InfNFe.ID.trimmed().remove(QStringLiteral("NFe"));
    chave.ChaveNFe = FormataChaveNFe(chave44);

    // One number of a model and series is one document: another key for it is another document
    // (a test issue, a file of another company) and is not stored beside the first.
    QString outraChave;
    if (!g.ChaveDoMesmoNumero(chave, outraChave)) {
        erro = g.Erro();
        return false;
    }
    if (!outraChave.isEmpty()) {
        recusa = MotivoImportacao::NumeroDeOutraChave + outraChave;
        return false;
    }

    if (!g.GravaNota(nfe, chave, frete, nfe.ProcNFe.cStat + QLatin1Char(' ') + nfe.ProcNFe.xMotivo)) {
        erro = g.Erro();
        return false;
    }
    jaGravado = g.SubstituiuNota();

    const bool comFrete = nfe.Total.ICMSTot.vFrete > Currency();
    TTotaisItens totais;
    for (qsizetype i = 0; i < nfe.Det.Count(); ++i) {
        TDetCollectionItem& item = nfe.Det.Items(i);
        TICMS& icms = item.Imposto.ICMS;
        // With freight on the note, an item's base above its value holds freight that the
        // apportionment adds again.
        if (icms.vBC > item.Prod.vProd && comFrete)
            icms.vBC = item.Prod.vProd;
        if (!g.GravaItem(chave, int(i + 1), item, ConverteCST(icms.orig, icms.CST, icms.CSOSN))) {
            erro = g.Erro();
            return false;
        }
        totais.VlrBC += icms.vBC.ToCentavos();
        totais.VlrProd += item.Prod.vProd.ToCentavos();
        totais.VlrIPI += item.Imposto.IPI.vIPI.ToCentavos();
        totais.VlrBCST += icms.vBCST.ToCentavos();
        totais.VlrICMSST += icms.vICMSST.ToCentavos();
    }
    if (!g.AtualizaTotais(chave, totais)) {
        erro = g.Erro();
        return false;
    }

    const TICMSTot& tot = nfe.Total.ICMSTot;
    const std::pair<TColunaRateio, Currency> rateios[] = {
        {TColunaRateio::Desconto, tot.vDesc},
        {TColunaRateio::Frete, tot.vFrete},
        {TColunaRateio::Seguro, tot.vSeg},
        {TColunaRateio::OutrasDespesas, tot.vOutro},
    };
    for (const auto& [coluna, total] : rateios) {
        if (total <= Currency())
            continue;
        switch (g.Rateia(chave, coluna, total.ToCentavos())) {
        case TResultadoRateio::Gravado:
            break;
        case TResultadoRateio::SemBase:
            aviso += QString(aviso.isEmpty() ? "" : "; ") +
                     QStringLiteral("rateio de desconto, frete, seguro e outras despesas não aplicado: itens sem "
                                    "valor e sem quantidade");
            break;
        case TResultadoRateio::Falhou:
            erro = g.Erro();
            return false;
        }
    }
    if (!transacao.Commit()) {
        erro = transacao.Erro();
        return false;
    }
    return true;
}

void LeNFe(Contexto& ctx, const QString& texto, TResultadoArquivo& r) {
    TNFe nfe;
    TNFERead leitor;
    leitor.NFE = &nfe;
    leitor.XML = texto;
    if (!leitor.LerXml(true)) {
        r.Motivo = MotivoImportacao::XmlInvalido;
        return;
    }
    if (Vazio(nfe.ProcNFe.cStat) || Vazio(nfe.ProcNFe.xMotivo)) {
        r.Motivo = MotivoImportacao::SemProtocolo;
        return;
    }
    nfe.SetValues();
    if (!EmissaoPropria(nfe, ctx.informante)) {
        r.Motivo = MotivoImportacao::NaoPropria;
        return;
    }
    if (nfe.Ide.Modelo != QLatin1String("55") && nfe.Ide.Modelo != QLatin1String("65")) {
        r.Motivo = QStringLiteral("modelo %1: não é NF-e (55) nem NFC-e (65)").arg(nfe.Ide.Modelo);
        return;
    }
    // A status that is neither an authorisation nor a denial (a rejection answered with the
    // document) gives a note no situation of the file; stored, it would stop every month it falls in.
    if (SituacaoProtocolo(nfe.ProcNFe.cStat.trimmed()).isEmpty()) {
        r.Motivo = MotivoImportacao::ProtocoloSemUso + nfe.ProcNFe.cStat.trimmed() + QStringLiteral(" ") +
                   nfe.ProcNFe.xMotivo.trimmed();
        return;
    }
    QString erro;
    QString recusa;
    if (!GravaDocumento(ctx, nfe, erro, recusa, r.Aviso, r.JaGravado)) {
        r.Motivo = recusa.isEmpty() ? ErroGravacao(erro) : recusa;
        return;
    }
    r.Situacao = TSituacaoArquivo::Importado;
}

void LeArquivo(Contexto& ctx, TClaLeitorArquivos& leitor, TResultadoArquivo& r, qsizetype indice) {
    QByteArray bytes;
    QString erro;
    if (!leitor.Le(r.Arquivo, TClaXmlDocumento::kTamanhoMaximo, bytes, erro)) {
        r.Motivo = erro;
        return;
    }
    QString texto;
    const TClaXmlDocumento::Resultado decodificado = TClaXmlDocumento::Decodifica(bytes, texto, &r.Aviso);
    if (decodificado != TClaXmlDocumento::Resultado::Ok) {
        r.Motivo = MotivoLeitura(decodificado);
        return;
    }
    bytes.clear();
    // The NF-e reader and the recognisers see the same decoded, folded text.
    texto = RemoveAccents(texto);
    TClaXmlDocumento doc;
    if (doc.LoadFromString(texto) != TClaXmlDocumento::Resultado::Ok) {
        r.Motivo = MotivoImportacao::XmlInvalido;
        return;
    }

    TNF cancel;
    if (r.Arquivo.Nome.contains(QLatin1String("CancNFe"))) {
        if (!LerCancelamento(doc, cancel)) {
            r.Motivo = MotivoImportacao::CancelamentoNaoReconhecido;
            return;
        }
        if (!ChaveDoInformante(cancel.Chave, ctx.informante)) {
            r.Motivo = MotivoImportacao::CancelamentoOutroEmitente;
            return;
        }
        if (!GravaCancelamento(ctx, cancel, indice, erro)) {
            r.Motivo = ErroGravacao(erro);
            return;
        }
        r.Situacao = TSituacaoArquivo::Cancelamento;
        return;
    }

    const pugi::xml_node raiz = doc.Root();
    if (raiz.child("NFe").child("infNFe")) {
        LeNFe(ctx, texto, r);
        return;
    }
    if (std::string_view(raiz.name()) == "NFe" && raiz.child("infNFe")) {
        r.Motivo = MotivoImportacao::SemProtocolo; // a signed document never sent or never answered
        return;
    }
    cancel = {};
    bool ehCancelamento = LerCancelamento(doc, cancel);
    if (!ehCancelamento) {
        cancel = {};
        ehCancelamento = LerEventoCancelamento(doc, cancel);
    }
    if (ehCancelamento) {
        if (!ChaveDoInformante(cancel.Chave, ctx.informante)) {
            r.Motivo = MotivoImportacao::CancelamentoOutroEmitente;
            return;
        }
        if (!GravaCancelamento(ctx, cancel, indice, erro)) {
            r.Motivo = ErroGravacao(erro);
            return;
        }
        r.Situacao = TSituacaoArquivo::Cancelamento;
        return;
    }
    TInutiliza faixa;
    if (LerInutilizacao(doc, faixa)) {
        if (faixa.CNPJ != ctx.informante.CNPJ) {
            r.Motivo = MotivoImportacao::InutilizacaoOutroCNPJ;
            return;
        }
        ctx.faixas << FaixaLida{faixa, indice}; // stored in the last pass
        return;
    }
    r.Motivo = MotivoImportacao::Desconhecido;
}

} // namespace

QString TextoResultado(const TResultadoArquivo& r) {
    QString texto;
    switch (r.Situacao) {
    case TSituacaoArquivo::Importado:
        texto = r.JaGravado ? QStringLiteral("importado (já gravado; atualizado)") : QStringLiteral("importado");
        break;
    case TSituacaoArquivo::Cancelamento:
        texto = QStringLiteral("cancelamento");
        break;
    case TSituacaoArquivo::Inutilizacao:
        texto = QStringLiteral("inutilização");
        break;
    case TSituacaoArquivo::NaoImportado:
        return QStringLiteral("não importado: ") + r.Motivo;
    }
    return r.Aviso.isEmpty() ? texto : texto + QStringLiteral(" - aviso: ") + r.Aviso;
}

TResumoImportacao TResumoImportacao::De(const QList<TResultadoArquivo>& resultados) {
    TResumoImportacao t;
    t.arquivos = int(resultados.size());
    for (const TResultadoArquivo& r : resultados) {
        switch (r.Situacao) {
        case TSituacaoArquivo::Importado:
            ++t.importados;
            t.jaGravados += r.JaGravado ? 1 : 0;
            break;
        case TSituacaoArquivo::Cancelamento:
            ++t.cancelamentos;
            break;
        case TSituacaoArquivo::Inutilizacao:
            ++t.inutilizacoes;
            break;
        case TSituacaoArquivo::NaoImportado:
            ++t.naoImportados;
            break;
        }
        t.comAviso += r.Situacao != TSituacaoArquivo::NaoImportado && !r.Aviso.isEmpty() ? 1 : 0;
    }
    return t;
}

QString TResumoImportacao::Texto() const {
    return QStringLiteral("%1 arquivo(s): %2 importado(s) (%3 já gravado(s)), %4 cancelamento(s), %5 "
                          "inutilização(ões), %6 não importado(s), %7 com aviso(s)")
        .arg(arquivos)
        .arg(importados)
        .arg(jaGravados)
        .arg(cancelamentos)
        .arg(inutilizacoes)
        .arg(naoImportados)
        .arg(comAviso);
}

TClaImportaNFe::TClaImportaNFe(const QSqlDatabase& conexao, const TInformanteImportacao& informante)
    : db_(conexao), informante_(informante) {}

QList<TResultadoArquivo> TClaImportaNFe::Importa(const QStringList& nomes) {
    Contexto ctx(db_, informante_, acompanhamento_);
    QList<TResultadoArquivo> resultados;
    for (const TArquivoXml& a : ListaArquivosXml(nomes))
        resultados << TResultadoArquivo{a, TSituacaoArquivo::NaoImportado, QString(), QString()};

    // Documents and cancellations.
    const qsizetype total = resultados.size();
    ctx.Maximo(int(total));
    ctx.Posicao(0);
    {
        TClaLeitorArquivos leitor;
        for (qsizetype i = 0; i < total; ++i) {
            // Asked to stop: the files read so far are the run; their cancellations and voided
            // ranges are still applied below.
            if (SinalRecebido()) {
                resultados.resize(i);
                break;
            }
            ctx.Texto(Progresso("Lendo arquivo válido:", i + 1, total));
            LeArquivo(ctx, leitor, resultados[i], i);
            ctx.Posicao(int(i + 1));
        }
    }

    // Cancellations of this run, then every one ever stored (also those whose note came later).
    QString erro;
    ctx.Maximo(int(ctx.cancelamentos.size()));
    for (qsizetype i = 0; i < ctx.cancelamentos.size(); ++i) {
        ctx.Texto(Progresso("Lendo arquivo cancelado:", i + 1, ctx.cancelamentos.size()));
        const CancelamentoLido& c = ctx.cancelamentos.at(i);
        if (!CancelaNota(ctx, c.chave, erro)) {
            resultados[c.resultado].Situacao = TSituacaoArquivo::NaoImportado;
            resultados[c.resultado].Motivo = ErroGravacao(erro);
        }
        ctx.Posicao(int(i + 1));
    }
    QStringList guardadas;
    {
        QSqlQuery q(db_);
        q.setForwardOnly(true);
        if (q.exec(QStringLiteral("SELECT CHAVE FROM TBNFCANC ORDER BY ID")))
            while (q.next())
                guardadas << q.value(0).toString().trimmed();
    }
    ctx.Maximo(int(guardadas.size()));
    for (qsizetype i = 0; i < guardadas.size(); ++i) {
        ctx.Texto(Progresso("Lendo arquivo cancelado:", i + 1, guardadas.size()));
        // A key of an earlier run belongs to no file of this one; a failure is retried next run.
        // One of another issuer (kept by an older version) cancels nothing here.
        if (ChaveDoInformante(guardadas.at(i), informante_))
            CancelaNota(ctx, guardadas.at(i), erro);
        ctx.Posicao(int(i + 1));
    }

    // Voided ranges with their placeholder notes, each range in a transaction of its own.
    for (const FaixaLida& f : std::as_const(ctx.faixas)) {
        TResultadoArquivo& r = resultados[f.resultado];
        Unidade transacao(ctx);
        if (!transacao.Ativa()) {
            r.Motivo = ErroGravacao(transacao.Erro());
            continue;
        }
        if (!ctx.gravador.GravaInutilizados(f.faixa, informante_.IE)) {
            r.Motivo = ErroGravacao(ctx.gravador.Erro());
            continue;
        }
        if (!transacao.Commit()) {
            r.Motivo = ErroGravacao(transacao.Erro());
            continue;
        }
        r.Situacao = TSituacaoArquivo::Inutilizacao;
    }
    return resultados;
}
