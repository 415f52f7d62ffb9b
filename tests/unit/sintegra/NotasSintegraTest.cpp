// Registers 50, 51, 53, 54 and 75 from notes and items stored in a real taxpayer database. The
// expected records are worked out by hand, field by field, and compared whole.
#include "GeraRegistros.h"
#include "ScriptedDialogs.h"
#include "TempDatabase.h"
#include "TestSupport.h"
#include "common/GlobalState.h"
#include "db/ZepDinheiro.h"
#include "sintegra/TClaGeraArquivo.h"
#include "sintegra/TClaGeradorRegistro.h"

#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace {

struct ItemT {
    int num = 1;
    QString cfop = QStringLiteral("5102");
    QString cst = QStringLiteral("000");
    QString produto = QStringLiteral("B2");
    qint64 qtd = 100; // hundredths, as stored
    // Money fields are hundredths of a real, each bound through ParamCentavos; prod = 10000 is
    // 100,00 and shows in record 54 as "000000010000", and qtd = 250 shows there as "00000002500".
    qint64 prod = 0, desc = 0, bc = 0, bcst = 0, icmsst = 0, ipi = 0, frete = 0, seguro = 0, outdesp = 0;
    qint64 aliq = 1800; // hundredths of a percent
};

// One TBNF header with its item rows. The defaults make a normal (situação "1") model 55 sale
// under CFOP 5102 in SP. An empty itens makes a note with no item rows, as case 1004 uses.
struct NotaT {
    QString numnf{};
    QDate emissao{};
    QDate saient{}; // the issue date when null
    QString cfop = QStringLiteral("5102");
    QString situacao = QStringLiteral("1");
    QString modelo = QStringLiteral("55");
    QString uf = QStringLiteral("SP");
    QString ie = QStringLiteral("110042490114");
    QString tipo = QStringLiteral("P");
    // Header totals in hundredths, like the item values.
    qint64 total = 0, bc = 0, icms = 0, bcst = 0, icmsst = 0, ipi = 0, frete = 0, seguro = 0, outdesp = 0, piscof = 0,
           servic = 0, comple = 0;
    QList<ItemT> itens{};
};

// Participant CNPJ written on every header and item row; the expected records carry it as C.
const QString kCnpjParte = QStringLiteral("99888777000100");

// Inserts the header and then each item, and returns the text of the first failing exec, or an
// empty string when every insert succeeds. mesano is the apuração month bound to MESANOAPU; the
// other-month note passes "012024". ID is bound as 0 and the series as the literal '1', which the
// records show as "1  ".
QString insereNota(TempDatabase& banco, const NotaT& n, const QString& mesano = QStringLiteral("022024")) {
    // A null entry/exit date falls back to the issue date, so the header always gets a DTSAIENT.
    const QDate saient = n.saient.isValid() ? n.saient : n.emissao;
    QString erro = banco.exec(
        QStringLiteral(
            "INSERT INTO TBNF (ID, CNPJ, NUMNF, MODELO, SERIE, DTEMISSAO, DTSAIENT, IE, UF, CFOP, VLRBC, VLRICMS, "
            "VLRBCST, VLRICMSST, VLRFRETE, VLRSEGURO, VLROUTDESP, VLRIPI, VLRTOTAL, VLRPISCOF, VLRSERVIC, VLRCOMPLE, "
            "SITUACAO, MESANOAPU, TIPOEMISSAO) VALUES (0, :CNPJ, :NUM, :MOD, '1', :EMI, :SAI, :IE, :UF, :CFOP, :BC, "
            ":ICMS, :BCST, :ICMSST, :FRETE, :SEG, :OUT, :IPI, :TOTAL, :PIS, :SERV, :COMP, :SIT, :MES, :TIPO)"),
        {{":CNPJ", kCnpjParte},
         {":NUM", n.numnf},
         {":MOD", n.modelo},
         {":EMI", n.emissao},
         {":SAI", saient},
         {":IE", n.ie},
         {":UF", n.uf},
         {":CFOP", n.cfop},
         {":BC", ParamCentavos(n.bc)},
         {":ICMS", ParamCentavos(n.icms)},
         {":BCST", ParamCentavos(n.bcst)},
         {":ICMSST", ParamCentavos(n.icmsst)},
         {":FRETE", ParamCentavos(n.frete)},
         {":SEG", ParamCentavos(n.seguro)},
         {":OUT", ParamCentavos(n.outdesp)},
         {":IPI", ParamCentavos(n.ipi)},
         {":TOTAL", ParamCentavos(n.total)},
         {":PIS", ParamCentavos(n.piscof)},
         {":SERV", ParamCentavos(n.servic)},
         {":COMP", ParamCentavos(n.comple)},
         {":SIT", n.situacao},
         {":MES", mesano},
         {":TIPO", n.tipo}});
    for (const ItemT& it : n.itens) {
        // Stops at the first failure so that failure's text is the one returned instead of being
        // overwritten by later inserts.
        if (!erro.isEmpty())
            break;
        erro = banco.exec(
            QStringLiteral("INSERT INTO TBITNF (ID, CNPJ, IE, UF, NUMNF, MODELO, SERIE, DTEMISSAO, NUMITEM, PRODUTO, "
                           "CFOP, CST, QTD, VLRPROD, ALIQICMS, VLRIPI, VLRBC, VLRBCST, VLRICMSST, VLRDESC, VLRFRETE, "
                           "VLRSEGURO, VLROUTDESP) VALUES (0, :CNPJ, :IE, :UF, :NUM, :MOD, '1', :EMI, :ITEM, :PROD, "
                           ":CFOP, :CST, :QTD, :VPROD, :ALIQ, :IPI, :BC, :BCST, :ICMSST, :DESC, :FRETE, :SEG, :OUT)"),
            {{":CNPJ", kCnpjParte},
             {":IE", n.ie},
             {":UF", n.uf},
             {":NUM", n.numnf},
             {":MOD", n.modelo},
             {":EMI", n.emissao.startOfDay()},
             {":ITEM", it.num},
             {":PROD", it.produto},
             {":CFOP", it.cfop},
             {":CST", it.cst},
             {":QTD", ParamCentavos(it.qtd)},
             {":VPROD", ParamCentavos(it.prod)},
             {":ALIQ", ParamCentavos(it.aliq)},
             {":IPI", ParamCentavos(it.ipi)},
             {":BC", ParamCentavos(it.bc)},
             {":BCST", ParamCentavos(it.bcst)},
             {":ICMSST", ParamCentavos(it.icmsst)},
             {":DESC", ParamCentavos(it.desc)},
             {":FRETE", ParamCentavos(it.frete)},
             {":SEG", ParamCentavos(it.seguro)},
             {":OUT", ParamCentavos(it.outdesp)}});
    }
    return erro;
}

