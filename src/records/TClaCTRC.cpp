#include "records/TClaCTRC.h"

#include "common/ZepUtil.h"
#include "db/TClaMemTable.h"
#include "db/TClaTransacao.h"
#include "db/ZepDinheiro.h"
#include "db/ZepSql.h"
#include "documents/LocalizaParticipante.h"
#include "documents/TClaNotaFiscal.h"
#include "sintegra/ZepGeraSint55.h"
#include "validation/TClaCFOP.h"
#include "validation/ZepCalcDV.h"
#include "validation/ZepDigito.h"

#include <QSqlQuery>
#include <QVariant>
#include <iterator>

namespace {

// The warning of a check, naming its field.
TAviso aviso(const QString& texto, TClaCTRC::Campo campo) {
    return Mensagem(DialogKind::Warning, texto, TClaCTRC::NomeCampo(campo));
}

// Eleven or fourteen times the same digit.
bool digitoRepetido(const QString& s) {
    if ((s.size() != 11 && s.size() != 14) || !SoDigitos(s))
        return false;
    return s.count(s.front()) == s.size();
}

// An empty text as the columns' default '' rather than NULL.
QString naoNulo(const QString& s) {
    return s.isNull() ? QStringLiteral("") : s;
}

QVariantMap parametros(const TCtrc& d) {
    return {{QStringLiteral(":mesano"), naoNulo(d.MesAno)},
            {QStringLiteral(":modelo"), naoNulo(d.Modelo)},
            {QStringLiteral(":serie"), naoNulo(d.Serie)},
            {QStringLiteral(":subserie"), naoNulo(d.SubSerie)},
            {QStringLiteral(":numctrc"), naoNulo(d.NumCtrc)},
            {QStringLiteral(":uf"), naoNulo(d.UF)},
            {QStringLiteral(":cnpj"), naoNulo(d.CNPJ)},
            {QStringLiteral(":ie"), naoNulo(d.IE)},
            {QStringLiteral(":cfop"), naoNulo(d.CFOP)},
            {QStringLiteral(":dtemissao"), d.DtEmissao},
            {QStringLiteral(":tipofrete"), naoNulo(d.TipoFrete)},
            {QStringLiteral(":situacao"), naoNulo(d.Situacao)},
            {QStringLiteral(":vlrbc"), ParamCentavos(d.VlrBC)},
            {QStringLiteral(":vlricms"), ParamCentavos(d.VlrIcms)},
            {QStringLiteral(":vlrisenta"), ParamCentavos(d.VlrIsenta)},
            {QStringLiteral(":vlroutra"), ParamCentavos(d.VlrOutra)},
            {QStringLiteral(":vlrtotal"), ParamCentavos(d.VlrTotal)}};
}

} // namespace

