/*
 * Checks, storage, apportionment and printing for a typed fiscal note: a header row in TBNF and
 * its item rows in TBITNF, both found by number, CNPJ/CPF, model, series and issue date through
 * kFiltroNota. The exit checks are pure functions that return the warning to show, or an empty
 * text when the field is acceptable. The database functions report through TResultado, and any
 * that touch more than one row open a TClaTransacao and return before Confirma on the first
 * failure. ConfereConsistencia reads the stored items, spreads the header's discount, freight,
 * insurance, other costs and ICMS-ST over them in memory with Rateados, and hands the spread list
 * to SalvaCabecalho, which stores it together with the header. TextoImpressao lays the note out as
 * an 80-column page, and GravaImpressao writes that page in Windows-1252.
 */
#include "documents/TClaNotaFiscal.h"

#include "common/ZepUtil.h"
#include "common/ZepWindows1252.h"
#include "db/TClaTransacao.h"
#include "db/ZepDinheiro.h"
#include "db/ZepRateio.h"
#include "db/ZepSql.h"
#include "documents/ZepComandosNota.h"
#include "validation/TClaCFOP.h"
#include "validation/ZepCalcDV.h"
#include "validation/ZepDigito.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <QVariant>
#include <QtNumeric>

namespace {

using ComandosNota::Confirma;
using ComandosNota::Inicia;
using ZepSql::Executa;

// Wide enough to double any 64-bit numerator in divideArredondado without overflow.
__extension__ typedef __int128 Inteiro128;

// Amounts compared between the header and the items may differ by up to 5 cents.
constexpr qint64 kTolerancia = 5;
// Rate x base gives cents in ten-thousandths: the same tolerance in that unit.
constexpr qint64 kEscalaAliquota = 10000;

// Earliest issue date ConfereData accepts, inclusive.
const QDate kPrimeiraData(1995, 1, 1);
// From this issue date on, ConfereCst lets a model 55 note carry a code that is valid only as a
// CSOSN.
const QDate kInicioCsosn(2010, 10, 1);

// A blank key field is stored as an empty text, never as NULL, so that it compares equal.
QString campo(const QString& s) {
    QString t = s.trimmed();
    // A null string would be bound as SQL NULL, and NULL never equals anything in the key filter;
    // the empty literal is a non-null empty text.
    if (t.isNull())
        t = QStringLiteral("");
    return t;
}

// Digits once dots and commas are removed.
QString semPontuacao(const QString& s) {
    QString t = s.trimmed();
    t.remove(QLatin1Char('.')).remove(QLatin1Char(','));
    return t;
}

// True for "1.234" (digits once the dot goes) and false for "" or "12A". ConfereSerie,
// ConfereNumero and ConfereCfop use it.
bool numerico(const QString& s) {
    const QString t = semPontuacao(s);
    return !t.isEmpty() && SoDigitos(t);
}

// Only the number is compared through its index: the single-column indexes of CNPJ, model and
// series hold nearly every row of an informant, so "|| ''" keeps them out of the plan.
const QString kFiltroNota =
    QStringLiteral(" WHERE NUMNF = :NUMNF AND CNPJ || '' = :CNPJ AND MODELO || '' = :MODELO AND "
                   "SERIE || '' = :SERIE AND DTEMISSAO = :DTEMISSAO");

// The date is bound as a plain QDate here, matching the header's DTEMISSAO; paramsItens swaps it
// for the timestamp the items hold.
QVariantMap paramsNota(const TChaveNF& c) {
    return {{QStringLiteral(":NUMNF"), campo(c.numnf)},
            {QStringLiteral(":CNPJ"), campo(c.cnpj)},
            {QStringLiteral(":MODELO"), campo(c.modelo)},
            {QStringLiteral(":SERIE"), campo(c.serie)},
            {QStringLiteral(":DTEMISSAO"), c.emissao}};
}

// The items store the date as a timestamp at the start of the day.
QVariantMap paramsItens(const TChaveNF& c) {
    QVariantMap p = paramsNota(c);
    // Midnight makes the item rows of a note match the header's day exactly.
    p.insert(QStringLiteral(":DTEMISSAO"), QDateTime(c.emissao, QTime(0, 0)));
    return p;
}

qint64 absoluto(qint64 v) {
    return v < 0 ? -v : v;
}

// Half away from zero of num / den (den > 0).
qint64 divideArredondado(Inteiro128 num, Inteiro128 den) {
    // Adding den to twice |num| and then dividing by 2·den rounds the halves outwards. Example:
    // 7/2 gives (14+2)/4 = 4, and -7/2 gives -4, so the sign is applied after rounding the
    // magnitude.
    const Inteiro128 q = (num < 0 ? -num : num) * 2 + den;
    const qint64 r = qint64(q / (2 * den));
    return num < 0 ? -r : r;
}

// A sum kept in ten-thousandths of a cent, shown in cents.
QString dinheiroEscalado(qint64 v) {
    // Example: 1234567 ten-thousandths gives (2469134+10000)/20000 = 123 cents before formatting.
    return FormatMoney(divideArredondado(v, kEscalaAliquota));
}

QString dinheiro(qint64 centavos) {
    return FormatMoney(centavos);
}

// Rates are hundredths of a percent, printed with two decimals and with the decimal point turned
// into a comma.
QString taxa(qint64 centesimos) {
    return DecimalText(centesimos, 2, 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

// The typed values of an item with the key of its note.
QVariantMap paramsItem(const TChaveNF& c, const TItemNF& item) {
    QVariantMap p = paramsItens(c);
    p.insert(QStringLiteral(":NUMITEM"), item.numItem);
    p.insert(QStringLiteral(":PRODUTO"), item.produto.trimmed());
    p.insert(QStringLiteral(":CFOP"), campo(item.cfop));
    p.insert(QStringLiteral(":CST"), campo(item.cst));
    p.insert(QStringLiteral(":QTD"), ParamCentavos(item.qtd));
    p.insert(QStringLiteral(":VLRPROD"), ParamCentavos(item.vlrProd));
    p.insert(QStringLiteral(":ALIQICMS"), ParamCentavos(item.aliqIcms));
    p.insert(QStringLiteral(":VLRIPI"), ParamCentavos(item.vlrIpi));
    p.insert(QStringLiteral(":VLRBC"), ParamCentavos(item.bc));
    p.insert(QStringLiteral(":VLRBCST"), ParamCentavos(item.bcst));
    p.insert(QStringLiteral(":VLRDESC"), ParamCentavos(item.desc));
    return p;
}

// Column positions 0 to 18 follow the SELECT list of kColunasItem one for one, so the two must
// change together.
TItemNF leItem(const QSqlQuery& q) {
    TItemNF it;
    it.numItem = q.value(0).toInt();
    it.produto = q.value(1).toString().trimmed();
    it.descricao = q.value(2).toString().trimmed();
    it.unidade = q.value(3).toString().trimmed();
    it.cfop = q.value(4).toString().trimmed();
    it.cst = q.value(5).toString().trimmed();
    it.qtd = LeCentavos(q.value(6));
    it.vlrProd = LeCentavos(q.value(7));
    it.aliqIcms = LeCentavos(q.value(8));
    it.aliqIpi = LeCentavos(q.value(9));
    it.vlrIpi = LeCentavos(q.value(10));
    it.bc = LeCentavos(q.value(11));
    it.bcst = LeCentavos(q.value(12));
    it.icmsst = LeCentavos(q.value(13));
    it.desc = LeCentavos(q.value(14));
    it.frete = LeCentavos(q.value(15));
    it.seguro = LeCentavos(q.value(16));
    it.outdesp = LeCentavos(q.value(17));
    it.rateio = q.value(18).toString().trimmed();
    return it;
}

// The product's description and unit: the row with the item's exact code first, else the first
// code equal ignoring case (so two codes differing only in case never list an item twice).
const QString kColunasItem =
    QStringLiteral("SELECT I.NUMITEM, I.PRODUTO, "
                   "(SELECT FIRST 1 P.DESCRICAO FROM TBPR P WHERE UPPER(P.PRODUTO) = UPPER(I.PRODUTO) "
                   "ORDER BY CASE WHEN P.PRODUTO = I.PRODUTO THEN 0 ELSE 1 END, P.PRODUTO), "
                   "(SELECT FIRST 1 P.UNIDADE FROM TBPR P WHERE UPPER(P.PRODUTO) = UPPER(I.PRODUTO) "
                   "ORDER BY CASE WHEN P.PRODUTO = I.PRODUTO THEN 0 ELSE 1 END, P.PRODUTO), "
                   "I.CFOP, I.CST, I.QTD, I.VLRPROD, I.ALIQICMS, I.ALIQIPI, I.VLRIPI, I.VLRBC, I.VLRBCST, I.VLRICMSST, "
                   "I.VLRDESC, I.VLRFRETE, I.VLRSEGURO, I.VLROUTDESP, I.RATEIO FROM TBITNF I"
                   " WHERE I.NUMNF = :NUMNF AND I.CNPJ || '' = :CNPJ AND I.MODELO || '' = :MODELO AND "
                   "I.SERIE || '' = :SERIE AND I.DTEMISSAO = :DTEMISSAO AND "
                   "EXISTS (SELECT 1 FROM TBPR P WHERE UPPER(P.PRODUTO) = UPPER(I.PRODUTO))");

// The share an apportionment gives the item.
qint64& valorRateado(TItemNF& it, NotaFiscal::TRateio tipo) {
    // Hands back a reference, so Rateia writes straight into the item's field. IcmsST, and any
    // value outside the enum, falls through to icmsst.
    switch (tipo) {
    case NotaFiscal::TRateio::Desconto:
        return it.desc;
    case NotaFiscal::TRateio::Frete:
        return it.frete;
    case NotaFiscal::TRateio::Seguro:
        return it.seguro;
    case NotaFiscal::TRateio::OutrasDespesas:
        return it.outdesp;
    case NotaFiscal::TRateio::IcmsST:
        break;
    }
    return it.icmsst;
}

// Writes the five shares of each item as they were computed (the discount's mark with it), inside
// the caller's transaction.
TResultado gravaRateios(const QSqlDatabase& db, const TChaveNF& chave, const QList<TItemNF>& itens) {
    const QString sql = QStringLiteral("UPDATE TBITNF SET VLRDESC = :VLRDESC, VLRFRETE = :VLRFRETE, "
                                       "VLRSEGURO = :VLRSEGURO, VLROUTDESP = :VLROUTDESP, VLRICMSST = :VLRICMSST, "
                                       "RATEIO = :RATEIO");
    const QString filtro = kFiltroNota + QStringLiteral(" AND NUMITEM = :NUMITEM AND PRODUTO = :PRODUTO");
    QSqlQuery q;
    for (const TItemNF& it : itens) {
        QVariantMap p = paramsItens(chave);
        p.insert(QStringLiteral(":NUMITEM"), it.numItem);
        p.insert(QStringLiteral(":PRODUTO"), it.produto);
        p.insert(QStringLiteral(":VLRDESC"), ParamCentavos(it.desc));
        p.insert(QStringLiteral(":VLRFRETE"), ParamCentavos(it.frete));
        p.insert(QStringLiteral(":VLRSEGURO"), ParamCentavos(it.seguro));
        p.insert(QStringLiteral(":VLROUTDESP"), ParamCentavos(it.outdesp));
        p.insert(QStringLiteral(":VLRICMSST"), ParamCentavos(it.icmsst));
        p.insert(QStringLiteral(":RATEIO"),
                 it.rateio == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N"));
        // The first failing row stops the loop, and the rows before it are left to the caller's
        // transaction, which is never confirmed.
        if (TResultado r = ZepSql::Executa(db, q, sql + filtro, p); !r)
            return r;
    }
    return {};
}

// The fields ConfereConsistencia points at, named by their columns (ITENS for the item list).
const QString kCampoLista = QStringLiteral("ITENS");
const QString kCampoBCIcms = QStringLiteral("VLRBC");
const QString kCampoIcms = QStringLiteral("VLRICMS");
const QString kCampoBCIcmsST = QStringLiteral("VLRBCST");
const QString kCampoIcmsST = QStringLiteral("VLRICMSST");
const QString kCampoIPI = QStringLiteral("VLRIPI");
const QString kCampoTotalNF = QStringLiteral("VLRTOTAL");

// "Valores divergentes em: " + difference + the lines of the question.
QString divergentes(const QString& diferenca, const QString& resto) {
    // "\r" separates the lines of the dialog text.
    return QStringLiteral("Valores divergentes em: ") + diferenca + QStringLiteral("\r") + resto;
}

const QString kContinuar = QStringLiteral("Deseja continuar assim mesmo?");

// Appends text at a 1-based column; a line already past it pushes the text right.
void coloca(QString& linha, int coluna, const QString& texto) {
    // Example: "Modelo: 55" (10 characters) placed at column 14 is padded to 13 characters first,
    // so the next text starts in column 14. A 15-character line is simply appended to.
    if (linha.size() < coluna - 1)
        linha = PadRightRaw(linha, coluna - 1, QLatin1Char(' '));
    linha += texto;
}

} // namespace

namespace NotaFiscal {

// ---------------------------------------------------------------- exit checks

QString ConfereMesAno(const QString& mesAno, const QDate& hoje) {
    // Example: "132024" passes the six-digit test and then fails with "Mês inválido: 13". A period
    // later than the current month is rejected by IsPeriodNotFuture.
    const QString s = mesAno.trimmed();
    if (s.size() != 6 || !SoDigitos(s))
        return QStringLiteral("Conteúdo inválido");
    const int mes = s.left(2).toInt();
    if (mes < 1 || mes > 12)
        return QStringLiteral("Mês inválido: ") + s.left(2);
    if (!IsPeriodNotFuture(s, hoje))
        return QStringLiteral(" Período de apuração invalido!\r Período de apuração é maior que a data atual!");
    return {};
}

QString ConfereModelo(const QString& modelo) {
    // Only these six models are accepted, after trimming.
    static const QStringList validos = {"01", "04", "06", "21", "22", "55"};
    if (!validos.contains(modelo.trimmed()))
        return QStringLiteral("Modelo impróprio para Registro 50\r\rModelos válidos são: 01, 04, 06, 21, 22 e 55");
    return {};
}

QString ConfereSerie(const QString& modelo, const QString& serie) {
    const QString m = modelo.trimmed();
    const QString s = serie.trimmed();
    // Model 01 accepts a blank series or digits, with dots and commas allowed.
    if (m == QLatin1String("01")) {
        if (!s.isEmpty() && !numerico(s))
            return QStringLiteral("Série imprópria para Modelo 01\rInforme só algarismos ou deixe em branco.");
        return {};
    }
    // These models take any series, including letters.
    static const QStringList livres = {"22", "55", "21", "06"};
    if (livres.contains(m))
        return {};
    // Any other accepted model, here only 04, takes a blank series, digits, or one of these letter
    // series.
    static const QStringList letras = {"U", "B", "C", "E", "BU", "CU", "EU"};
    if (s.isEmpty() || numerico(s) || letras.contains(s))
        return {};
    return QStringLiteral("Série inválida\rSéries válidas para o modelo ") + m +
           QStringLiteral(": em branco, só algarismos, U, B, C, E, BU, CU ou EU");
}

QString ConfereNumero(const QString& numero) {
    const QString n = numero.trimmed();
    if (n.isEmpty())
        return QStringLiteral("Número da Nota Fiscal requerido!");
    if (!numerico(n))
        return QStringLiteral("Conteúdo inválido.");
    return {};
}

QString ConfereCnpjCpf(const QString& cnpjCpf) {
    const QString t = cnpjCpf.trimmed();
    if (t.isEmpty())
        return QStringLiteral("CNPJ ou CPF requerido!");
    // The length chooses the check: 11 characters are checked as a CPF and 14 as a CNPJ; any other
    // length fails before either.
    if (t.size() != 14 && t.size() != 11)
        return QStringLiteral("CNPJ ou CPF inválido!");
    if (t.size() == 11 && !ChkCPF(t))
        return QStringLiteral("CPF inválido.");
    if (t.size() == 14 && !ChkCNPJ(t))
        return QStringLiteral("CNPJ inválido.");
    return {};
}

QString ConfereUF(const QString& uf) {
    const QString u = uf.trimmed();
    if (u.isEmpty())
        return QStringLiteral("UF Requerida");
    if (!UFList().contains(u))
        return QStringLiteral("UF Inválida!");
    return {};
}

QString ConfereIE(const QString& ie, const QString& uf) {
    // The text is upper-cased before every test, so "isento" also counts as ISENTO.
    const QString t = ie.trimmed().toUpper();
    if (t.isEmpty())
        return QStringLiteral("Inscrição Estadual requerida!");
    if (!IsAlphanumericText(t))
        return QStringLiteral("Conteúdo inválido!");
    // A text starting with PR must be exactly PR followed by seven digits; one that passes still
    // goes through ChkIE below.
    if (t.startsWith(QLatin1String("PR")) && (t.size() != 9 || !SoDigitos(t.mid(2))))
        return QStringLiteral(
            "A Inscrição de Produtor Rural deve estar no formato PRNNNNNNN\r(PR mais sete algarismos)");
    if (t != QLatin1String("ISENTO") && !ChkIE(t, uf.trimmed().toUpper()))
        return QStringLiteral("Inscrição Estadual inválida.");
    return {};
}

QString ConfereData(const QDate& data, const QString& mesAno, const QDate& hoje) {
    if (!data.isValid())
        return QStringLiteral("Data requerida!");
    // Both ends are inclusive: a date equal to today or to 01/01/1995 passes.
    if (data < kPrimeiraData || data > hoje)
        return QStringLiteral("A data deve ser posterior a 01/01/1995 e menor que ") +
               hoje.toString(QStringLiteral("dd/MM/yyyy"));
    const QString periodo = mesAno.trimmed();
    // Example: 15/03/2024 becomes "032024", which must equal the trimmed period.
    if (data.toString(QStringLiteral("MMyyyy")) != periodo)
        return QStringLiteral("A data de emissão ou recebimento da nota fiscal: \r") +
               data.toString(QStringLiteral("dd/MM/yyyy")) +
               QStringLiteral(" deve estar incluída no Período de Apuração: ") + periodo.left(2) + QStringLiteral("/") +
               periodo.mid(2);
    return {};
}

QString ConfereCfop(const QString& cfop, const TClaCFOP& tabela, const QDate& emissao, const QString& mesAno,
                    QString& descricao) {
    // Cleared first, so every rejected code leaves the description box empty.
    descricao.clear();
    const QString c = cfop.trimmed();
    if (c.isEmpty())
        return QStringLiteral("CFOP requerido.");
    if (!numerico(c))
        return QStringLiteral("CFOP inválido: ") + c;
    const QString texto = tabela.GetDescricao(semPontuacao(c));
    // A code missing from the table gets the same warning as an empty one.
    if (texto.isEmpty())
        return QStringLiteral("CFOP requerido.");
    // Always 75 characters at most plus "...", even when the description is shorter.
    descricao = texto.left(75) + QStringLiteral("...");
    // Only an output CFOP (CfopSaida) ties the issue date to the period; input CFOPs pass this
    // test whatever the date.
    if (CfopSaida(c) && emissao.toString(QStringLiteral("MMyyyy")) != mesAno.trimmed())
        return QStringLiteral("Para NF de Saída a data de Emissão ") + emissao.toString(QStringLiteral("dd/MM/yyyy")) +
               QStringLiteral(" deve estar incluída no Período de Apuração ") + mesAno.trimmed();
    return {};
}

QString TesteDigitosRepetidos(const QString& cnpjCpf, const QString& uf) {
    // A foreign party (UF "EX") skips the repeated-digit test.
    if (uf.trimmed().toUpper() == QLatin1String("EX"))
        return {};
    const QString t = cnpjCpf.trimmed();
    // Example: "11111111111" is all one digit; an 11-character text like that gives the CPF
    // warning, and a 14-character one the CNPJ/CPF warning.
    const bool repetido = !t.isEmpty() && SoDigitos(t) && t.count(t.at(0)) == t.size();
    if (t.size() == 11)
        return repetido ? QStringLiteral("CPF inválido!") : QString();
    if (t.size() == 14 && repetido)
        return QStringLiteral("CNPJ ou CPF inválido!");
    return {};
}

bool NumeroZerado(const QString& numero) {
    const QString n = numero.trimmed();
    // True for "0" or "0000", false for an empty text or "0010".
    return !n.isEmpty() && n.count(QLatin1Char('0')) == n.size();
}

bool CfopEntrada(const QString& cfop) {
    const QString c = semPontuacao(cfop);
    if (c.isEmpty() || !SoDigitos(c))
        return false;
    // Three-digit codes split at 500 and four-digit codes at 5000. Example: "1.102" becomes 1102
    // (input) and "5102" is an output. A non-numeric code is neither input nor output.
    return c.size() <= 3 ? c.toInt() < 500 : c.toInt() < 5000;
}

bool CfopSaida(const QString& cfop) {
    const QString c = semPontuacao(cfop);
    if (c.isEmpty() || !SoDigitos(c))
        return false;
    return c.size() <= 3 ? c.toInt() > 499 : c.toInt() > 4999;
}

bool CfopServicoValido(const QString& cfop) {
    const QString c = semPontuacao(cfop);
    return !c.isEmpty() && SoDigitos(c) && IsUtilityModelCFOP(c.toInt());
}

QString ConfereCst(const QString& cst, const QString& modelo, const QDate& emissao, bool cstValido, bool csosnValido) {
    if (cst.trimmed().isEmpty())
        return QStringLiteral("CST requerido.");
    // The caller has already checked the code against both tables; this only decides which of the
    // two results counts.
    if (!cstValido && !csosnValido)
        return QStringLiteral("CST e/ou CSOSN inválidos");
    // A code that is both (300, 400, 500) is accepted as the CST it also is.
    if (!cstValido && !(modelo.trimmed() == QLatin1String("55") && emissao.isValid() && emissao >= kInicioCsosn))
        return QStringLiteral("CSOSN inválido para este modelo e/ou data");
    return {};
}

QString NumeroArmazenado(const QString& numero) {
    // Dots and commas go, then zeros fill the left up to nine characters: "1.234" becomes
    // "000001234". A longer text is kept whole.
    return semPontuacao(numero).rightJustified(9, QLatin1Char('0'));
}

// ---------------------------------------------------------------- the note

TResultado Localiza(const QSqlDatabase& db, const TChaveNF& chave, int& id) {
    // Stays 0 when no row matches; with several matches the smallest id wins, through ORDER BY ID.
    id = 0;
    QSqlQuery q;
    if (TResultado r =
            Executa(db, q, QStringLiteral("SELECT ID FROM TBNF") + kFiltroNota + QStringLiteral(" ORDER BY ID"),
                    paramsNota(chave));
        !r)
        return r;
    if (q.next())
        id = q.value(0).toInt();
    return {};
}

TResultado Cria(const QSqlDatabase& db, const TChaveNF& chave, int& id) {
    // Stays 0 when the insert fails.
    id = 0;
    // The id comes back from the insert itself: a "largest id" read afterwards could be another row's.
    const QString sql = QStringLiteral(
        "INSERT INTO TBNF (ID, CNPJ, NUMNF, MODELO, SERIE, DTEMISSAO, MESANOAPU, UF, IE, DTSAIENT, TIPO) VALUES (0, "
        ":CNPJ, :NUMNF, :MODELO, :SERIE, :DTEMISSAO, :MESANOAPU, :UF, :IE, :DTEMISSAO, 'DIG') RETURNING ID");
    // DTSAIENT takes the issue date through the same :DTEMISSAO parameter, and TIPO is fixed as
    // 'DIG'.
    QVariantMap p = paramsNota(chave);
    p.insert(QStringLiteral(":MESANOAPU"), campo(chave.mesAno));
    p.insert(QStringLiteral(":UF"), campo(chave.uf));
    p.insert(QStringLiteral(":IE"), campo(chave.ie));
    QSqlQuery q;
    // A failed execution and an insert that returns no row give the same error, followed by the
    // engine's text.
    if (!Executa(db, q, sql, p) || !q.next())
        return TResultado::Erro(QStringLiteral("Erro na gravação da nota fiscal ") + q.lastError().text());
    id = q.value(0).toInt();
    return {};
}

TResultado CarregaCabecalho(const QSqlDatabase& db, TChaveNF& chave, TCabecalhoNF& cab, bool& achou, int* id) {
    // When nothing is found, `cab` and `chave` are left exactly as they came.
    achou = false;
    QSqlQuery q;
    if (TResultado r = Executa(
            db, q,
            QStringLiteral("SELECT ID, MESANOAPU, IE, UF, CFOP, TIPOEMISSAO, SITUACAO, VLRBC, VLRICMS, VLRBCST, "
                           "VLRICMSST, VLRPROD, VLRFRETE, VLRSEGURO, VLROUTDESP, VLRIPI, VLRTOTAL, VLRDESC, "
                           "VLRPISCOF, VLRSERVIC, VLRCOMPLE, TIPO, CHAVENFE FROM TBNF") +
                kFiltroNota + QStringLiteral(" ORDER BY ID"),
            paramsNota(chave));
        !r)
        return r;
    if (!q.next())
        return {};
    achou = true;
    if (id)
        *id = q.value(0).toInt();
    // The period, state registration and UF come from the stored row and overwrite what the screen
    // typed in the key.
    chave.mesAno = q.value(1).toString().trimmed();
    chave.ie = q.value(2).toString().trimmed();
    chave.uf = q.value(3).toString().trimmed();
    cab = {};
    cab.cfop = q.value(4).toString().trimmed();
    cab.tipoEmissao = q.value(5).toString().trimmed();
    cab.situacao = q.value(6).toString().trimmed();
    // The order follows the SELECT columns 7 to 20 (VLRBC through VLRCOMPLE); a column added there
    // must be added here in the same place.
    qint64* valores[] = {&cab.bc,      &cab.icms, &cab.bcst,  &cab.icmsst, &cab.prod,   &cab.frete,  &cab.seguro,
                         &cab.outdesp, &cab.ipi,  &cab.total, &cab.desc,   &cab.piscof, &cab.servic, &cab.comple};
    int coluna = 7;
    for (qint64* v : valores)
        *v = LeCentavos(q.value(coluna++));
    // TIPO and CHAVENFE sit after the fourteen amounts, at 21 and 22.
    cab.tipo = q.value(21).toString().trimmed();
    cab.chaveNfe = q.value(22).toString().trimmed();
    return {};
}

TResultado SalvaCabecalho(const QSqlDatabase& db, int id, const TChaveNF& chave, const TCabecalhoNF& cab,
                          const QList<TItemNF>& rateados) {
    QVariantMap p = paramsNota(chave);
    p.insert(QStringLiteral(":ID"), id);
    p.insert(QStringLiteral(":IE"), campo(chave.ie));
    p.insert(QStringLiteral(":UF"), campo(chave.uf));
    p.insert(QStringLiteral(":CFOP"), campo(cab.cfop));
    // A blank situation is bound as ZepSql::TextoNulo() rather than as an empty text.
    p.insert(QStringLiteral(":SITUACAO"), cab.situacao.trimmed().isEmpty() ? ZepSql::TextoNulo() : cab.situacao);
    p.insert(QStringLiteral(":TIPOEMISSAO"), campo(cab.tipoEmissao));
    const struct {
        const char* nome;
        qint64 valor;
    } valores[] = {{":VLRBC", cab.bc},         {":VLRICMS", cab.icms},       {":VLRBCST", cab.bcst},
                   {":VLRICMSST", cab.icmsst}, {":VLRPROD", cab.prod},       {":VLRFRETE", cab.frete},
                   {":VLRSEGURO", cab.seguro}, {":VLROUTDESP", cab.outdesp}, {":VLRIPI", cab.ipi},
                   {":VLRDESC", cab.desc},     {":VLRTOTAL", cab.total},     {":VLRPISCOF", cab.piscof},
                   {":VLRSERVIC", cab.servic}, {":VLRCOMPLE", cab.comple}};
    for (const auto& v : valores)
        p.insert(QLatin1String(v.nome), ParamCentavos(v.valor));

    // The shares belong to the header they were computed from: both are stored or neither.
    TClaTransacao transacao(db);
    if (TResultado r = Inicia(transacao); !r)
        return r;
    // The shares are written before the header; an empty list skips this step.
    if (TResultado r = gravaRateios(db, chave, rateados); !r)
        return r;
    // Besides the typed values, the freight-carrier columns get fixed placeholders ('1', '-',
    // zeros). The row must match both the key and the id.
    if (TResultado r =
            Executa(db,
                    QStringLiteral(
                        "UPDATE TBNF SET DTSAIENT = :DTEMISSAO, IE = :IE, UF = :UF, CFOP = :CFOP, VLRBC = :VLRBC, "
                        "VLRICMS = :VLRICMS, VLRBCST = :VLRBCST, VLRICMSST = :VLRICMSST, VLRPROD = :VLRPROD, "
                        "VLRFRETE = :VLRFRETE, VLRSEGURO = :VLRSEGURO, VLROUTDESP = :VLROUTDESP, VLRIPI = :VLRIPI, "
                        "VLRDESC = :VLRDESC, VLRTOTAL = :VLRTOTAL, TIPOFRETE = '1', CGCFRETE = '-', UFFRETE = '-', "
                        "PLACA1 = '-', PLACA2 = '-', PLACA3 = '-', VLRFRETTRA = 0, VLRALIQTRA = 0, VLRICMSTRA = 0, "
                        "SITUACAO = :SITUACAO, VLRPISCOF = :VLRPISCOF, VLRSERVIC = :VLRSERVIC, VLRCOMPLE = :VLRCOMPLE, "
                        "TIPOEMISSAO = :TIPOEMISSAO") +
                        kFiltroNota + QStringLiteral(" AND ID = :ID"),
                    p);
        !r)
        return r;
    return Confirma(transacao);
}

TResultado ChaveNFe(const QSqlDatabase& db, const TChaveNF& chave, QString& chaveNfe) {
    // Left empty when the note has no stored access key.
    chaveNfe.clear();
    QSqlQuery q;
    if (TResultado r = Executa(db, q,
                               QStringLiteral("SELECT CHAVENFE FROM TBNF") + kFiltroNota +
                                   QStringLiteral(" AND CHAVENFE IS NOT NULL AND CHAVENFE <> ''"),
                               paramsNota(chave));
        !r)
        return r;
    if (q.next())
        chaveNfe = q.value(0).toString().trimmed();
    return {};
}

TResultado ExcluiNota(const QSqlDatabase& db, const TChaveNF& chave) {
    TClaTransacao transacao(db);
    if (TResultado r = Inicia(transacao); !r)
        return r;
    // Read before the header goes: the stored cancellations of this note are found by its key.
    QString digitos;
    // Reading inside the transaction finds the key before the header row is deleted.
    if (TResultado r = ChaveNFe(db, chave, digitos); !r)
        return r;
    // Only the digits are kept, so a key stored with separators still matches the cancellation
    // table.
    digitos.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    // Items are deleted with the timestamp parameters and the header with the date, each matching
    // how its table stores DTEMISSAO.
    if (TResultado r = Executa(db, QStringLiteral("DELETE FROM TBITNF") + kFiltroNota, paramsItens(chave)); !r)
        return r;
    if (TResultado r = Executa(db, QStringLiteral("DELETE FROM TBNF") + kFiltroNota, paramsNota(chave)); !r)
        return r;
    // The cancellation rows are deleted only when the key has exactly 44 digits; otherwise only
    // the note and its items go.
    if (digitos.size() == 44)
        if (TResultado r =
                Executa(db, QStringLiteral("DELETE FROM TBNFCANC WHERE CHAVE = :CHAVE"), {{":CHAVE", digitos}});
            !r)
            return r;
    return Confirma(transacao);
}

// ---------------------------------------------------------------- items

TResultado Itens(const QSqlDatabase& db, const TChaveNF& chave, QList<TItemNF>& itens) {
    itens.clear();
    QSqlQuery q;
    // ID breaks ties between rows that share a number, so the order stays stable.
    if (TResultado r = Executa(db, q, kColunasItem + QStringLiteral(" ORDER BY I.NUMITEM, I.ID"), paramsItens(chave));
        !r)
        return r;
    while (q.next())
        itens << leItem(q);
    return {};
}

TResultado Item(const QSqlDatabase& db, const TChaveNF& chave, int numItem, const QString& produto, TItemNF& item,
                bool& achou) {
    achou = false;
    QVariantMap p = paramsItens(chave);
    p.insert(QStringLiteral(":NUMITEM"), numItem);
    p.insert(QStringLiteral(":PRODUTO"), produto.trimmed());
    QSqlQuery q;
    if (TResultado r =
            Executa(db, q, kColunasItem + QStringLiteral(" AND I.NUMITEM = :NUMITEM AND I.PRODUTO = :PRODUTO"), p);
        !r)
        return r;
    if (q.next()) {
        achou = true;
        item = leItem(q);
    }
    return {};
}

// Both outputs stay empty for a note without items; otherwise they hold the lowest-numbered item's
// values.
TResultado PrimeiroCfopCst(const QSqlDatabase& db, const TChaveNF& chave, QString& cfop, QString& cst) {
    cfop.clear();
    cst.clear();
    QSqlQuery q;
    if (TResultado r = Executa(db, q,
                               QStringLiteral("SELECT FIRST 1 CFOP, CST FROM TBITNF") + kFiltroNota +
                                   QStringLiteral(" ORDER BY NUMITEM, ID"),
                               paramsItens(chave));
        !r)
        return r;
    if (q.next()) {
        cfop = q.value(0).toString().trimmed();
        cst = q.value(1).toString().trimmed();
    }
    return {};
}

TResultado IncluiItem(const QSqlDatabase& db, const TChaveNF& chave, TItemNF& item) {
    TClaTransacao transacao(db);
    if (TResultado r = Inicia(transacao); !r)
        return r;
    QSqlQuery q;
    // After the last number (the count of a note numbered without gaps), never on an existing one.
    if (TResultado r =
            Executa(db, q, QStringLiteral("SELECT MAX(NUMITEM) FROM TBITNF") + kFiltroNota, paramsItens(chave));
        !r)
        return r;
    // The number is written back into the caller's item. Example: items 1, 2 and 3 give 4; no
    // items (MAX is NULL) gives 1. Reading MAX inside the transaction keeps the read and the
    // insert together.
    item.numItem = (q.next() && !q.value(0).isNull() ? q.value(0).toInt() : 0) + 1;
    // Releases the result set before the same query object runs the insert.
    q.finish();
    QVariantMap p = paramsItem(chave, item);
    p.insert(QStringLiteral(":IE"), campo(chave.ie));
    p.insert(QStringLiteral(":UF"), campo(chave.uf));
    if (TResultado r =
            Executa(db, q,
                    QStringLiteral("INSERT INTO TBITNF (ID, CNPJ, IE, UF, NUMNF, MODELO, SERIE, DTEMISSAO, NUMITEM, "
                                   "PRODUTO, CFOP, CST, QTD, VLRPROD, ALIQICMS, ALIQIPI, VLRIPI, VLRBC, VLRBCST, "
                                   "VLRICMSST, VLRDESC, VLRFRETE, VLRSEGURO, VLROUTDESP) VALUES (0, :CNPJ, :IE, :UF, "
                                   ":NUMNF, :MODELO, :SERIE, :DTEMISSAO, :NUMITEM, :PRODUTO, :CFOP, :CST, :QTD, "
                                   ":VLRPROD, :ALIQICMS, 0, :VLRIPI, :VLRBC, :VLRBCST, 0, :VLRDESC, 0, 0, 0)"),
                    p);
        !r)
        return r;
    q.finish();
    return Confirma(transacao);
}

TResultado AlteraItem(const QSqlDatabase& db, const TChaveNF& chave, const TItemNF& item, qint64 descontoAnterior) {
    // The IPI rate is cleared to NULL and the apportioned ICMS-ST, freight, insurance and other
    // costs go back to 0, so the next OK spreads them again.
    const QVariantMap p = paramsItem(chave, item);
    // A changed discount takes the header's share again at the next OK; an unchanged one keeps
    // what it had (a share never added stays owed).
    const QString rateio =
        item.desc != descontoAnterior ? QStringLiteral("RATEIO = 'N'") : QStringLiteral("RATEIO = RATEIO");
    return Executa(db,
                   QStringLiteral("UPDATE TBITNF SET CFOP = :CFOP, CST = :CST, QTD = :QTD, VLRPROD = :VLRPROD, "
                                  "ALIQICMS = :ALIQICMS, ALIQIPI = NULL, VLRIPI = :VLRIPI, VLRBC = :VLRBC, "
                                  "VLRBCST = :VLRBCST, VLRICMSST = 0, VLRDESC = :VLRDESC, VLRFRETE = 0, "
                                  "VLRSEGURO = 0, VLROUTDESP = 0, ") +
                       rateio + kFiltroNota + QStringLiteral(" AND NUMITEM = :NUMITEM AND PRODUTO = :PRODUTO"),
                   p);
}

TResultado ExcluiItem(const QSqlDatabase& db, const TChaveNF& chave, int numItem, const QString& produto) {
    TClaTransacao transacao(db);
    if (TResultado r = Inicia(transacao); !r)
        return r;
    QVariantMap p = paramsItens(chave);
    p.insert(QStringLiteral(":NUMITEM"), numItem);
    p.insert(QStringLiteral(":PRODUTO"), produto.trimmed());
    // The item is found by number and product together, so a mismatched pair deletes nothing and
    // the renumbering still runs.
    if (TResultado r = Executa(db,
                               QStringLiteral("DELETE FROM TBITNF") + kFiltroNota +
                                   QStringLiteral(" AND NUMITEM = :NUMITEM AND PRODUTO = :PRODUTO"),
                               p);
        !r)
        return r;
    // The remaining rows keep every column; only their numbers close the gap, in their former order.
    if (TResultado r = ComandosNota::Renumera(db, QStringLiteral("TBITNF"), kFiltroNota, paramsItens(chave),
                                              QStringLiteral("NUMITEM, ID"));
        !r)
        return r;
    return Confirma(transacao);
}

// The code is matched ignoring case, and the row with the exact case wins. `codigoArmazenado`,
// when given, receives the code as stored, which can differ in case from the typed one.
TResultado Produto(const QSqlDatabase& db, const QString& codigo, QString& descricao, QString& unidade, bool& achou,
                   QString* codigoArmazenado) {
    achou = false;
    QSqlQuery q;
    if (TResultado r =
            Executa(db, q,
                    QStringLiteral("SELECT PRODUTO, DESCRICAO, UNIDADE FROM TBPR WHERE UPPER(PRODUTO) = "
                                   ":PRODUTO ORDER BY CASE WHEN PRODUTO = :EXATO THEN 0 ELSE 1 END, PRODUTO"),
                    {{":PRODUTO", codigo.trimmed().toUpper()}, {":EXATO", codigo.trimmed()}});
        !r)
        return r;
    if (!q.next())
        return {};
    achou = true;
    if (codigoArmazenado)
        *codigoArmazenado = q.value(0).toString().trimmed();
    descricao = q.value(1).toString().trimmed();
    unidade = q.value(2).toString().trimmed();
    return {};
}

// ---------------------------------------------------------------- apportionment

std::optional<TAviso> Rateia(QList<TItemNF>& itens, const TChaveNF& chave, TRateio tipo, qint64 valor) {
    // An empty list is not an error; nothing is spread.
    if (itens.isEmpty())
        return std::nullopt;
    const bool desconto = tipo == TRateio::Desconto;
    if (desconto) {
        qint64 digitados = 0;
        bool algumRateado = false;
        // Sums the discounts currently on the items and notes whether any of them came from an
        // earlier spread.
        for (const TItemNF& it : std::as_const(itens)) {
            digitados += it.desc;
            algumRateado = algumRateado || it.rateio == QLatin1String("S");
        }
        // Discounts typed item by item that already make up the header's are kept as typed.
        if (valor > 0 && !algumRateado && digitados == valor)
            return std::nullopt;
        // Without a header discount the typed discounts stay; shares of an earlier one go away.
        if (valor <= 0) {
            // Only discounts marked "S" are cleared, so hand-typed ones survive the removal of the
            // header discount.
            for (TItemNF& it : itens)
                if (it.rateio == QLatin1String("S")) {
                    it.desc = 0;
                    it.rateio = QStringLiteral("N");
                }
            return std::nullopt;
        }
    }
    // For the other four amounts, a header value of zero or less clears the item field on every
    // item.
    if (valor <= 0) {
        for (TItemNF& it : itens)
            valorRateado(it, tipo) = 0;
        return std::nullopt;
    }
    QList<qint64> valores;
    valores.reserve(itens.size());
    for (const TItemNF& it : std::as_const(itens))
        valores << it.vlrProd;
    // The item product values are the weights. When Partilha gives no result the warning points at
    // the item list and no item changes.
    const std::optional<QList<qint64>> partes = Partilha(valor, valores);
    if (!partes)
        return Mensagem(DialogKind::Warning,
                        QStringLiteral("A nota fiscal ") + chave.numnf.trimmed() +
                            QStringLiteral(" não pode ser rateada: a soma dos valores dos produtos é zero."),
                        kCampoLista);
    for (qsizetype i = 0; i < itens.size(); ++i) {
        valorRateado(itens[i], tipo) = partes->at(i);
        if (desconto)
            itens[i].rateio = QStringLiteral("S");
    }
    return std::nullopt;
}

std::optional<TAviso> Rateados(QList<TItemNF>& itens, const TChaveNF& chave, const TCabecalhoNF& cab) {
    // Applied in this order. A failure stops the loop, and the shares already applied stay in
    // `itens`.
    const std::pair<TRateio, qint64> rateios[] = {{TRateio::Desconto, cab.desc},
                                                  {TRateio::Frete, cab.frete},
                                                  {TRateio::Seguro, cab.seguro},
                                                  {TRateio::OutrasDespesas, cab.outdesp},
                                                  {TRateio::IcmsST, cab.icmsst}};
    for (const auto& [tipo, valor] : rateios)
        if (std::optional<TAviso> falha = Rateia(itens, chave, tipo, valor))
            return falha;
    return std::nullopt;
}

// ---------------------------------------------------------------- consistency

TCampoNF CampoDoAviso(const TAviso& aviso) {
    static const QHash<QString, TCampoNF> campos = {
        {kCampoLista, TCampoNF::Lista},       {kCampoBCIcms, TCampoNF::BCIcms}, {kCampoIcms, TCampoNF::Icms},
        {kCampoBCIcmsST, TCampoNF::BCIcmsST}, {kCampoIcmsST, TCampoNF::IcmsST}, {kCampoIPI, TCampoNF::IPI},
        {kCampoTotalNF, TCampoNF::TotalNF}};
    // Any name not listed, an empty one included, gives Nenhum.
    return campos.value(aviso.campo, TCampoNF::Nenhum);
}

std::optional<TAviso> ConfereConsistencia(const QSqlDatabase& db, const TChaveNF& chave, const TCabecalhoNF& cab,
                                          const QString& ufInformante, const TRespostas& respostas,
                                          QList<TItemNF>* rateados) {
    // Cleared first, so a failure before the spread leaves it empty.
    if (rateados)
        rateados->clear();
    QList<TItemNF> itens;
    // The items come from the database, not from the screen, so unsaved edits are not checked.
    if (TResultado r = Itens(db, chave, itens); !r) {
        TAviso falha = r.Aviso();
        falha.campo = kCampoLista;
        return falha;
    }
    // Read from the header before the spread, for the base-of-calculation checks below.
    const bool algumAcessorio = cab.frete > 0 || cab.seguro > 0 || cab.outdesp > 0;
    if (std::optional<TAviso> falha = Rateados(itens, chave, cab))
        return falha;
    // Given back even when a later check fails, so the caller can store the shares with the
    // header.
    if (rateados)
        *rateados = itens;

    if (itens.isEmpty())
        return Mensagem(DialogKind::Warning, QStringLiteral("Item da Nota Fiscal requerido"), kCampoLista);

    // A question already answered "Sim" lets the check go on past it.
    const auto pergunta = [&respostas](DialogKind tipo, const QString& chavePergunta, const QString& texto,
                                       const QString& campoFoco) -> std::optional<TAviso> {
        if (respostas.contains(chavePergunta))
            return std::nullopt;
        return ::Pergunta(tipo, chavePergunta, texto, campoFoco);
    };

    qint64 somaIpi = 0, somaDesc = 0, somaProd = 0, somaBc = 0, somaBcst = 0, somaFre = 0, somaSeg = 0, somaOut = 0;
    // Example: rate 1800 (18%) times base 10000 cents (100,00) adds 18,000,000, which is 1800
    // cents once divided by kEscalaAliquota.
    qint64 somaIcms = 0, somaIcmsX = 0, somaSt = 0; // ten-thousandths of a cent
    for (const TItemNF& it : std::as_const(itens)) {
        somaIpi += it.vlrIpi;
        somaDesc += it.desc;
        somaProd += it.vlrProd;
        somaBc += it.bc;
        somaBcst += it.bcst;
        somaIcms += it.aliqIcms * it.bc;
        // Only items with freight, insurance or other costs enter this second sum, with those
        // costs added to their base.
        if (it.outdesp > 0 || it.seguro > 0 || it.frete > 0)
            somaIcmsX += it.aliqIcms * (it.bc + it.outdesp + it.seguro + it.frete);
        if (it.aliqIcms > 0) {
            somaFre += it.frete;
            somaSeg += it.seguro;
            somaOut += it.outdesp;
        }
        // Adds rate × (ST base − own base) for each item with an ST base.
        if (it.bcst > 0)
            somaSt += it.aliqIcms * it.bcst - it.aliqIcms * it.bc;
    }
    const bool ufDaCasa = chave.uf.trimmed() == ufInformante.trimmed();

    // Freight, insurance and other costs enter the base of an interstate operation.
    if (algumAcessorio && !ufDaCasa && somaBc > 0)
        somaBc += cab.frete + cab.seguro + cab.outdesp;

    // Skipped when both IPI values are zero. Example: header 1000 against items 1004 passes; 1006
    // asks.
    if ((somaIpi > 0 || cab.ipi > 0) && absoluto(cab.ipi - somaIpi) > kTolerancia)
        if (auto p =
                pergunta(DialogKind::ConfirmNo, kPerguntaIpi,
                         divergentes(dinheiro(absoluto(cab.ipi - somaIpi)),
                                     QStringLiteral("Valor Total IPI = ") + dinheiro(cab.ipi) + QStringLiteral("\r") +
                                         QStringLiteral("Somatória dos Valores de IPI nos Itens = ") +
                                         dinheiro(somaIpi) + QStringLiteral("\r") + kContinuar),
                         kCampoIPI))
            return p;

    // A header base equal to the items' base without the taxed items' accessory costs is taken as
    // a match.
    if (algumAcessorio && cab.bc == somaBc - somaFre - somaSeg - somaOut)
        somaBc = cab.bc;

    if (absoluto(cab.bc - somaBc) > kTolerancia) {
        // Second chance before asking: the items' base without the header's freight, insurance and
        // other costs.
        const qint64 base = somaBc - cab.frete - cab.outdesp - cab.seguro;
        if (absoluto(cab.bc - base) > kTolerancia)
            if (auto p = pergunta(DialogKind::ConfirmNo, kPerguntaBaseIcms,
                                  divergentes(dinheiro(absoluto(cab.bc - base)),
                                              QStringLiteral("Valor Total Base Cálculo Icms = ") + dinheiro(cab.bc) +
                                                  QStringLiteral("\r") +
                                                  QStringLiteral("Somatória dos Itens Base Cálculo Icms = ") +
                                                  dinheiro(base) + QStringLiteral("\r") + kContinuar),
                                  kCampoBCIcms))
                return p;
    }

    // Checked only when the note's UF equals the informant's.
    if (ufDaCasa && absoluto(cab.bcst - somaBcst) > kTolerancia)
        if (auto p = pergunta(DialogKind::ConfirmNo, kPerguntaBaseIcmsST,
                              divergentes(dinheiro(absoluto(cab.bcst - somaBcst)),
                                          QStringLiteral("Valor Total Base Cálculo Icms -ST = ") + dinheiro(cab.bcst) +
                                              QStringLiteral("\r") +
                                              QStringLiteral("Somatória dos Itens Base Cálculo Icms-ST = ") +
                                              dinheiro(somaBcst) + QStringLiteral("\r") + kContinuar),
                              kCampoBCIcmsST))
            return p;

    if (cab.bcst > 0 && cab.icmsst == 0)
        if (auto p = pergunta(DialogKind::ConfirmNo, kPerguntaBaseSTSemValor,
                              QStringLiteral("A existência de valor em um dos campos: \rBC Icms-ST ou Vlr do Icms-ST,\r"
                                             "obriga o preenchimento do outro.\rDeseja continuar com a operação?"),
                              kCampoBCIcmsST))
            return p;

    if (cab.bc > 0 && cab.icms == 0)
        if (auto p = pergunta(DialogKind::ConfirmNo, kPerguntaBaseSemIcms,
                              QStringLiteral("A existência de valor em um dos campos: \rBC Icms ou Vlr do Icms obriga "
                                             "um,\rpreenchimento do outro.\rDeseja continuar com a operação?"),
                              kCampoBCIcms))
            return p;

    // Both sides are compared in ten-thousandths of a cent, so the 5-cent tolerance becomes
    // 50,000. This is a warning with no question: the check fails only when both the plain sum and
    // the sum with accessory costs miss the header's ICMS.
    const qint64 icms = cab.icms * kEscalaAliquota;
    const qint64 tolerancia = kTolerancia * kEscalaAliquota;
    if (absoluto(somaIcms - icms) > tolerancia && somaIcmsX != icms && absoluto(somaIcmsX - icms) > tolerancia)
        return Mensagem(DialogKind::Warning,
                        divergentes(dinheiroEscalado(absoluto(somaIcmsX - icms)),
                                    QStringLiteral("Somatório das (Aliquotas x Base cálculo ICMS) = ") +
                                        dinheiroEscalado(somaIcmsX) + QStringLiteral("\r") +
                                        QStringLiteral("é diferente do valor informado no valor do ICMS=") +
                                        dinheiro(cab.icms)),
                        kCampoIcms);

    const qint64 icmsst = cab.icmsst * kEscalaAliquota;
    // Only for the informant's own UF; the rounded difference is shown in cents.
    if (ufDaCasa && somaSt != icmsst && absoluto(somaSt - icmsst) > tolerancia)
        if (auto p = pergunta(
                DialogKind::ConfirmNo, kPerguntaIcmsST,
                divergentes(dinheiroEscalado(absoluto(somaSt - icmsst)),
                            QStringLiteral("Somatório das (Aliquotas x Base cálculo St) = ") +
                                dinheiroEscalado(somaSt) + QStringLiteral("\r") +
                                QStringLiteral("é diferente do valor informado na Base de Cálculo do ICMS-ST=") +
                                dinheiro(cab.icmsst) + QStringLiteral("\r") + kContinuar),
                kCampoIcmsST))
            return p;

    // Example: products 10000, IPI 500, freight 200 and items' discounts 300 give 10400 to compare
    // with the header's total.
    const qint64 total = cab.icmsst + somaProd + cab.frete + cab.seguro + cab.outdesp + cab.ipi + cab.servic - somaDesc;
    if (absoluto(cab.total - total) > kTolerancia)
        if (auto p = pergunta(
                DialogKind::ConfirmNo, kPerguntaTotal,
                divergentes(dinheiro(absoluto(cab.total - total)),
                            QStringLiteral("Valor Total Nota = ") + dinheiro(cab.total) + QStringLiteral("\r") +
                                QStringLiteral("Somatória dos valores produtos nos itens + Somatória do Icms-St + "
                                               "Valor Frete +\r") +
                                QStringLiteral("Valor Seguro + Valor Outras Despesas + Valor IPI +") +
                                QStringLiteral("\r") + QStringLiteral("Serviço não tributado - Valor do desconto =") +
                                dinheiro(total) + QStringLiteral("\r") + kContinuar),
                kCampoTotalNF))
            return p;

    bool soComplemento = false;
    // Every item's CST is checked, and the first blank one returns at once.
    for (const TItemNF& it : std::as_const(itens)) {
        if (it.cst.trimmed().isEmpty())
            return Mensagem(DialogKind::Warning, QStringLiteral("CST requerida"), kCampoLista);
        // The complement code must be the only item, and then the ST, CFOP and direction checks
        // below are skipped.
        if (it.produto.trimmed() == QLatin1String("NFCOMPVLR")) {
            if (itens.size() > 1)
                return Mensagem(
                    DialogKind::Warning,
                    QStringLiteral("Os códigos NFCOMPVLR\rsó podem ser utilizados para NF sem ítens de produto"),
                    kCampoLista);
            soComplemento = true;
        }
    }
    if (soComplemento)
        return std::nullopt;

    // CSTs and CSOSNs that carry ICMS-ST; at least one item must use one when the header has ST
    // amounts.
    static const QStringList cstsST = {"010", "030", "070", "110", "130", "170", "210",
                                       "230", "270", "201", "202", "203", "500"};
    if (cab.bcst > 0 || cab.icmsst > 0) {
        bool temST = false;
        for (const TItemNF& it : std::as_const(itens))
            temST = temST || cstsST.contains(it.cst.trimmed());
        if (!temST)
            if (auto p = pergunta(
                    DialogKind::ConfirmNo, kPerguntaSemCstST,
                    QStringLiteral("Não existe nos ítens, CST referente a operações com ST\rConfirma a operação?"),
                    kCampoLista))
                return p;
    }
    bool cfopIgual = false;
    for (const TItemNF& it : std::as_const(itens))
        cfopIgual = cfopIgual || it.cfop.trimmed() == cab.cfop.trimmed();
    if (!cfopIgual)
        return Mensagem(DialogKind::Warning, QStringLiteral("O CFOP de pelo menos um ítem deve ser igual CFOP da NF"),
                        kCampoLista);
    // The header's CFOP sets the direction. A non-numeric header CFOP counts as an output, so
    // every item then needs an output CFOP.
    const bool entrada = CfopEntrada(cab.cfop);
    for (const TItemNF& it : std::as_const(itens)) {
        if (entrada && !CfopEntrada(it.cfop))
            return Mensagem(DialogKind::Warning, QStringLiteral("Todos os CFOP dos Ítens devem ser de Entrada"),
                            kCampoLista);
        if (!entrada && !CfopSaida(it.cfop))
            return Mensagem(DialogKind::Warning, QStringLiteral("Todos os CFOP dos Ítens devem ser de Saída"),
                            kCampoLista);
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- printed page

qint64 AliquotaIpi(const TItemNF& item) {
    // A stored rate, a missing IPI value or a zero product value returns the stored rate
    // unchanged.
    if (item.aliqIpi > 0 || item.vlrIpi <= 0 || item.vlrProd <= 0)
        return item.aliqIpi;
    // Typed items keep the IPI value only: the rate is the value over the product value, in
    // hundredths of a percent, rounded half up.
    // In 128 bits: value × 20000 does not fit 64 bits for the largest amounts.
    __extension__ typedef __int128 Inteiro128;
    // Twice the value × 10000 hundredths of a percent. Example: IPI 500 over product 10000 gives
    // (10,000,000 + 10000) / 20000 = 500, i.e. 5,00%.
    const Inteiro128 dobro = Inteiro128(item.vlrIpi) * 20000;
    return qint64((dobro + item.vlrProd) / (Inteiro128(item.vlrProd) * 2));
}

QString TextoImpressao(const TChaveNF& chave, const TCabecalhoNF& cab, const QList<TItemNF>& itens,
                       const TClaCFOP& tabela, const QString& ufInformante) {
    // The page is built as one text with "\r\n" line ends and a width of 80 columns.
    QString texto;
    QTextStream out(&texto);
    const QString fim = QStringLiteral("\r\n");
    const QString traco(80, QLatin1Char('-'));
    WriteReportHeader(out, QStringLiteral("Nota Fiscal"), 1, 80);
    out << traco << fim;

    QString linha = QStringLiteral("Modelo: ") + chave.modelo.trimmed();
    coloca(linha, 14, QStringLiteral("Série: ") + chave.serie.trimmed());
    coloca(linha, 27, QStringLiteral("Número: ") + chave.numnf.trimmed());
    coloca(linha, 45, QStringLiteral("Emissão: ") + chave.emissao.toString(QStringLiteral("dd/MM/yyyy")));
    out << linha << fim << fim;

    const QString doc = chave.cnpj.trimmed();
    // An 11-character document gets the CPF mask and any other length the CNPJ mask.
    linha = QStringLiteral("CNPJ: ") + FormatMaskText(doc.size() == 11 ? QStringLiteral("999.999.999-99;0")
                                                                       : QStringLiteral("99.999.999/9999-99;0"),
                                                      doc);
    QString ie = chave.ie.trimmed();
    // The state registration is masked only when the note's UF is the informant's and it is not
    // ISENTO.
    if (chave.uf.trimmed() == ufInformante.trimmed() && ie != QLatin1String("ISENTO"))
        ie = FormatMaskText(QStringLiteral("999.999.999-99;0"), ie);
    coloca(linha, 27, QStringLiteral("Insc.Estadual: ") + ie);
    coloca(linha, 61, QStringLiteral("UF: ") + chave.uf.trimmed());
    out << linha << fim << fim;

    const QString descricao = tabela.GetDescricao(cab.cfop.trimmed());
    linha = QStringLiteral("CFOP: ") + cab.cfop.trimmed();
    // The first 67 characters of the CFOP description sit on the CFOP line from column 14, and the
    // rest follows in 80-character lines.
    coloca(linha, 14, descricao.left(67));
    out << linha << fim;
    for (qsizetype i = 67; i < descricao.size(); i += 80)
        out << descricao.mid(i, 80) << fim;
    out << fim;

    const struct {
        const char* esquerda;
        qint64 valorEsquerda;
        const char* direita;
        qint64 valorDireita;
    } valores[] = {
        {"Base Cálculo ICMS..: ", cab.bc, "Valor do Frete.....: ", cab.frete},
        {"Valor do ICMS......: ", cab.icms, "Valor do Seguro....: ", cab.seguro},
        {"Base Calc. ICMS-ST.: ", cab.bcst, "Vlr.Despesas Acess.: ", cab.outdesp},
        {"Valor do ICMS-ST...: ", cab.icmsst, "Valor do IPI.......: ", cab.ipi},
        {"Total dos Produtos.: ", cab.prod, "Total da NF........: ", cab.total},
    };
    // Each row pairs a left amount with a right one starting at column 42.
    for (const auto& v : valores) {
        linha = QString::fromUtf8(v.esquerda) + dinheiro(v.valorEsquerda);
        coloca(linha, 42, QString::fromUtf8(v.direita) + dinheiro(v.valorDireita));
        out << linha << fim;
    }
    out << QStringLiteral("Descontos..........: ") << dinheiro(cab.desc) << fim << fim;

    out << traco << fim
        << QStringLiteral("Ítem Produto         Descrição                                           Unidade") << fim
        << QStringLiteral("CFOP CST        Quantidade        Valor Total          Descontos  Al.ICMS Al.IPI") << fim
        << QStringLiteral("                                                                  Valor do IPI") << fim
        << traco << fim;
    // Each item takes three lines and a blank one, laid out under the column titles above.
    for (const TItemNF& it : itens) {
        linha = QString::number(it.numItem);
        coloca(linha, 6, it.produto);
        coloca(linha, 22, it.descricao);
        coloca(linha, 75, it.unidade);
        out << linha << fim;
        linha = it.cfop;
        coloca(linha, 6, it.cst);
        coloca(linha, 10, dinheiro(it.qtd));
        coloca(linha, 28, dinheiro(it.vlrProd));
        coloca(linha, 47, dinheiro(it.desc));
        coloca(linha, 67, taxa(it.aliqIcms));
        // The printed IPI rate is the one derived by AliquotaIpi when no rate was stored.
        coloca(linha, 75, taxa(AliquotaIpi(it)));
        out << linha << fim;
        linha.clear();
        coloca(linha, 67, dinheiro(it.vlrIpi));
        out << linha << fim << fim;
    }
    out.flush();
    return texto;
}

bool GravaImpressao(const QString& arquivo, const QString& texto) {
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any previous file untouched.
    QSaveFile saida(arquivo);
    if (!saida.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = CodificaWindows1252(DobraWindows1252(texto, true));
    // A short write returns false before commit, and the temporary file is then discarded.
    return saida.write(bytes) == bytes.size() && saida.commit();
}

} // namespace NotaFiscal