// One TBPR row; the return value is exec's error text, empty on success.
QString insereProduto(TempDatabase& banco, const QString& codigo, const QString& descricao, const QString& unidade,
                      const QString& ncm) {
    return banco.exec(QStringLiteral("INSERT INTO TBPR (PRODUTO, DESCRICAO, UNIDADE, NCM) VALUES (:P, :D, :U, :N)"),
                      {{":P", codigo}, {":D", descricao}, {":U", unidade}, {":N", ncm}});
}

// Four products, stopping at the first failure. Lower-case b10 next to upper-case B2 and C3 checks
// the byte order of register 75. C3's empty NCM becomes Z(8) there and b10's "4820" becomes
// "00004820". Z9 is used only by notes that stay out of 54.
QString insereProdutos(TempDatabase& banco) {
    QString erro = insereProduto(banco, "b10", "CADERNO 10 MATERIAS", "UN", "4820");
    if (erro.isEmpty())
        erro = insereProduto(banco, "B2", "LAPIS PRETO", "CX", "96091000");
    if (erro.isEmpty())
        erro = insereProduto(banco, "C3", "CANETA AZUL", "UN", "");
    if (erro.isEmpty())
        erro = insereProduto(banco, "Z9", "NAO VENDIDO", "UN", "1");
    return erro;
}

// A record from its fields, in order.
QString R(std::initializer_list<QString> campos) {
    // Concatenates the fields as given. A length other than 126 only adds a non-fatal failure, so
    // the record is still returned and compared.
    QString r;
    for (const QString& c : campos)
        r += c;
    if (r.size() != 126)
        ADD_FAILURE() << "expected record of " << r.size() << " characters: " << qPrintable(r);
    return r;
}

// Pads with spaces on the right to width w; leftJustified does not truncate by default, so a
// longer value stays longer and R reports it.
QString X(const QString& s, int w) {
    return s.leftJustified(w);
}

// A field of w zeros, the form every empty numeric field takes.
QString Z(int w) {
    return QString(w, QLatin1Char('0'));
}

const QString C = kCnpjParte;
// The IE of the notes, 12 digits padded with two spaces to its 14-character field.
const QString IE = QStringLiteral("110042490114  ");

// Every case note falls in February 2024, the generated period.
QDate dia(int d) {
    return QDate(2024, 2, d);
}

// One note per case, with the records each register must hold for it. Issue dates and numbers
// ascend with the table, so every register lists the cases in table order.
struct Caso {
    // Description of the case, printed when inserting its note fails.
    const char* caso;
    NotaT nota;
    // Expected records of each register for this note alone, in the order the register lists them
    // within the note.
    QStringList r50, r51, r53, r54;
};