bool TextoParaCentavos(const QString& texto, qint64& centavos) {
    QString s = texto.trimmed();
    if (s.isEmpty()) {
        centavos = 0;
        return true;
    }
    if (s.contains(QLatin1Char(','))) {
        s.remove(QLatin1Char('.'));
        s.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    const qsizetype ponto = s.indexOf(QLatin1Char('.'));
    const QString inteiros = ponto < 0 ? s : s.left(ponto);
    QString casas = ponto < 0 ? QString() : s.mid(ponto + 1);
    if (!SoDigitos(inteiros) || (ponto >= 0 && !casas.isEmpty() && !SoDigitos(casas)) || casas.size() > 2 ||
        inteiros.size() > 13)
        return false;
    casas = casas.leftJustified(2, QLatin1Char('0'));
    centavos = inteiros.toLongLong() * 100 + casas.toLongLong();
    return true;
}

std::optional<TAviso> ConfereMesAno(const QString& mesAno) {
    TAviso aviso;
    if (IsValidMesAno(mesAno, &aviso))
        return std::nullopt;
    return aviso;
}

QString TClaCTRC::NomeCampo(Campo campo) {
    // In the order of Campo.
    static const char* const nomes[] = {"",        "MESANO",    "MODELO",   "SERIE",     "SUBSERIE",  "NUMCTRC",
                                        "CNPJ",    "UF",        "IE",       "DTEMISSAO", "CFOP",      "VLRBC",
                                        "VLRICMS", "VLRISENTA", "VLROUTRA", "VLRTOTAL",  "TIPOFRETE", "SITUACAO"};
    static_assert(std::size(nomes) == std::size_t(Campo::Situacao) + 1);
    return QString::fromLatin1(nomes[std::size_t(campo)]);
}

TClaCTRC::Campo TClaCTRC::CampoDoAviso(const TAviso& aviso) {
    for (int c = int(Campo::Periodo); c <= int(Campo::Situacao); ++c)
        if (NomeCampo(Campo(c)) == aviso.campo)
            return Campo(c);
    return Campo::Nenhum;
}

const QStringList& TClaCTRC::CfopsEntrada() {
    static const QStringList l = {"1351", "1352", "1353", "1354", "1355", "1356", "1360", "1931", "1932",
                                  "2351", "2352", "2353", "2354", "2355", "2356", "2931", "2932", "3351",
                                  "3352", "3353", "3354", "3355", "3356", "1206", "2206", "3206"};
    return l;
}

const QStringList& TClaCTRC::CfopsSaida() {
    static const QStringList l = {"5351", "5352", "5353", "5354", "5355", "5356", "5357", "5359",
                                  "5360", "5932", "6351", "6352", "6353", "6354", "6355", "6356",
                                  "6357", "6359", "6360", "6932", "7358", "5206", "6206", "7206"};
    return l;
}

const QStringList& TClaCTRC::Modelos() {
    static const QStringList l = {"07", "08", "09", "10", "11", "26", "27", "57"};
    return l;
}

const QStringList& TClaCTRC::SeriesAceitas() {
    static const QStringList l = {"U", "B", "C", "E", "BU", "CU", "EU"};
    return l;
}

std::optional<TAviso> TClaCTRC::ChecaPeriodo(const QString& mesAno, const QDate& hoje) {
    if (std::optional<TAviso> falha = ConfereMesAno(mesAno)) {
        falha->campo = NomeCampo(Campo::Periodo);
        return falha;
    }
    if (!IsPeriodNotFuture(mesAno, hoje))
        return aviso(QStringLiteral(" Período de apuração invalido!\r Período de apuração é maior que a data atual!"),
                     Campo::Periodo);
    return std::nullopt;
}

std::optional<TAviso> TClaCTRC::ChecaModelo(const QString& modelo) {
    if (!Modelos().contains(modelo.trimmed()))
        return aviso(
            QStringLiteral("Modelo impróprio para Registro 70\r\rModelos válidos são: 07, 08, 09, 10, 11, 26, 27 e 57"),
            Campo::Modelo);
    return std::nullopt;
}

std::optional<TAviso> TClaCTRC::ChecaSerie(const QString& modelo, const QString& serie) {
    const QString s = serie.trimmed().toUpper();
    if (modelo.trimmed() != QLatin1String("57") && !SeriesAceitas().contains(s))
        return aviso(QStringLiteral("Série inválida\rSéries válidas para o modelo ") + modelo.trimmed() +
                         QStringLiteral(": U, B, C, E, BU, CU e EU"),
                     Campo::Serie);
    // The file keeps one position for the series: a document whose series would not fit there
    // could not be reported.
    QString naoUsada;
    if (!SerieRegistro70(s, naoUsada))
        return aviso(
            QStringLiteral("A série ") + s +
                QStringLiteral(" não cabe no registro 70 do arquivo SINTEGRA, que tem uma posição para a série.\r"
                               "Informe a série com um caractere (modelo 57: série de 0 a 9)."),
            Campo::Serie);
    return std::nullopt;
}

std::optional<TAviso> TClaCTRC::ChecaNumero(const QString& modelo, QString& numero) {
    const QString n = numero.trimmed();
    if (modelo.trimmed() == QLatin1String("57") && n.isEmpty())
        return aviso(QStringLiteral("N° do conhecimento inválido"), Campo::Numero);
    if (!n.isEmpty() && n.size() < 6)
        numero = PadLeft(n, 6, QLatin1Char('0'));
    return std::nullopt;
}

std::optional<TAviso> TClaCTRC::ChecaCNPJ(const QString& cnpj, const QString& cnpjInformante,
                                          const TRespostas& respostas) {
    const QString c = cnpj.trimmed();
    if (c.size() != 14 && c.size() != 11)
        return aviso(QStringLiteral("CNPJ ou CPF inválido!"), Campo::CNPJ);
    if (c.size() == 11 && !ChkCPF(c))
        return aviso(QStringLiteral("CPF inválido."), Campo::CNPJ);
    if (c.size() == 14 && !ChkCNPJ(c))
        return aviso(QStringLiteral("CNPJ inválido."), Campo::CNPJ);
    if (c == cnpjInformante.trimmed() && !respostas.contains(kPerguntaCnpjInformante))
        return Pergunta(DialogKind::ConfirmNo, kPerguntaCnpjInformante,
                        QStringLiteral("CNPJ do Destinatário / Remetente igual do Informante.\rConfirma a operação?"),
                        NomeCampo(Campo::CNPJ));
    return std::nullopt;
}

std::optional<TAviso> TClaCTRC::ChecaUF(const QString& uf) {
    if (!IsValidUF(uf.trimmed()))
        return aviso(QStringLiteral("UF Inválida!"), Campo::UF);
    return std::nullopt;
}

std::optional<TAviso> TClaCTRC::ChecaIE(const QString& ie, const QString& uf, const QString& ieInformante,
                                        const TRespostas& respostas) {
    // The same steps as the fiscal note's IE.
    if (const QString erro = NotaFiscal::ConfereIE(ie, uf); !erro.isEmpty())
        return aviso(erro, Campo::IE);
    const QString s = ie.trimmed().toUpper();
    if (s == ieInformante.trimmed().toUpper() && !respostas.contains(kPerguntaIeInformante))
        return Pergunta(DialogKind::ConfirmNo, kPerguntaIeInformante,
                        QStringLiteral("IE do Destinatário / Remetente igual do Informante.\rConfirma a operação?"),
                        NomeCampo(Campo::IE));
    return std::nullopt;
}

std::optional<TAviso> TClaCTRC::ChecaData(const QDate& data, const QString& mesAno, const QDate& hoje) {
    if (!data.isValid())
        return aviso(QStringLiteral("Data requerida!"), Campo::Data);
    if (data < QDate(1995, 1, 1) || data > hoje)
        return aviso(QStringLiteral("A data deve ser posterior a 01/01/1995 e menor que ") +
                         hoje.toString(QStringLiteral("dd/MM/yyyy")),
                     Campo::Data);
    const QString mm = mesAno.left(2);
    const QString aaaa = mesAno.mid(2, 4);
    if (data.toString(QStringLiteral("MMyyyy")) != mm + aaaa)
        return aviso(QStringLiteral("A data de emissão ou recebimento da nota fiscal: \r") +
                         data.toString(QStringLiteral("dd/MM/yyyy")) +
                         QStringLiteral(" deve estar incluída no Período de Apuração: ") + mm + QStringLiteral("/") +
                         aaaa,
                     Campo::Data);
    return std::nullopt;
}

std::optional<TAviso> TClaCTRC::ChecaCFOP(const QString& cfop, const TClaCFOP& tabela, QString& descricao) {
    const QString c = cfop.trimmed();
    if (c.isEmpty())
        return aviso(QStringLiteral("CFOP requerido."), Campo::CFOP);
    if (!IsNumericText(c))
        return aviso(QStringLiteral("CFOP inválido: ") + c, Campo::CFOP);
    const bool entrada = CfopsEntrada().contains(c);
    const bool saida = CfopsSaida().contains(c);
    if (!entrada && !saida)
        return aviso(QStringLiteral("CFOP inválido para esta operação."), Campo::CFOP);
    if (saida)
        return aviso(QStringLiteral("Permitido digitação somente de documentos de Entrada."), Campo::CFOP);
    const QString d = tabela.GetDescricao(c);
    if (d.trimmed().isEmpty())
        return aviso(QStringLiteral("CFOP requerido."), Campo::CFOP);
    descricao = d.left(50) + QStringLiteral("...");
    return std::nullopt;
}

std::optional<TAviso> TClaCTRC::ValidaForm(TCtrc& d, const TValoresCtrcTexto& valores, bool dataPreenchida) {
    const auto falha = aviso;
    const bool modelo57 = d.Modelo.trimmed() == QLatin1String("57");
    if (d.MesAno.trimmed().isEmpty())
        return falha(QStringLiteral("Apuração requerida!"), Campo::Periodo);
    if (d.Modelo.trimmed().isEmpty())
        return falha(QStringLiteral("Modelo requerido!"), Campo::Modelo);
    if (d.Serie.trimmed().isEmpty())
        return falha(QStringLiteral("Série requerida!"), Campo::Serie);
    if (modelo57) {
        if (!SoDigitos(d.Serie.trimmed()))
            return falha(QStringLiteral("Série inválida para este modelo\rNo modelo 57 a série tem só algarismos."),
                         Campo::Serie);
        if (!d.SubSerie.trimmed().isEmpty())
            return falha(QStringLiteral("Sub-Série inválida para esta série e modelo\rNo modelo 57 a sub-série fica em "
                                        "branco."),
                         Campo::SubSerie);
    }
    if (std::optional<TAviso> serie = ChecaSerie(d.Modelo, d.Serie))
        return serie;
    const QString numero = d.NumCtrc.trimmed();
    if (numero.isEmpty())
        return falha(QStringLiteral("Número do Conhecimento requerido!"), Campo::Numero);
    if (!modelo57 && numero.size() > 6)
        return falha(QStringLiteral("N° do CTRC não pode ser maior que 6 digitos"), Campo::Numero);
    if (numero.size() <= 9 && numero.count(QLatin1Char('0')) == numero.size())
        return falha(QStringLiteral("N° do CTRC não pode ser zerado"), Campo::Numero);
    if (d.CNPJ.trimmed().isEmpty())
        return falha(QStringLiteral("Número do CNPJ requerido!"), Campo::CNPJ);
    if (d.UF.trimmed().isEmpty())
        return falha(QStringLiteral("UF requerida!"), Campo::UF);
    if (d.IE.trimmed().isEmpty())
        return falha(QStringLiteral("Inscrição Estadual requerida!"), Campo::IE);
    if (!dataPreenchida)
        return falha(QStringLiteral("Data requerida!"), Campo::Data);
    if (d.CFOP.trimmed().isEmpty())
        return falha(QStringLiteral("CFOP requerido!"), Campo::CFOP);
    const struct {
        const QString* texto;
        qint64* valor;
        const char* mensagem;
        Campo campo;
    } montantes[] = {{&valores.BC, &d.VlrBC, "Valor de base de cálculo de ICMS incorreto!", Campo::BC},
                     {&valores.Icms, &d.VlrIcms, "Valor do Icms incorreto!", Campo::Icms},
                     {&valores.Isenta, &d.VlrIsenta, "Valor isento está incorreto!", Campo::Isenta},
                     {&valores.Outra, &d.VlrOutra, "Valor outros está incorreto!", Campo::Outra},
                     {&valores.Total, &d.VlrTotal, "Valor total está incorreto!", Campo::Total}};
    for (const auto& m : montantes)
        if (!TextoParaCentavos(*m.texto, *m.valor))
            return falha(QString::fromUtf8(m.mensagem), m.campo);
    if (!d.DtEmissao.isValid())
        return falha(QStringLiteral("Data requerida!"), Campo::Data);
    if (d.TipoFrete.isEmpty())
        return falha(QStringLiteral("Escolha o tipo de frete!"), Campo::Frete);
    if (d.Situacao.isEmpty())
        return falha(QStringLiteral("Escolha o tipo de situação!"), Campo::Situacao);
    return std::nullopt;
}

std::optional<TAviso> TClaCTRC::VerificaCabecalho(const TCtrc& d) {
    const QString doc = d.CNPJ.trimmed();
    const bool zerado = (doc.size() == 14 || doc.size() == 11) && doc.count(QLatin1Char('0')) == doc.size();
    if (zerado) {
        const QString ie = d.IE.trimmed().toUpper();
        // A zeroed number passes with an exempt or zeroed IE; otherwise it stops without a word.
        if (ie == QLatin1String("ISENTO") || ie == QString(14, QLatin1Char('0')))
            return std::nullopt;
        return aviso(QString(), Campo::CNPJ);
    }
    if (d.UF.trimmed().toUpper() != QLatin1String("EX") && digitoRepetido(doc))
        return aviso(QStringLiteral("CNPJ ou CPF inválido!"), Campo::CNPJ);
    return std::nullopt;
}

TResultado TClaCTRC::RegistraParticipante(const QSqlDatabase& conexao, const TCtrc& d) {
    const QString doc = d.CNPJ.trimmed();
    if (doc.size() == 14)
        return LocalizaParticipante(conexao, doc, QString(), d.IE.trimmed(), d.UF.trimmed());
    if (doc.size() == 11)
        return LocalizaParticipante(conexao, QString(), doc, d.IE.trimmed(), d.UF.trimmed());
    return {};
}

TResultado TClaCTRC::Grava(const QSqlDatabase& conexao, TCtrc& d) {
    d.Serie = d.Serie.trimmed().toUpper();
    d.SubSerie = d.SubSerie.trimmed().toUpper();
    d.IE = d.IE.trimmed().toUpper();
    d.UF = d.UF.trimmed().toUpper();
    d.CNPJ = d.CNPJ.trimmed();
    d.CFOP = d.CFOP.trimmed();
    if (d.Id == 0)
        d.NumCtrc = PadLeft(d.NumCtrc.trimmed(), 6, QLatin1Char('0'));
    // The participant and the document are kept together or not at all.
    TClaTransacao transacao(conexao);
    if (!transacao.Ativa())
        return TResultado::Erro(transacao.Erro());
    if (TResultado r = RegistraParticipante(conexao, d); !r)
        return r;
    QVariantMap p = parametros(d);
    TResultado gravacao;
    if (d.Id != 0) {
        p.insert(QStringLiteral(":id"), d.Id);
        gravacao = ZepSql::Executa(
            conexao,
            QStringLiteral("update tbctrc set mesano=:mesano, modelo=:modelo, serie=:serie, subserie=:subserie, "
                           "numctrc=:numctrc, uf=:uf, cnpj=:cnpj, ie=:ie, cfop=:cfop, dtemissao=:dtemissao, "
                           "tipofrete=:tipofrete, situacao=:situacao, vlrbc=:vlrbc, vlricms=:vlricms, "
                           "vlrisenta=:vlrisenta, vlroutra=:vlroutra, vlrtotal=:vlrtotal where id=:id"),
            p);
    } else {
        p.insert(QStringLiteral(":id"), 0);
        gravacao = ZepSql::Executa(
            conexao,
            QStringLiteral("insert into tbctrc (id,mesano,modelo,serie,subserie,numctrc, uf,cnpj,ie,cfop,dtemissao,"
                           "tipofrete,situacao,vlrbc,vlricms,vlrisenta, vlroutra,vlrtotal) values (:id,:mesano,"
                           ":modelo,:serie,:subserie,:numctrc, :uf,:cnpj,:ie,:cfop,:dtemissao,:tipofrete,:situacao,"
                           ":vlrbc,:vlricms,:vlrisenta, :vlroutra,:vlrtotal)"),
            p);
    }
    if (!gravacao)
        return gravacao;
    if (!transacao.Commit())
        return TResultado::Erro(transacao.Erro());
    return {};
}

std::optional<TCtrc> TClaCTRC::Carrega(const QSqlDatabase& conexao, int id, TResultado* falha) {
    QSqlQuery q;
    const TResultado leitura =
        ZepSql::Executa(conexao, q, QStringLiteral("select * from tbctrc where id=:id"), {{QStringLiteral(":id"), id}});
    if (falha)
        *falha = leitura;
    if (!leitura || !q.next())
        return std::nullopt;
    const ZepSql::TColunas c(q);
    auto t = [&c](const char* campo) { return c.Texto(campo); };
    auto centavos = [&c](const char* campo) { return c.Centavos(campo); };
    TCtrc d;
    d.Id = q.value(c["ID"]).toInt();
    d.MesAno = t("MESANO");
    d.Modelo = t("MODELO");
    d.Serie = t("SERIE");
    d.SubSerie = t("SUBSERIE");
    d.NumCtrc = t("NUMCTRC");
    d.UF = t("UF");
    d.CNPJ = t("CNPJ");
    d.IE = t("IE");
    d.CFOP = t("CFOP");
    d.DtEmissao = q.value(c["DTEMISSAO"]).toDate();
    d.TipoFrete = t("TIPOFRETE");
    d.Situacao = t("SITUACAO");
    d.VlrBC = centavos("VLRBC");
    d.VlrIcms = centavos("VLRICMS");
    d.VlrIsenta = centavos("VLRISENTA");
    d.VlrOutra = centavos("VLROUTRA");
    d.VlrTotal = centavos("VLRTOTAL");
    return d;
}

TResultado TClaCTRC::Exclui(const QSqlDatabase& conexao, int id) {
    return ZepSql::Executa(conexao, QStringLiteral("delete from tbctrc where id=:id"), {{QStringLiteral(":id"), id}});
}

TClaMemTable* TClaCTRC::CriaLista() {
    return new TClaMemTable({{QStringLiteral("MODELO"), 2},
                             {QStringLiteral("SERIE"), 3},
                             {QStringLiteral("SUBSERIE"), 2},
                             {QStringLiteral("NUMNF"), 9},
                             {QStringLiteral("DTEMISSAO"), 0, QMetaType::QDate},
                             {QStringLiteral("UF"), 2},
                             {QStringLiteral("VLRTOTAL"), 0, QMetaType::LongLong},
                             {QStringLiteral("ID"), 0, QMetaType::Int},
                             {QStringLiteral("MESANO"), 6}});
}

TResultado TClaCTRC::CarregaLista(const QSqlDatabase& conexao, TClaMemTable& lista) {
    lista.clear();
    QSqlQuery q;
    if (TResultado r = ZepSql::Executa(conexao, q,
                                       QStringLiteral("select id,NUMCTRC as numnf,modelo,serie,dtemissao,uf, subserie, "
                                                      "vlrtotal, mesano from TBCTRC"));
        !r)
        return r;
    // The columns in the order of the SELECT above.
    while (q.next())
        lista.append({{QStringLiteral("MODELO"), ZepSql::Texto(q, 2)},
                      {QStringLiteral("SERIE"), ZepSql::Texto(q, 3)},
                      {QStringLiteral("SUBSERIE"), ZepSql::Texto(q, 6)},
                      {QStringLiteral("NUMNF"), ZepSql::Texto(q, 1)},
                      {QStringLiteral("DTEMISSAO"), q.value(4).toDate()},
                      {QStringLiteral("UF"), ZepSql::Texto(q, 5)},
                      {QStringLiteral("VLRTOTAL"), LeCentavos(q.value(7))},
                      {QStringLiteral("ID"), q.value(0).toInt()},
                      {QStringLiteral("MESANO"), ZepSql::Texto(q, 8)}});
    return {};
}
