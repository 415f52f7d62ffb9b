#include "records/TClaCTRC.h"

#include "common/ZepDialogs.h"
#include "common/ZepUtil.h"
#include "db/ClaApiFdb.h"
#include "db/TClaMemTable.h"
#include "db/TClaTransacao.h"
#include "db/ZepDinheiro.h"
#include "db/ZepSql.h"
#include "documents/LocalizaParticipante.h"
#include "sintegra/ZepGeraSint55.h"
#include "validation/TClaCFOP.h"
#include "validation/ZepCalcDV.h"
#include "validation/ZepDigito.h"

#include <QSqlQuery>
#include <QVariant>

namespace {

void aviso(const QString& texto) {
    ShowMessageKind(DialogKind::Warning, texto);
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

bool TClaCTRC::ChecaPeriodo(const QString& mesAno, const QDate& hoje) {
    if (TAviso mes; !IsValidMesAno(mesAno, &mes)) {
        MostraAviso(mes);
        return false;
    }
    if (!IsPeriodNotFuture(mesAno, hoje)) {
        aviso(QStringLiteral(" Período de apuração invalido!\r Período de apuração é maior que a data atual!"));
        return false;
    }
    return true;
}

bool TClaCTRC::ChecaModelo(const QString& modelo) {
    if (!Modelos().contains(modelo.trimmed())) {
        aviso(QStringLiteral(
            "Modelo impróprio para Registro 70\r\rModelos válidos são: 07, 08, 09, 10, 11, 26, 27 e 57"));
        return false;
    }
    return true;
}

bool TClaCTRC::ChecaSerie(const QString& modelo, const QString& serie) {
    const QString s = serie.trimmed().toUpper();
    if (modelo.trimmed() != QLatin1String("57") && !SeriesAceitas().contains(s)) {
        aviso(QStringLiteral("Série inválida"));
        return false;
    }
    // The file keeps one position for the series: a document whose series would not fit there
    // could not be reported.
    QString naoUsada;
    if (!SerieRegistro70(s, naoUsada)) {
        aviso(QStringLiteral("A série ") + s +
              QStringLiteral(" não cabe no registro 70 do arquivo SINTEGRA, que tem uma posição para a série.\r"
                             "Informe a série com um caractere (modelo 57: série de 0 a 9)."));
        return false;
    }
    return true;
}

bool TClaCTRC::ChecaNumero(const QString& modelo, QString& numero) {
    const QString n = numero.trimmed();
    if (modelo.trimmed() == QLatin1String("57") && n.isEmpty()) {
        aviso(QStringLiteral("N° do conhecimento inválido"));
        return false;
    }
    if (!n.isEmpty() && n.size() < 6)
        numero = PadLeft(n, 6, QLatin1Char('0'));
    return true;
}

bool TClaCTRC::ChecaCNPJ(const QString& cnpj, const QString& cnpjInformante) {
    const QString c = cnpj.trimmed();
    if (c.size() != 14 && c.size() != 11) {
        aviso(QStringLiteral("CNPJ ou CPF inválido!"));
        return false;
    }
    if (c.size() == 11 && !ChkCPF(c)) {
        aviso(QStringLiteral("CPF inválido."));
        return false;
    }
    if (c.size() == 14 && !ChkCNPJ(c)) {
        aviso(QStringLiteral("CNPJ inválido."));
        return false;
    }
    if (c == cnpjInformante.trimmed() &&
        !ConfirmDefaultNo(
            QStringLiteral("CNPJ do Destinatário / Remetente igual do Informante.\rConfirma a operação?")))
        return false;
    return true;
}

bool TClaCTRC::ChecaUF(const QString& uf) {
    if (!IsValidUF(uf.trimmed())) {
        aviso(QStringLiteral("UF Inválida!"));
        return false;
    }
    return true;
}

bool TClaCTRC::ChecaIE(const QString& ie, const QString& uf, const QString& ieInformante) {
    const QString s = ie.trimmed().toUpper();
    if (s.isEmpty()) {
        aviso(QStringLiteral("Inscrição Estadual requerida!"));
        return false;
    }
    if (!IsAlphanumericText(s)) {
        aviso(QStringLiteral("Conteúdo inválido!"));
        return false;
    }
    if (s.startsWith(QLatin1String("PR")) && (s.size() != 9 || !SoDigitos(s.mid(2)))) {
        aviso(QStringLiteral("A Inscrição de Produtor Rural deve estar no formato PRNNNNNNN\r(PR mais sete "
                             "algarismos)"));
        return false;
    }
    if (s != QLatin1String("ISENTO") && !ChkIE(s, uf.trimmed().toUpper())) {
        aviso(QStringLiteral("Inscrição Estadual inválida."));
        return false;
    }
    if (s == ieInformante.trimmed().toUpper() &&
        !ConfirmDefaultNo(QStringLiteral("IE do Destinatário / Remetente igual do Informante.\rConfirma a operação?")))
        return false;
    return true;
}

bool TClaCTRC::ChecaData(const QDate& data, const QString& mesAno, const QDate& hoje) {
    if (!data.isValid()) {
        aviso(QStringLiteral("Data requerida!"));
        return false;
    }
    if (data < QDate(1995, 1, 1) || data > hoje) {
        aviso(QStringLiteral("A data deve ser posterior a 01/01/1995 e menor que ") +
              hoje.toString(QStringLiteral("dd/MM/yyyy")));
        return false;
    }
    const QString mm = mesAno.left(2);
    const QString aaaa = mesAno.mid(2, 4);
    if (data.toString(QStringLiteral("MMyyyy")) != mm + aaaa) {
        aviso(QStringLiteral("A data de emissão ou recebimento da nota fiscal: \r") +
              data.toString(QStringLiteral("dd/MM/yyyy")) +
              QStringLiteral(" deve estar incluida no Período de Apuração: ") + mm + QStringLiteral("/") + aaaa);
        return false;
    }
    return true;
}

bool TClaCTRC::ChecaCFOP(const QString& cfop, const TClaCFOP& tabela, QString& descricao) {
    const QString c = cfop.trimmed();
    if (c.isEmpty()) {
        aviso(QStringLiteral("CFOP requerido."));
        return false;
    }
    if (!IsNumericText(c)) {
        aviso(QStringLiteral("CFOP inválido: ") + c);
        return false;
    }
    const bool entrada = CfopsEntrada().contains(c);
    const bool saida = CfopsSaida().contains(c);
    if (!entrada && !saida) {
        aviso(QStringLiteral("CFOP inválido para esta operação."));
        return false;
    }
    if (saida) {
        aviso(QStringLiteral("Permitido digitação somente de documentos de Entrada."));
        return false;
    }
    const QString d = tabela.GetDescricao(c);
    if (d.trimmed().isEmpty()) {
        aviso(QStringLiteral("CFOP requerido."));
        return false;
    }
    descricao = d.left(50) + QStringLiteral("...");
    return true;
}

TClaCTRC::Campo TClaCTRC::ValidaForm(TCtrc& d, const TValoresCtrcTexto& valores, bool dataPreenchida) {
    auto falha = [](const QString& texto, Campo campo) {
        aviso(texto);
        return campo;
    };
    const bool modelo57 = d.Modelo.trimmed() == QLatin1String("57");
    if (d.MesAno.trimmed().isEmpty())
        return falha(QStringLiteral("Apuração requerida!"), Campo::Periodo);
    if (d.Modelo.trimmed().isEmpty())
        return falha(QStringLiteral("Modelo requerido!"), Campo::Modelo);
    if (d.Serie.trimmed().isEmpty())
        return falha(QStringLiteral("Série requerida!"), Campo::Serie);
    if (modelo57) {
        if (!SoDigitos(d.Serie.trimmed()))
            return falha(QStringLiteral("Série inválida para este modelo"), Campo::Serie);
        if (!d.SubSerie.trimmed().isEmpty())
            return falha(QStringLiteral("Sub-Série inválida para esta série e modelo"), Campo::SubSerie);
    }
    if (!ChecaSerie(d.Modelo, d.Serie))
        return Campo::Serie;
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
    } montantes[] = {{&valores.BC, &d.VlrBC, "Valor de base de calculo de ICMS incorreto!", Campo::BC},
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
    return Campo::Nenhum;
}

TClaCTRC::Campo TClaCTRC::VerificaCabecalho(const TCtrc& d) {
    const QString doc = d.CNPJ.trimmed();
    const bool zerado = (doc.size() == 14 || doc.size() == 11) && doc.count(QLatin1Char('0')) == doc.size();
    if (zerado) {
        const QString ie = d.IE.trimmed().toUpper();
        return ie == QLatin1String("ISENTO") || ie == QString(14, QLatin1Char('0')) ? Campo::Nenhum : Campo::Silencioso;
    }
    if (d.UF.trimmed().toUpper() != QLatin1String("EX") && digitoRepetido(doc)) {
        aviso(QStringLiteral("CNPJ ou CPF inválido!"));
        return Campo::CNPJ;
    }
    return Campo::Nenhum;
}

bool TClaCTRC::RegistraParticipante(const QSqlDatabase& conexao, const TCtrc& d) {
    const QString doc = d.CNPJ.trimmed();
    if (doc.size() == 14)
        return LocalizaParticipante(conexao, doc, QString(), d.IE.trimmed(), d.UF.trimmed());
    if (doc.size() == 11)
        return LocalizaParticipante(conexao, QString(), doc, d.IE.trimmed(), d.UF.trimmed());
    return true;
}

bool TClaCTRC::Grava(const QSqlDatabase& conexao, TCtrc& d) {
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
    if (!transacao.Ativa()) {
        ShowMessageKind(DialogKind::Error, transacao.Erro());
        return false;
    }
    if (!RegistraParticipante(conexao, d))
        return false;
    QVariantMap p = parametros(d);
    bool ok = false;
    if (d.Id != 0) {
        p.insert(QStringLiteral(":id"), d.Id);
        ok = ClaApiFdb::RunDSQL(
            conexao,
            QStringLiteral("update tbctrc set mesano=:mesano, modelo=:modelo, serie=:serie, subserie=:subserie, "
                           "numctrc=:numctrc, uf=:uf, cnpj=:cnpj, ie=:ie, cfop=:cfop, dtemissao=:dtemissao, "
                           "tipofrete=:tipofrete, situacao=:situacao, vlrbc=:vlrbc, vlricms=:vlricms, "
                           "vlrisenta=:vlrisenta, vlroutra=:vlroutra, vlrtotal=:vlrtotal where id=:id"),
            p);
    } else {
        p.insert(QStringLiteral(":id"), 0);
        ok = ClaApiFdb::RunDSQL(
            conexao,
            QStringLiteral("insert into tbctrc (id,mesano,modelo,serie,subserie,numctrc, uf,cnpj,ie,cfop,dtemissao,"
                           "tipofrete,situacao,vlrbc,vlricms,vlrisenta, vlroutra,vlrtotal) values (:id,:mesano,"
                           ":modelo,:serie,:subserie,:numctrc, :uf,:cnpj,:ie,:cfop,:dtemissao,:tipofrete,:situacao,"
                           ":vlrbc,:vlricms,:vlrisenta, :vlroutra,:vlrtotal)"),
            p);
    }
    if (!ok)
        return false;
    if (!transacao.Commit()) {
        ShowMessageKind(DialogKind::Error, transacao.Erro());
        return false;
    }
    ShowMessageKind(DialogKind::Information, d.Id != 0 ? QStringLiteral("Atualização realizada com sucesso!")
                                                       : QStringLiteral("Operação realizada com sucesso!"));
    return true;
}

std::optional<TCtrc> TClaCTRC::Carrega(const QSqlDatabase& conexao, int id) {
    QSqlQuery q;
    if (!ZepSql::Abre(conexao, q, QStringLiteral("select * from tbctrc where id=:id"), {{QStringLiteral(":id"), id}}) ||
        !q.next())
        return std::nullopt;
    auto t = [&q](const char* campo) { return ZepSql::Texto(q, QLatin1String(campo)); };
    TCtrc d;
    d.Id = q.value(QStringLiteral("ID")).toInt();
    d.MesAno = t("MESANO");
    d.Modelo = t("MODELO");
    d.Serie = t("SERIE");
    d.SubSerie = t("SUBSERIE");
    d.NumCtrc = t("NUMCTRC");
    d.UF = t("UF");
    d.CNPJ = t("CNPJ");
    d.IE = t("IE");
    d.CFOP = t("CFOP");
    d.DtEmissao = q.value(QStringLiteral("DTEMISSAO")).toDate();
    d.TipoFrete = t("TIPOFRETE");
    d.Situacao = t("SITUACAO");
    d.VlrBC = LeCentavos(q.value(QStringLiteral("VLRBC")));
    d.VlrIcms = LeCentavos(q.value(QStringLiteral("VLRICMS")));
    d.VlrIsenta = LeCentavos(q.value(QStringLiteral("VLRISENTA")));
    d.VlrOutra = LeCentavos(q.value(QStringLiteral("VLROUTRA")));
    d.VlrTotal = LeCentavos(q.value(QStringLiteral("VLRTOTAL")));
    return d;
}

bool TClaCTRC::Exclui(const QSqlDatabase& conexao, int id) {
    if (id == 0 || !ConfirmDefaultYes(QStringLiteral("Tem certeza da exclusão do registro selecionado?")))
        return false;
    if (!ClaApiFdb::RunDSQL(conexao, QStringLiteral("delete from tbctrc where id=:id"), {{QStringLiteral(":id"), id}}))
        return false;
    ShowMessageKind(DialogKind::Information, QStringLiteral("Operação realizada com sucesso!"));
    return true;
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

bool TClaCTRC::CarregaLista(const QSqlDatabase& conexao, TClaMemTable& lista) {
    lista.clear();
    QSqlQuery q;
    if (!ZepSql::Abre(conexao, q,
                      QStringLiteral("select id,NUMCTRC as numnf,modelo,serie,dtemissao,uf, subserie, vlrtotal, mesano "
                                     "from TBCTRC")))
        return false;
    while (q.next())
        lista.append({{QStringLiteral("MODELO"), ZepSql::Texto(q, QStringLiteral("MODELO"))},
                      {QStringLiteral("SERIE"), ZepSql::Texto(q, QStringLiteral("SERIE"))},
                      {QStringLiteral("SUBSERIE"), ZepSql::Texto(q, QStringLiteral("SUBSERIE"))},
                      {QStringLiteral("NUMNF"), ZepSql::Texto(q, QStringLiteral("NUMNF"))},
                      {QStringLiteral("DTEMISSAO"), q.value(QStringLiteral("DTEMISSAO")).toDate()},
                      {QStringLiteral("UF"), ZepSql::Texto(q, QStringLiteral("UF"))},
                      {QStringLiteral("VLRTOTAL"), LeCentavos(q.value(QStringLiteral("VLRTOTAL")))},
                      {QStringLiteral("ID"), q.value(QStringLiteral("ID")).toInt()},
                      {QStringLiteral("MESANO"), ZepSql::Texto(q, QStringLiteral("MESANO"))}});
    return true;
}