// Built once and shared by the month test and by notaDoMes, which copies notes out of it. Worked
// numbers: in 1003 the base 10025 at 1800 gives 10025 × 18% = 1804,5, expected as 1805. In 1006
// the isenta 13500 is 9000 (040 value less discount) plus 4000 (020 value less base) plus 500 (060
// freight), and 26000 + 13500 + 5700 = 45200 is the total. Within one note, 50 lists records by
// rate and then CFOP, as in 1013: 5405/1200, then 5102/1800, then 5405/1800.
const QList<Caso>& casosDoMes() {
    static const QList<Caso> casos = {
        {"um item: total, base e ICMS do cabeçalho; quantidade 2,5",
         {.numnf = "1001",
          .emissao = dia(1),
          .total = 10000,
          .bc = 10000,
          .icms = 1800,
          .itens = {{.qtd = 250, .prod = 10000, .bc = 10000}}},
         {R({"50", C, IE, "20240201", "SP", "55", "1  ", "001001", "5102", "P", "0000000010000", "0000000010000",
             "0000000001800", Z(13), Z(13), "1800", "N"})},
         {},
         {},
         {R({"54", C, "55", "1  ", "001001", "5102", "000", "001", X("B2", 14), "00000002500", "000000010000", Z(12),
             "000000010000", Z(12), Z(12), "1800"})}},
        {"dois CFOPs e uma alíquota: um registro por CFOP",
         {.numnf = "1002",
          .emissao = dia(2),
          .total = 15000,
          .bc = 10000,
          .icms = 1800,
          .itens = {{.num = 1, .produto = "b10", .prod = 10000, .bc = 10000},
                    {.num = 2, .cfop = "5405", .cst = "060", .prod = 5000}}},
         {R({"50", C, IE, "20240202", "SP", "55", "1  ", "001002", "5102", "P", "0000000010000", "0000000010000",
             "0000000001800", Z(13), Z(13), "1800", "N"}),
          R({"50", C, IE, "20240202", "SP", "55", "1  ", "001002", "5405", "P", "0000000005000", Z(13), Z(13), Z(13),
             "0000000005000", "1800", "N"})},
         {},
         {},
         {R({"54", C, "55", "1  ", "001002", "5102", "000", "001", X("b10", 14), "00000001000", "000000010000", Z(12),
             "000000010000", Z(12), Z(12), "1800"}),
          R({"54", C, "55", "1  ", "001002", "5405", "060", "002", X("B2", 14), "00000001000", "000000005000", Z(12),
             Z(12), Z(12), Z(12), "1800"})}},
        {"duas alíquotas: por alíquota, CFOP do cabeçalho; 100,25 x 18% = 18,05",
         {.numnf = "1003",
          .emissao = dia(3),
          .total = 15025,
          .bc = 15025,
          .icms = 2405,
          .itens = {{.num = 1, .produto = "C3", .prod = 10025, .bc = 10025},
                    {.num = 2, .produto = "C3", .prod = 5000, .bc = 5000, .aliq = 1200}}},
         {R({"50", C, IE, "20240203", "SP", "55", "1  ", "001003", "5102", "P", "0000000005000", "0000000005000",
             "0000000000600", Z(13), Z(13), "1200", "N"}),
          R({"50", C, IE, "20240203", "SP", "55", "1  ", "001003", "5102", "P", "0000000010025", "0000000010025",
             "0000000001805", Z(13), Z(13), "1800", "N"})},
         {},
         {},
         {R({"54", C, "55", "1  ", "001003", "5102", "000", "001", X("C3", 14), "00000001000", "000000010025", Z(12),
             "000000010025", Z(12), Z(12), "1800"}),
          R({"54", C, "55", "1  ", "001003", "5102", "000", "002", X("C3", 14), "00000001000", "000000005000", Z(12),
             "000000005000", Z(12), Z(12), "1200"})}},
        {"sem itens: valores do cabeçalho, outras = total, alíquota 0000",
         {.numnf = "1004", .emissao = dia(4), .total = 8000, .bc = 8000, .icms = 1440},
         {R({"50", C, IE, "20240204", "SP", "55", "1  ", "001004", "5102", "P", "0000000008000", "0000000008000",
             "0000000001440", Z(13), "0000000008000", "0000", "N"})},
         {},
         {},
         {}},
        {"entrada: data de entrada, IE vazia ISENTO, CST 040 com desconto em isenta",
         {.numnf = "1005",
          .emissao = dia(5),
          .saient = dia(7),
          .cfop = "1102",
          .uf = "MG",
          .ie = "",
          .tipo = "T",
          .total = 9000,
          .itens = {{.cfop = "1102", .cst = "040", .prod = 10000, .desc = 1000, .aliq = 0}}},
         {R({"50", C, "ISENTO        ", "20240207", "MG", "55", "1  ", "001005", "1102", "T", "0000000009000", Z(13),
             Z(13), "0000000009000", Z(13), "0000", "N"})},
         {},
         {},
         {R({"54", C, "55", "1  ", "001005", "1102", "040", "001", X("B2", 14), "00000001000", "000000010000",
             "000000001000", Z(12), Z(12), Z(12), "0000"})}},
        // CST 40 stored without its origin digit (as imported notes keep it) is written 040 and
        // counts as code 40; 020 moves value less base; 060 goes to outras and its freight to
        // isenta; 000 moves nothing, not even its freight. Item 7 is written 007; the freight of
        // the header becomes record 991 at the note's rate.
        {"regras do CST, item 7, frete 991",
         {.numnf = "1006",
          .emissao = dia(6),
          .total = 45200,
          .bc = 26000,
          .icms = 4680,
          .frete = 1200,
          .itens = {{.num = 1, .cst = "40", .produto = "b10", .prod = 10000, .desc = 1000},
                    {.num = 2, .cst = "020", .produto = "b10", .prod = 10000, .bc = 6000},
                    {.num = 3, .cst = "060", .produto = "b10", .prod = 5000, .frete = 500},
                    {.num = 7, .produto = "b10", .prod = 20000, .bc = 20000, .frete = 700}}},
         {R({"50", C, IE, "20240206", "SP", "55", "1  ", "001006", "5102", "P", "0000000045200", "0000000026000",
             "0000000004680", "0000000013500", "0000000005700", "1800", "N"})},
         {},
         {},
         {R({"54", C, "55", "1  ", "001006", "5102", "040", "001", X("b10", 14), "00000001000", "000000010000",
             "000000001000", Z(12), Z(12), Z(12), "1800"}),
          R({"54", C, "55", "1  ", "001006", "5102", "020", "002", X("b10", 14), "00000001000", "000000010000", Z(12),
             "000000006000", Z(12), Z(12), "1800"}),
          R({"54", C, "55", "1  ", "001006", "5102", "060", "003", X("b10", 14), "00000001000", "000000005000", Z(12),
             Z(12), Z(12), Z(12), "1800"}),
          R({"54", C, "55", "1  ", "001006", "5102", "000", "007", X("b10", 14), "00000001000", "000000020000", Z(12),
             "000000020000", Z(12), Z(12), "1800"}),
          R({"54", C, "55", "1  ", "001006", "5102", "   ", "991", X("", 14), Z(23), "000000001200", Z(36), "1800"})}},
        {"cancelada com ST: 50 e 53 com S, sem 54",
         {.numnf = "1007",
          .emissao = dia(7),
          .situacao = "2",
          .total = 11800,
          .bc = 10000,
          .icms = 1800,
          .bcst = 10000,
          .icmsst = 1800,
          .itens = {{.cst = "010", .prod = 10000, .bc = 10000, .bcst = 10000, .icmsst = 1800}}},
         {R({"50", C, IE, "20240207", "SP", "55", "1  ", "001007", "5102", "P", "0000000011800", "0000000010000",
             "0000000001800", Z(13), "0000000001800", "1800", "S"})},
         {},
         {R({"53", C, IE, "20240207", "SP", "55", "1  ", "001007", "5102", "P", "0000000010000", "0000000001800", Z(13),
             "S", X("", 30)})},
         {}},
        {"51 com o item 5102 sem IPI por último: a nota inteira no grupo 5101",
         {.numnf = "1008",
          .emissao = dia(8),
          .cfop = "5101",
          .total = 151000,
          .bc = 150000,
          .icms = 27000,
          .ipi = 1000,
          .itens = {{.num = 1, .cfop = "5101", .produto = "C3", .prod = 100000, .bc = 100000, .ipi = 1000},
                    {.num = 2, .produto = "C3", .prod = 50000, .bc = 50000}}},
         {R({"50", C, IE, "20240208", "SP", "55", "1  ", "001008", "5101", "P", "0000000101000", "0000000100000",
             "0000000018000", Z(13), "0000000001000", "1800", "N"}),
          R({"50", C, IE, "20240208", "SP", "55", "1  ", "001008", "5102", "P", "0000000050000", "0000000050000",
             "0000000009000", Z(13), Z(13), "1800", "N"})},
         {R({"51", C, IE, "20240208", "SP", "1  ", "001008", "5101", "0000000150000", "0000000001000", Z(13), Z(13),
             X("", 20), "N"})},
         {},
         {R({"54", C, "55", "1  ", "001008", "5101", "000", "001", X("C3", 14), "00000001000", "000000100000", Z(12),
             "000000100000", Z(12), "000000001000", "1800"}),
          R({"54", C, "55", "1  ", "001008", "5102", "000", "002", X("C3", 14), "00000001000", "000000050000", Z(12),
             "000000050000", Z(12), Z(12), "1800"})}},
        {"entrada 1102 + 1101: só 1101 forma grupo no 51",
         {.numnf = "1009",
          .emissao = dia(9),
          .saient = dia(10),
          .cfop = "1101",
          .tipo = "T",
          .total = 31500,
          .ipi = 1500,
          .itens = {{.num = 1, .cfop = "1102", .cst = "090", .prod = 10000, .ipi = 500, .aliq = 0},
                    {.num = 2, .cfop = "1101", .cst = "090", .prod = 20000, .ipi = 1000, .aliq = 0}}},
         {R({"50", C, IE, "20240210", "SP", "55", "1  ", "001009", "1101", "T", "0000000021000", Z(13), Z(13), Z(13),
             "0000000021000", "0000", "N"}),
          R({"50", C, IE, "20240210", "SP", "55", "1  ", "001009", "1102", "T", "0000000010500", Z(13), Z(13), Z(13),
             "0000000010500", "0000", "N"})},
         {R({"51", C, IE, "20240210", "SP", "1  ", "001009", "1101", "0000000020000", "0000000001000", Z(13), Z(13),
             X("", 20), "N"})},
         {},
         {R({"54", C, "55", "1  ", "001009", "1102", "090", "001", X("B2", 14), "00000001000", "000000010000", Z(12),
             Z(12), Z(12), "000000000500", "0000"}),
          R({"54", C, "55", "1  ", "001009", "1101", "090", "002", X("B2", 14), "00000001000", "000000020000", Z(12),
             Z(12), Z(12), "000000001000", "0000"})}},
        {"modelo 65 com IPI: fora do 50, do 51 e do 54 (vai para o 61)",
         {.numnf = "1010",
          .emissao = dia(10),
          .modelo = "65",
          .total = 10500,
          .ipi = 500,
          .itens = {{.produto = "Z9", .prod = 10000, .bc = 10000, .ipi = 500}}},
         {},
         {},
         {},
         {}},
        {"cabeçalho 6206: itens 6206 fora do 54, sem registros acessórios",
         {.numnf = "1011",
          .emissao = dia(11),
          .cfop = "6206",
          .uf = "RJ",
          .total = 16000,
          .frete = 1000,
          .itens = {{.num = 1, .cfop = "6206", .produto = "Z9", .prod = 10000, .aliq = 0},
                    {.num = 2, .cfop = "6102", .produto = "C3", .prod = 5000, .aliq = 0}}},
         {R({"50", C, IE, "20240211", "RJ", "55", "1  ", "001011", "6102", "P", "0000000005000", Z(13), Z(13), Z(13),
             "0000000005000", "0000", "N"}),
          R({"50", C, IE, "20240211", "RJ", "55", "1  ", "001011", "6206", "P", "0000000010000", Z(13), Z(13), Z(13),
             "0000000010000", "0000", "N"})},
         {},
         {},
         {R({"54", C, "55", "1  ", "001011", "6102", "000", "002", X("C3", 14), "00000001000", "000000005000", Z(12),
             Z(12), Z(12), Z(12), "0000"})}},
        {"denegada com IPI: 2 no 50 e no 51, sem 54",
         {.numnf = "1012",
          .emissao = dia(12),
          .situacao = "3",
          .total = 10100,
          .bc = 10000,
          .icms = 1800,
          .ipi = 100,
          .itens = {{.prod = 10000, .bc = 10000, .ipi = 100}}},
         {R({"50", C, IE, "20240212", "SP", "55", "1  ", "001012", "5102", "P", "0000000010100", "0000000010000",
             "0000000001800", Z(13), "0000000000100", "1800", "2"})},
         {R({"51", C, IE, "20240212", "SP", "1  ", "001012", "5102", "0000000010100", "0000000000100", Z(13), Z(13),
             X("", 20), "2"})},
         {},
         {}},
        {"vários CFOPs e alíquotas: por alíquota e CFOP",
         {.numnf = "1013",
          .emissao = dia(13),
          .total = 18000,
          .bc = 18000,
          .icms = 3000,
          .itens = {{.num = 1, .produto = "C3", .prod = 10000, .bc = 10000},
                    {.num = 2, .cfop = "5405", .produto = "C3", .prod = 5000, .bc = 5000, .aliq = 1200},
                    {.num = 3, .cfop = "5405", .produto = "C3", .prod = 3000, .bc = 3000}}},
         {R({"50", C, IE, "20240213", "SP", "55", "1  ", "001013", "5405", "P", "0000000005000", "0000000005000",
             "0000000000600", Z(13), Z(13), "1200", "N"}),
          R({"50", C, IE, "20240213", "SP", "55", "1  ", "001013", "5102", "P", "0000000010000", "0000000010000",
             "0000000001800", Z(13), Z(13), "1800", "N"}),
          R({"50", C, IE, "20240213", "SP", "55", "1  ", "001013", "5405", "P", "0000000003000", "0000000003000",
             "0000000000540", Z(13), Z(13), "1800", "N"})},
         {},
         {},
         {R({"54", C, "55", "1  ", "001013", "5102", "000", "001", X("C3", 14), "00000001000", "000000010000", Z(12),
             "000000010000", Z(12), Z(12), "1800"}),
          R({"54", C, "55", "1  ", "001013", "5405", "000", "002", X("C3", 14), "00000001000", "000000005000", Z(12),
             "000000005000", Z(12), Z(12), "1200"}),
          R({"54", C, "55", "1  ", "001013", "5405", "000", "003", X("C3", 14), "00000001000", "000000003000", Z(12),
             "000000003000", Z(12), Z(12), "1800"})}},

    };
    return casos;
}

} // namespace

