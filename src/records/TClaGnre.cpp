/*
 * Checks, saves, deletes, lists and finds GNRE payment records kept in TBGNRE. Valida stops at the
 * first rule that fails and returns warnings that name a column. CampoDoAviso turns that column
 * name back into a Campo, so the screen can put the focus on the right field. Grava and Exclui
 * each run one bound SQL statement. CriaLista builds an empty in-memory table. CarregaLista fills
 * it by matching its field names to the query's columns, and DaLista reads one row back into a
 * TGnre.
 */
#include "records/TClaGnre.h"

#include "common/ZepUtil.h"
#include "db/TClaMemTable.h"
#include "db/ZepDinheiro.h"
#include "db/ZepSql.h"
#include "documents/TClaNotaFiscal.h"
#include "records/TClaCTRC.h"
#include "validation/ZepCalcDV.h"
#include "validation/ZepDigito.h"

#include <QSqlQuery>
#include <QVariant>
#include <iterator>

namespace {

// Dates are shown day first with four-digit years, e.g. 5 March 2024 gives "05/03/2024".
QString data(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// The field a warning names: its column (in the order of Campo).
QString nomeCampo(TClaGnre::Campo campo) {
    // The index is the Campo value, so Nenhum maps to the empty name and IE to the last entry. The
    // static_assert fails the build if an enum value is added without a name here.
    static const char* const nomes[] = {"",       "DTGNRE", "DTVENC", "UFFAVO", "BANCO", "AGENCIA",
                                        "NUMERO", "MESANO", "CONVEN", "VALOR",  "IE"};
    static_assert(std::size(nomes) == std::size_t(TClaGnre::Campo::IE) + 1);
    return QString::fromLatin1(nomes[std::size_t(campo)]);
}

} // namespace

// Each rule returns at once, so at most one field is ever reported. The only exception is a
// malformed period, which gives two warnings. The IE is checked last, against the rules of the
// UFFavo state that was already checked to be non-blank.
QList<TAviso> TClaGnre::Valida(const TGnre& g, const QDate& hoje) {
    const auto falha = [](const QString& texto, Campo campo) -> QList<TAviso> {
        return {Mensagem(DialogKind::Warning, texto, nomeCampo(campo))};
    };
    if (!g.DtGnre.isValid())
        return falha(QStringLiteral("Data com formato inválido!"), Campo::DataGnre);
    if (!g.DtVenc.isValid())
        return falha(QStringLiteral("Data com formato inválido!"), Campo::DataVencimento);
    if (g.UFFavo.trimmed().isEmpty())
        return falha(QStringLiteral("UF favorecido não pode ficar em branco!"), Campo::UFFavo);
    if (g.Banco.trimmed().isEmpty())
        return falha(QStringLiteral("Banco do GNRE não pode ficar vazio!"), Campo::Banco);
    // The file carries the bank and the agency as digits.
    if (!IsNumericText(g.Banco.trimmed()))
        return falha(QStringLiteral("Banco do GNRE deve conter somente algarismos!"), Campo::Banco);
    if (g.Agencia.trimmed().isEmpty())
        return falha(QStringLiteral("Agência de pagamento do GNRE não pode ficar vazio!"), Campo::Agencia);
    if (!IsNumericText(g.Agencia.trimmed()))
        return falha(QStringLiteral("Agência do GNRE deve conter somente algarismos!"), Campo::Agencia);
    if (g.Numero.trimmed().isEmpty())
        return falha(QStringLiteral("Número do GNRE não pode ficar vazio!"), Campo::Numero);
    // A period that is no MMYYYY is told twice: what is wrong with it, then that it was refused.
    if (const std::optional<TAviso> mesAno = ConfereMesAno(g.MesAno))
        return QList<TAviso>{*mesAno} << falha(QStringLiteral("Mês ano inválido!"), Campo::MesAno);
    // This runs only once ConfereMesAno has accepted the text as MMYYYY, so the comparison with
    // today's date always gets a well-formed period.
    if (!IsPeriodNotFuture(g.MesAno, hoje))
        return falha(QStringLiteral(" Período de apuração invalido!\r Período de apuração é maior que a data atual!"),
                     Campo::MesAno);
    if (g.Conven.trimmed().isEmpty())
        return falha(QStringLiteral("Número do Convênio não pode ficar vazio!"), Campo::Convenio);
    // Only exactly zero is refused here, because the value is kept in cents as a whole number.
    if (g.Valor == 0)
        return falha(QStringLiteral("Valor da GNRE não pode ser igual a zero!"), Campo::Valor);
    // The same steps as the fiscal note's IE, with the favoured state's rules.
    if (const QString erro = NotaFiscal::ConfereIE(g.IE, g.UFFavo); !erro.isEmpty())
        return falha(erro, Campo::IE);
    return {};
}

// Scans every Campo except Nenhum and compares its column name with the warning's field. A warning
// with no field, or an unknown one, gives Nenhum.
TClaGnre::Campo TClaGnre::CampoDoAviso(const TAviso& aviso) {
    for (int c = int(Campo::DataGnre); c <= int(Campo::IE); ++c)
        if (nomeCampo(Campo(c)) == aviso.campo)
            return Campo(c);
    return Campo::Nenhum;
}

TResultado TClaGnre::Grava(const QSqlDatabase& conexao, const TGnre& g, const QString& cnpjInformante,
                           const QString& ufInformante) {
    // The text fields are stored trimmed, and IE and both UFs are also stored upper-cased.
    // Searches and list values therefore see the normalised form, not what was typed.
    return ZepSql::Executa(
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

QString TClaGnre::PerguntaExclusao(const TGnre& g) {
    // The two carriage returns leave a blank line between items. E.g. number "123" due 10/04/2024
    // gives "GNRE........: 123", a blank line, "Vencimento..: 10/04/2024", and so on.
    return QStringLiteral("GNRE........: ") + g.Numero + QStringLiteral("\r\rVencimento..: ") + data(g.DtVenc) +
           QStringLiteral("\r\rData GNRE...: ") + data(g.DtGnre) +
           QStringLiteral("\r\rTem certeza da exclusão deste produto?");
}

// Deletes by Id alone, so the TGnre must come from a row that was loaded (DaLista), not from new
// input.
TResultado TClaGnre::Exclui(const QSqlDatabase& conexao, const TGnre& g) {
    return ZepSql::Executa(conexao, QStringLiteral("DELETE FROM TBGNRE WHERE ID =:ID"),
                           {{QStringLiteral(":ID"), g.Id}});
}

// Matches by prefix and returns the first hit in list order. E.g. numbers {"5501", "5502"} and
// answer " 55 " give 0. Answer "5502" gives 1, and "9" gives -1.
int TClaGnre::Localiza(const QStringList& numeros, const QString& resposta) {
    const QString r = resposta.trimmed();
    for (int i = 0; i < numeros.size(); ++i)
        if (numeros.at(i).startsWith(r, Qt::CaseInsensitive))
            return i;
    return -1;
}

// Returns a new table that the caller then owns. The widths limit the text fields. VALOR holds
// cents as a 64-bit integer.
TClaMemTable* TClaGnre::CriaLista() {
    return new TClaMemTable({{QStringLiteral("DTGNRE"), 0, QMetaType::QDate},
                             {QStringLiteral("IE"), 14},
                             {QStringLiteral("UFSUBS"), 2},
                             {QStringLiteral("UFFAVO"), 2},
                             {QStringLiteral("BANCO"), 3},
                             {QStringLiteral("AGENCIA"), 4},
                             {QStringLiteral("NUMERO"), 20},
                             {QStringLiteral("DTVENC"), 0, QMetaType::QDate},
                             {QStringLiteral("VALOR"), 0, QMetaType::LongLong},
                             {QStringLiteral("MESANO"), 6},
                             {QStringLiteral("CONVEN"), 30},
                             {QStringLiteral("ID"), 0, QMetaType::Int}});
}

TResultado TClaGnre::CarregaLista(const QSqlDatabase& conexao, TClaMemTable& lista) {
    lista.clear();
    QSqlQuery q;
    // SELECT * is used, and each column is then looked up by name. Changes to the table's column
    // order therefore do not affect the load.
    if (TResultado r = ZepSql::Executa(conexao, q, QStringLiteral("SELECT * FROM TBGNRE")); !r)
        return r;
    const ZepSql::TColunas c(q);
    QList<int> colunas;
    // colunas[i] is the query column of the list's i-th field, so the loop below can work by
    // position.
    for (const auto& campo : lista.campos())
        colunas << c[campo.nome];
    while (q.next()) {
        QVariantMap linha;
        for (int i = 0; i < colunas.size(); ++i) {
            const auto& campo = lista.campos().at(i);
            // Text fields go through ZepSql::Texto, and VALOR is converted by LeCentavos so that
            // it stays in whole cents. Dates and ID are stored as the query returns them.
            if (campo.tipo == QMetaType::QString)
                linha.insert(campo.nome, ZepSql::Texto(q, colunas.at(i)));
            else if (campo.tipo == QMetaType::LongLong)
                linha.insert(campo.nome, LeCentavos(q.value(colunas.at(i))));
            else
                linha.insert(campo.nome, q.value(colunas.at(i)));
        }
        lista.append(linha);
    }
    return {};
}

// Reads the columns that CriaLista defines. UFSUBS is not copied back, because TGnre has no field
// for it.
TGnre TClaGnre::DaLista(const TClaMemTable& lista, int linha) {
    TGnre g;
    g.Id = lista.value(linha, QStringLiteral("ID")).toInt();
    g.IE = lista.text(linha, QStringLiteral("IE"));
    g.UFFavo = lista.text(linha, QStringLiteral("UFFAVO"));
    g.Banco = lista.text(linha, QStringLiteral("BANCO"));
    g.Agencia = lista.text(linha, QStringLiteral("AGENCIA"));
    g.Numero = lista.text(linha, QStringLiteral("NUMERO"));
    g.MesAno = lista.text(linha, QStringLiteral("MESANO"));
    g.Conven = lista.text(linha, QStringLiteral("CONVEN"));
    g.DtGnre = lista.value(linha, QStringLiteral("DTGNRE")).toDate();
    g.DtVenc = lista.value(linha, QStringLiteral("DTVENC")).toDate();
    g.Valor = lista.value(linha, QStringLiteral("VALOR")).toLongLong();
    return g;
}
