#include "records/TClaGnre.h"

#include "common/ZepDialogs.h"
#include "common/ZepUtil.h"
#include "db/ClaApiFdb.h"
#include "db/ZepDinheiro.h"
#include "validation/ZepDigito.h"

namespace {

bool soDigitos(const QString& s) {
    if (s.isEmpty())
        return false;
    for (const QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

QString data(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

TClaGnre::Campo TClaGnre::Valida(const TGnre& g, const QDate& hoje) {
    auto falha = [](const QString& texto, Campo campo) {
        ShowMessageKind(0, texto);
        return campo;
    };
    if (!g.DtGnre.isValid())
        return falha(QStringLiteral("Data com formato inválido!"), Campo::DataGnre);
    if (!g.DtVenc.isValid())
        return falha(QStringLiteral("Data com formato inválido!"), Campo::DataVencimento);
    if (g.UFFavo.trimmed().isEmpty())
        return falha(QStringLiteral("UF favorecido não pode ficar em branco!"), Campo::UFFavo);
    if (g.Banco.trimmed().isEmpty())
        return falha(QStringLiteral("Banco do GNRE não pode ficar vazio!"), Campo::Banco);
    if (g.Agencia.trimmed().isEmpty())
        return falha(QStringLiteral("Agência de pagamento do GNRE não pode ficar vazio!"), Campo::Agencia);
    if (g.Numero.trimmed().isEmpty())
        return falha(QStringLiteral("Número do GNRE não pode ficar vazio!"), Campo::Numero);
    if (!IsValidMesAno(g.MesAno))
        return falha(QStringLiteral("Mês ano inválido!"), Campo::MesAno);
    if (!IsPeriodNotFuture(g.MesAno, hoje))
        return falha(QStringLiteral(" Período de apuração invalido!\r Período de apuração é maior que a data atual!"),
                     Campo::MesAno);
    if (g.Conven.trimmed().isEmpty())
        return falha(QStringLiteral("Número do Convênio não pode ficar vazio!"), Campo::Convenio);
    if (g.Valor == 0)
        return falha(QStringLiteral("Valor da GNRE não pode ser igual a zero!"), Campo::Valor);
    const QString ie = g.IE.trimmed().toUpper();
    if (ie.isEmpty())
        return falha(QStringLiteral("Inscrição Estadual requerida!"), Campo::IE);
    if (!IsAlphanumericText(ie))
        return falha(QStringLiteral("Conteúdo inválido!"), Campo::IE);
    if (ie.startsWith(QLatin1String("PR")) && (ie.size() != 9 || !soDigitos(ie.mid(2))))
        return falha(QStringLiteral("A Inscrição de Produtor Rural deve estar no formato PRNNNNNNN\r(PR mais sete "
                                    "algarismos)"),
                     Campo::IE);
    if (ie != QLatin1String("ISENTO") && !ChkIE(ie, g.UFFavo.trimmed().toUpper()))
        return falha(QStringLiteral("Inscrição Estadual inválida."), Campo::IE);
    return Campo::Nenhum;
}

bool TClaGnre::Grava(const QSqlDatabase& conexao, const TGnre& g, const QString& cnpjInformante,
                     const QString& ufInformante) {
    return ClaApiFdb::RunDSQL(
        conexao,
        QStringLiteral(" INSERT INTO TBGNRE (ID, CNPJ, IE, DTGNRE, UFSUBS, UFFAVO, BANCO, AGENCIA, NUMERO, VALOR, "
                       "DTVENC, MESANO, CONVEN) VALUES (:ID, :CNPJ, :IE, :DTGNRE, :UFSUBS, :UFFAVO, :BANCO,  "
                       ":AGENCIA, :NUMERO, :VALOR, :DTVENC, :MESANO, :CONVEN)"),
        {{QStringLiteral(":ID"), 0},
         {QStringLiteral(":CNPJ"), cnpjInformante.trimmed()},
         {QStringLiteral(":IE"), g.IE.trimmed().toUpper()},
         {QStringLiteral(":DTGNRE"), g.DtGnre},
         {QStringLiteral(":UFSUBS"), ufInformante.trimmed().toUpper()},
         {QStringLiteral(":UFFAVO"), g.UFFavo.trimmed().toUpper()},
         {QStringLiteral(":BANCO"), g.Banco.trimmed()},
         {QStringLiteral(":AGENCIA"), g.Agencia.trimmed()},
         {QStringLiteral(":NUMERO"), g.Numero.trimmed()},
         {QStringLiteral(":VALOR"), ParamCentavos(g.Valor)},
         {QStringLiteral(":DTVENC"), g.DtVenc},
         {QStringLiteral(":MESANO"), g.MesAno.trimmed()},
         {QStringLiteral(":CONVEN"), g.Conven.trimmed()}});
}

bool TClaGnre::Exclui(const QSqlDatabase& conexao, const TGnre& g) {
    const QString pergunta = QStringLiteral("GNRE........: ") + g.Numero + QStringLiteral("\r\rVencimento..: ") +
                             data(g.DtVenc) + QStringLiteral("\r\rData GNRE...: ") + data(g.DtGnre) +
                             QStringLiteral("\r\rTem certeza da exclusão deste produto?");
    if (!ConfirmDefaultNo(pergunta))
        return false;
    if (!ClaApiFdb::RunDSQL(conexao, QStringLiteral("DELETE FROM TBGNRE WHERE ID =:ID"),
                            {{QStringLiteral(":ID"), g.Id}}))
        return false;
    ShowMessageKind(2, QStringLiteral("Operação realizada com sucesso"));
    return true;
}

int TClaGnre::Localiza(const QStringList& numeros, const QString& resposta) {
    const QString r = resposta.trimmed();
    for (int i = 0; i < numeros.size(); ++i)
        if (numeros.at(i).startsWith(r, Qt::CaseInsensitive))
            return i;
    return -1;
}