// Inserts every case and one note of January, generates registers 50, 51, 53, 54 and 75 for the
// month, and compares each register whole with the expected records.
TEST(NotasSintegra, RegistrosDoMesCalculadosAMao) {

    const QList<Caso>& casos = casosDoMes();
    TempDatabase banco;
    ASSERT_TRUE(banco.ok());
    // Collects every dialog the generation opens, so the test can require that none appeared.
    ScriptedDialogs dialogs;
    // The products go in first, before any note refers to them.
    ASSERT_EQ(insereProdutos(banco), QString());
    // Stored in reverse, so that the order of the records comes from the registers' rules.
    for (qsizetype i = casos.size() - 1; i >= 0; --i)
        ASSERT_EQ(insereNota(banco, casos[i].nota), QString()) << casos[i].caso;
    // A note of another month reaches no register.
    ASSERT_EQ(insereNota(banco, {.numnf = "999", .emissao = QDate(2024, 1, 31), .total = 100, .ipi = 100},
                         QStringLiteral("012024")),
              QString());

    // Produces the records of each listed register keyed by register number. A "falhou" entry in
    // the result marks a failure and must be absent.
    auto r = GeraRegistros(banco, {"50", "51", "53", "54", "75"});
    // On failure the dialog texts are printed joined by '|'.
    EXPECT_TRUE(dialogs.events.isEmpty()) << qPrintable(dialogs.texts().join(QLatin1Char('|')));
    EXPECT_EQ(r.count(QStringLiteral("falhou")), 0u);

    // Each register lists the notes in its own order; per note the records are the case's. The cases
    // go by issue date, which 50, 51 and 53 follow by the date of each record (the entry date of an
    // entry), records of one date in the order of their notes.
    QStringList r50, r51, r53, r54;
    // Case order is already the order of 54, because note numbers ascend with the table.
    for (const Caso& k : casos) {
        r50 << k.r50;
        r51 << k.r51;
        r53 << k.r53;
        r54 << k.r54;
    }
    // Characters 30 to 37 hold the date: 2 for the type, 14 for the CNPJ and 14 for the IE come
    // first. The stable sort moves 1005 (entry 20240207) after 1006 (20240206), while keeping it
    // ahead of 1007, which has the same date.
    for (QStringList* l : {&r50, &r51, &r53})
        std::stable_sort(l->begin(), l->end(),
                         [](const QString& a, const QString& b) { return a.mid(30, 8) < b.mid(30, 8); });
    EXPECT_EQ(r[QStringLiteral("50")], r50);
    EXPECT_EQ(r[QStringLiteral("51")], r51);
    EXPECT_EQ(r[QStringLiteral("53")], r53);
    EXPECT_EQ(r[QStringLiteral("54")], r54);

    // Products of register 54 once each, in the order of the bytes of the code field (B2 and C3
    // before b10); Z9 is used only by items left out of 54.
    const QString fim = Z(27);
    EXPECT_EQ(
        r[QStringLiteral("75")],
        (QStringList{R({"75", "20240201", "20240229", X("B2", 14), "96091000", X("LAPIS PRETO", 53), X("CX", 6), fim}),
                     R({"75", "20240201", "20240229", X("C3", 14), Z(8), X("CANETA AZUL", 53), X("UN", 6), fim}),
                     R({"75", "20240201", "20240229", X("b10", 14), "00004820", X("CADERNO 10 MATERIAS", 53),
                        X("UN", 6), fim})}));
}

namespace {

// Informant of the workspace. Its CNPJ and IE also name the file the CLI writes.
const QString kCnpj = QStringLiteral("11222333000181");
const QString kIe = QStringLiteral("110042490114");

// One TBID row for the informant with a fixed address. Its name and municipality carry accented
// letters.
QString insereInformante(TempDatabase& banco) {
    return banco.exec(
        QStringLiteral(
            "INSERT INTO TBID (CNPJ, IE, RAZSOCIAL, LOGRADOURO, NUMERO, COMPLETO, BAIRRO, MUNICIPIO, UF, FAX, "
            "CEP, CONTATO, FONE, CONTIPI) VALUES (:CNPJ, :IE, :RAZ, 'RUA DAS FLORES', '123', '', 'CENTRO', "
            ":MUN, 'SP', '', '01001000', 'MARIA', '1133335555', 'N')"),
        {{":CNPJ", kCnpj},
         {":IE", kIe},
         {":RAZ", QStringLiteral("PAPELARIA SÃO JOÃO LTDA")},
         {":MUN", QStringLiteral("SÃO PAULO")}});
}

// Finds a case note by number. A missing number adds a non-fatal failure and returns a static
// default note with null dates, so the caller can go on.
const NotaT& notaDoMes(const QString& numnf) {
    for (const Caso& k : casosDoMes())
        if (k.nota.numnf == numnf)
            return k.nota;
    static const NotaT nenhuma;
    ADD_FAILURE() << "no case " << qPrintable(numnf);
    return nenhuma;
}

// The generation run on the open database, with the informant of the workspace set.
struct Geracao {
    // Stores the informant and sets the global CNPJ and IE that the generation reads. The
    // parameters name the period and use the database's own folder as the output folder.
    Geracao() {
        EXPECT_TRUE(banco.ok());
        EXPECT_EQ(insereInformante(banco), QString());
        GlobalState().CNPJ = kCnpj;
        GlobalState().IE = kIe;
        parametros = {QStringLiteral("02/2024"), 3, 1, banco.dirPath()};
    }
    // Clears the global informant so the next test starts without it.
    ~Geracao() {
        GlobalState().CNPJ.clear();
        GlobalState().IE.clear();
    }
    // The .txt files in the output folder; empty means no file was written.
    QStringList arquivosTxt() const { return QDir(banco.dirPath()).entryList({QStringLiteral("*.txt")}, QDir::Files); }

    // Declared before the dialogs and parameters, so the database exists whenever the constructor
    // body runs.
    TempDatabase banco;
    ScriptedDialogs dialogs;
    TParametrosGeracao parametros;
};

} // namespace

// Three notes, one valid and two with invalid situations (empty and "9"). Generation must stop
// before writing anything and show a single error that lists both bad notes in number order, with
// lines separated by '\r'.
TEST(NotasSintegra, NotaSemSituacaoValidaParaAntesDeGravar) {
    Geracao g;
    ASSERT_EQ(insereProdutos(g.banco), QString());
    NotaT boa = notaDoMes(QStringLiteral("1001"));
    NotaT semSituacao = boa;
    semSituacao.numnf = QStringLiteral("1002");
    semSituacao.situacao = QString();
    NotaT outra = boa;
    outra.numnf = QStringLiteral("1003");
    outra.situacao = QStringLiteral("9");
    for (const NotaT& n : {boa, semSituacao, outra})
        ASSERT_EQ(insereNota(g.banco, n), QString());

    // Generation reads the same open connection the notes were inserted through.
    TClaGeraArquivo geracao(g.banco.db());
    EXPECT_FALSE(GeraEMostra(geracao, g.parametros));
    EXPECT_TRUE(g.arquivosTxt().isEmpty());
    // Exactly one dialog, so the two bad notes are reported together rather than one dialog each.
    ASSERT_EQ(g.dialogs.events.size(), 1) << qPrintable(g.dialogs.texts().join(QLatin1Char('|')));
    EXPECT_EQ(g.dialogs.events[0].kind, DialogKind::Error);
    EXPECT_EQ(g.dialogs.events[0].text,
              QStringLiteral("Nota fiscal sem situação válida (1 - normal, 2 - cancelada, 3 - denegada ou 4 - "
                             "inutilizada):\rnúmero 1002, modelo 55, série 1, emissão 01/02/2024\rnúmero 1003, modelo "
                             "55, série 1, emissão 01/02/2024\rCorrija a situação da nota. O arquivo não foi gerado."));
}

// Only B2 is registered. The items use x1, B2, b2 and A0, and the error must name only A0 and x1,
// in that order, with no file written.
TEST(NotasSintegra, ProdutoSemCadastroParaAntesDeGravar) {
    Geracao g;
    ASSERT_EQ(insereProduto(g.banco, "B2", "LAPIS PRETO", "CX", ""), QString());
    NotaT n = notaDoMes(QStringLiteral("1002")); // items b10 and B2
    n.itens[0].produto = QStringLiteral("x1");
    n.itens.append(ItemT{.num = 3, .produto = QStringLiteral("b2"), .prod = 100});
    n.itens.append(ItemT{.num = 4, .produto = QStringLiteral("A0"), .prod = 100});
    ASSERT_EQ(insereNota(g.banco, n), QString());

    TClaGeraArquivo geracao(g.banco.db());
    EXPECT_FALSE(GeraEMostra(geracao, g.parametros));
    EXPECT_TRUE(g.arquivosTxt().isEmpty());
    // Asserted first, because calling last() on an empty list would be undefined.
    ASSERT_FALSE(g.dialogs.events.isEmpty());
    EXPECT_EQ(g.dialogs.events.last().kind, DialogKind::Error);
    // B2 is registered; b2 is the same product for the file, so only its first spelling counts.
    EXPECT_EQ(g.dialogs.lastText(), QStringLiteral("Produto sem cadastro na tabela de produtos: A0, x1.\rCadastre o "
                                                   "produto. O arquivo não foi gerado."));
}

// A writer for 50 that adds a stray 54 record must make the register 90 check fail before the file
// is saved. The same month with the normal writers must then be written.
TEST(NotasSintegra, TotaisDo90ConferidosAntesDeGravar) {
    Geracao g;
    ASSERT_EQ(insereProdutos(g.banco), QString());
    ASSERT_EQ(insereNota(g.banco, notaDoMes(QStringLiteral("1001"))), QString());
    // A writer that appends a record of another type: the driver counts it under its own type.
    class Desviado : public TClaGeradorRegistro {
    public:
        // Delegates to the real 50 writer and returns its result, so the only fault left to detect
        // is the extra record. The expected text reports 2 for type 50 against 1 record of that
        // type in the file.
        bool Gera(TContextoSintegra& ctx) override {
            const bool ok = CriaGeradorRegistro(QStringLiteral("50"))->Gera(ctx);
            ctx.registros << QStringLiteral("54").leftJustified(126, QLatin1Char('0'));
            return ok;
        }
    };
    TClaGeraArquivo geracao(g.banco.db());
    // The factory swaps in Desviado for register 50 only; every other register gets its normal
    // writer from CriaGeradorRegistro.
    geracao.SetFabrica([](const QString& r) -> std::unique_ptr<TClaGeradorRegistro> {
        if (r == QLatin1String("50"))
            return std::make_unique<Desviado>();
        return CriaGeradorRegistro(r);
    });
    EXPECT_FALSE(GeraEMostra(geracao, g.parametros));
    EXPECT_TRUE(g.arquivosTxt().isEmpty());
    EXPECT_EQ(g.dialogs.lastText(), QStringLiteral("Os totais do registro 90 não conferem com o arquivo: tipo 50 "
                                                   "informado 2, registros no arquivo 1.\rO arquivo não foi gravado."));

    // The same month with its own writers is written.
    g.dialogs.clear();
    // A new generator without the factory, on the same data, so any failure here could not come
    // from the stray record.
    TClaGeraArquivo normal(g.banco.db());
    EXPECT_TRUE(GeraEMostra(normal, g.parametros)) << qPrintable(g.dialogs.texts().join(QLatin1Char('|')));
}

// Register 54 goes by CNPJ, series, number and item while 50 goes by date: the records of each note
// are read back in the other order, notes of one number in date order. The product code kept for a
// code spelt two ways is the first of the notes' pass (by number), register 75 goes by the bytes
// the codes have in the file, and a folded record is named by its line in the file.
TEST(NotasSintegra, Registro54PorNumeroComDatasForaDeOrdem) {
    Geracao g;
    // Ő1 has a non-ASCII letter; the checks below expect it written as O1 in both 54 and 75.
    for (const char* p : {"AB", "B2", "Ő1"})
        ASSERT_EQ(insereProduto(g.banco, QString::fromUtf8(p), QStringLiteral("PRODUTO"), "UN", "1"), QString());
    // Number 3001 appears twice, on days 5 and 9. 3003 has the earliest date and the lower-case
    // spelling ab of AB.
    const struct {
        const char* numero;
        int dia;
        const char* produto;
    } notas[] = {{"3003", 1, "ab"}, {"3002", 3, "B2"}, {"3001", 5, "AB"}, {"3001", 9, "Ő1"}};
    for (const auto& n : notas)
        ASSERT_EQ(insereNota(g.banco, {.numnf = n.numero,
                                       .emissao = dia(n.dia),
                                       .total = 100,
                                       .itens = {{.produto = QString::fromUtf8(n.produto), .prod = 100}}}),
                  QString());

    TClaGeraArquivo geracao(g.banco.db());
    ASSERT_TRUE(GeraEMostra(geracao, g.parametros)) << qPrintable(g.dialogs.texts().join(QLatin1Char('|')));
    const QStringList r = geracao.Registros();
    // Every record of the file, all types included.
    ASSERT_EQ(r.size(), 15);
    QStringList datas50, numeros54, produtos54, produtos75;
    // Slices fixed fields. The 50 date is at 30 (8 characters) and its number at 45: 30 + 8 date +
    // 2 UF + 2 model + 3 series. The 54 number is at 21 and its product at 37, after 6 number, 4
    // CFOP, 3 CST and 3 item. The 75 code is at 18, after 2 type and two 8-digit dates.
    for (const QString& registro : r) {
        if (registro.startsWith(QLatin1String("50")))
            datas50 << registro.mid(30, 8) + QLatin1Char('/') + registro.mid(45, 6);
        if (registro.startsWith(QLatin1String("54"))) {
            numeros54 << registro.mid(21, 6);
            produtos54 << registro.mid(37, 14).trimmed();
        }
        if (registro.startsWith(QLatin1String("75")))
            produtos75 << registro.mid(18, 14).trimmed();
    }
    // By date even though that puts the highest number first.
    EXPECT_EQ(datas50, (QStringList{"20240201/003003", "20240203/003002", "20240205/003001", "20240209/003001"}));
    // By number; the two 3001 notes stay in date order.
    EXPECT_EQ(numeros54, (QStringList{"003001", "003001", "003002", "003003"}));
    // ab is kept as written in its own 54 record; AB and O1 of note 3001 come first.
    EXPECT_EQ(produtos54, (QStringList{"AB", "O1", "B2", "ab"}));
    // Once per product and in byte order; ab does not appear separately, because AB, met first in
    // the pass by number, is the code kept.
    EXPECT_EQ(produtos75, (QStringList{"AB", "B2", "O1"}));
    EXPECT_TRUE(r.at(7).startsWith(QLatin1String("54")));
    EXPECT_EQ(geracao.RegistrosDobrados(),
              (QList<TRegistroDobrado>{{8, QStringLiteral("54")}, {13, QStringLiteral("75")}}));
}

// Runs the command-line tool as a separate process on a database file and compares the file it
// writes byte for byte with a reference file.
TEST(NotasSintegra, ZepCliGeraOMesIgualAoArquivoDeReferencia) {
    TempDatabase banco;
    ASSERT_TRUE(banco.ok());
    ASSERT_EQ(insereInformante(banco), QString());
    ASSERT_EQ(insereProdutos(banco), QString());
    for (const char* numero : {"1001", "1005", "1007", "1008"})
        ASSERT_EQ(insereNota(banco, notaDoMes(QLatin1String(numero))), QString());
    // Closed here before the separate process opens the same database file.
    banco.desconecta();
    // Output folder inside the temporary database's folder, created before the tool runs.
    const QString pasta = banco.path(QStringLiteral("saida"));
    ASSERT_TRUE(QDir().mkpath(pasta));

    QProcess p;
    // ZEP_CLI_PATH is the tool's executable; it is given the database file, the period and the
    // output folder.
    p.start(QStringLiteral(ZEP_CLI_PATH),
            {QStringLiteral("gerar"), QStringLiteral("--banco"), banco.filePath(), QStringLiteral("--periodo"),
             QStringLiteral("02/2024"), QStringLiteral("--pasta"), pasta});
    // Waits up to 120000 ms, two minutes.
    ASSERT_TRUE(p.waitForFinished(120000));
    const QString err = QString::fromUtf8(p.readAllStandardError());
    // Standard output split into lines, the first of which must be the written file's path.
    const QStringList out = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
    // The informant's CNPJ and IE, then the first and last day of the period.
    const QString nome = pasta + QStringLiteral("/11222333000181_110042490114_20240201_20240229.txt");
    // Written, with the one problem of its data (an entry from MG under a CFOP of the state) listed
    // with its note: exit 3.
    ASSERT_EQ(p.exitCode(), 3) << qPrintable(err) << qPrintable(out.join(QLatin1Char('\n')));
    EXPECT_FALSE(err.contains(QStringLiteral("88SM"))) << qPrintable(err);
    EXPECT_TRUE(err.contains(QStringLiteral("encontrou 1 problema(s) nos dados dos documentos"))) << qPrintable(err);
    EXPECT_EQ(out.value(0), nome);
    // Columns 52 to 55 are the CFOP of register 50, since 2 + 14 + 14 + 8 + 2 + 2 + 3 + 6 = 51
    // characters come before it.
    EXPECT_TRUE(out.contains(
        QStringLiteral("Linha 4, registro 50, campo CFOP (52-55): aviso: CFOP 1102 incoerente com a UF MG")));
    // The document is dated 07/02/2024, the entry date of note 1005, not its issue date on the
    // 5th.
    EXPECT_TRUE(out.contains(QStringLiteral("    Documento: Nota fiscal modelo 55, série 1, nº 001005, de 07/02/2024, "
                                            "participante CNPJ/CPF 99888777000100, IE ISENTO, UF MG, CFOP 1102")));
    EXPECT_TRUE(out.contains(QStringLiteral("1 problema(s): 0 erro(s), 1 aviso(s).")));
    QFile gerado(nome);
    QFile esperado(FixturePath(QStringLiteral("sintegra/mes_notas_022024.txt")));
    ASSERT_TRUE(gerado.open(QIODevice::ReadOnly));
    ASSERT_TRUE(esperado.open(QIODevice::ReadOnly));
    // Byte-for-byte comparison with the reference file, so any change of field, order, padding or
    // line ending fails.
    EXPECT_EQ(gerado.readAll(), esperado.readAll());
}
