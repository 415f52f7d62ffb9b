// Registers 61 and 61R from consumer notes and NFC-e stored in a real taxpayer database. The
// expected records are worked out by hand and compared whole.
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
#include <QFile>
#include <gtest/gtest.h>
#include <map>

namespace {

struct Item61T {
    QString produto = QStringLiteral("P1");
    qint64 qtd = 100; // hundredths, as stored
    qint64 prod = 0, bc = 0, isenta = 0, outras = 0;
    qint64 aliq = 1800; // hundredths of a percent
};

struct Nota61T {
    QString numnf{};
    int dia = 1;
    QString modelo = QStringLiteral("02");
    QString serie = QStringLiteral("D");
    QString subserie{}; // stored as NULL, as rows written by older versions may be
    QString mesano = QStringLiteral("022024");
    qint64 total = 0, bc = 0, icms = 0, isento = 0, outras = 0;
};

QDate dia(int d) {
    return QDate(2024, 2, d);
}

QString insereNota61(TempDatabase& banco, const Nota61T& n) {
    return banco.exec(
        QStringLiteral("INSERT INTO TBNF61 (ID, MODELO, SERIE, SUBSERIE, NUMNF, UF, DTEMISSAO, MESANOAPU, VLRBC, "
                       "VLRICMS, VLRISENTO, VLROUTRAS, VLRTOTAL) VALUES (0, :MOD, :SER, :SUB, :NUM, 'SP', :EMI, :MES, "
                       ":BC, :ICMS, :ISE, :OUT, :TOT)"),
        {{":MOD", n.modelo},
         {":SER", n.serie},
         {":SUB", n.subserie},
         {":NUM", n.numnf},
         {":EMI", dia(n.dia)},
         {":MES", n.mesano},
         {":BC", ParamCentavos(n.bc)},
         {":ICMS", ParamCentavos(n.icms)},
         {":ISE", ParamCentavos(n.isento)},
         {":OUT", ParamCentavos(n.outras)},
         {":TOT", ParamCentavos(n.total)}});
}

// Items are stored in the order of the calls, so their ids ascend with it.
QString insereItem61(TempDatabase& banco, const Nota61T& n, int numItem, const Item61T& it) {
    return banco.exec(
        QStringLiteral("INSERT INTO TBITNF61 (ID, MODELO, SERIE, SUBSERIE, NUMNF, UF, DTEMISSAO, NUMITEM, PRODUTO, "
                       "QTD, VLRPROD, ALIQICMS, VLRBC, VLRDESC, VLRISENTA, VLROUTRAS, VLRNTRIB, MESANOAPU) VALUES "
                       "(0, :MOD, :SER, :SUB, :NUM, 'SP', :EMI, :ITEM, :PROD, :QTD, :VPROD, :ALIQ, :BC, 0, :ISE, "
                       ":OUT, 0, :MES)"),
        {{":MOD", n.modelo},
         {":SER", n.serie},
         {":SUB", n.subserie},
         {":NUM", n.numnf},
         {":EMI", dia(n.dia)},
         {":ITEM", numItem},
         {":PROD", it.produto},
         {":QTD", ParamCentavos(it.qtd)},
         {":VPROD", ParamCentavos(it.prod)},
         {":ALIQ", ParamCentavos(it.aliq)},
         {":BC", ParamCentavos(it.bc)},
         {":ISE", ParamCentavos(it.isenta)},
         {":OUT", ParamCentavos(it.outras)},
         {":MES", n.mesano}});
}

struct ItemNfceT {
    QString produto;
    QString cfop = QStringLiteral("5102");
    qint64 qtd = 100, prod = 0, bc = 0, aliq = 1800;
};

// An imported NFC-e (model 65) of an unidentified consumer with its items.
QString insereNfce(TempDatabase& banco, const QString& numnf, int d, const QString& situacao,
                   const QList<ItemNfceT>& itens, const QString& mesano = QStringLiteral("022024")) {
    QString erro = banco.exec(
        QStringLiteral("INSERT INTO TBNF (ID, CNPJ, NUMNF, MODELO, SERIE, DTEMISSAO, DTSAIENT, IE, UF, CFOP, "
                       "VLRTOTAL, SITUACAO, MESANOAPU, TIPOEMISSAO, TIPO) VALUES (0, '', :NUM, '65', '1', :EMI, :EMI2, "
                       "'', 'SP', '5102', 0, :SIT, :MES, 'P', 'NFE')"),
        {{":NUM", numnf}, {":EMI", dia(d)}, {":EMI2", dia(d)}, {":SIT", situacao}, {":MES", mesano}});
    int num = 0;
    for (const ItemNfceT& it : itens) {
        if (!erro.isEmpty())
            break;
        erro = banco.exec(
            QStringLiteral("INSERT INTO TBITNF (ID, CNPJ, IE, UF, NUMNF, MODELO, SERIE, DTEMISSAO, NUMITEM, PRODUTO, "
                           "CFOP, CST, QTD, VLRPROD, ALIQICMS, VLRBC) VALUES (0, '', '', 'SP', :NUM, '65', '1', :EMI, "
                           ":ITEM, :PROD, :CFOP, '000', :QTD, :VPROD, :ALIQ, :BC)"),
            {{":NUM", numnf},
             {":EMI", dia(d).startOfDay()},
             {":ITEM", ++num},
             {":PROD", it.produto},
             {":CFOP", it.cfop},
             {":QTD", ParamCentavos(it.qtd)},
             {":VPROD", ParamCentavos(it.prod)},
             {":ALIQ", ParamCentavos(it.aliq)},
             {":BC", ParamCentavos(it.bc)}});
    }
    return erro;
}

QString insereProduto(TempDatabase& banco, const QString& codigo, const QString& descricao) {
    return banco.exec(
        QStringLiteral("INSERT INTO TBPR (PRODUTO, DESCRICAO, UNIDADE, NCM) VALUES (:P, :D, 'UN', '96091000')"),
        {{":P", codigo}, {":D", descricao}});
}

// A record from its fields, in order.
QString R(std::initializer_list<QString> campos) {
    QString r;
    for (const QString& c : campos)
        r += c;
    if (r.size() != 126)
        ADD_FAILURE() << "expected record of " << r.size() << " characters: " << qPrintable(r);
    return r;
}

QString B(int w) {
    return QString(w, QLatin1Char(' '));
}

QString Z(int w) {
    return QString(w, QLatin1Char('0'));
}

// Fields 31-57 of a record 61: date, model 02, series D, no subseries, first and last numbers.
QString chave61(int d, const QString& ini, const QString& fim) {
    return QStringLiteral("61") + B(28) + dia(d).toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("02D    ") +
           ini + fim;
}

} // namespace

// One day of notes 101-103: every record carries the day's first and last numbers (note 105 of that
// day, stored under another period, counts among them, as every note of the day does); a note with
// one rate keeps its header values, the one without items takes the rate of the day's item stored
// first (note 102's, stored before note 101's), a day without items 18.00. A note at 7 % and
// 18 % gives one record per rate from its items. Numbers of unequal width go in text order.
TEST(ConsumidorSintegra, Registro61PorNotaDiaEAliquota) {
    TempDatabase banco;
    ASSERT_TRUE(banco.ok());
    ScriptedDialogs dialogs;
    const Nota61T n101{.numnf = "000101", .dia = 5, .total = 10000, .bc = 10000, .icms = 1200};
    const Nota61T n102{.numnf = "000102", .dia = 5, .total = 5000, .bc = 5000, .icms = 350};
    const Nota61T n103{.numnf = "000103", .dia = 5, .total = 2000, .bc = 2000, .icms = 140};
    const Nota61T n104{.numnf = "000104", .dia = 6, .total = 3000, .outras = 3000};
    const Nota61T n200{.numnf = "000200", .dia = 7, .total = 35050, .bc = 35050, .icms = 5209};
    const Nota61T n99{.numnf = "99", .dia = 8, .total = 100, .isento = 100};
    const Nota61T n100{.numnf = "100", .dia = 8, .total = 100, .isento = 100};
    const Nota61T outroMes{.numnf = "000105", .dia = 5, .mesano = "032024", .total = 100};
    // Stored out of number order: the records come in number order all the same.
    for (const Nota61T& n : {n200, n103, n102, n101, n104, n99, n100, outroMes})
        ASSERT_EQ(insereNota61(banco, n), QString());
    ASSERT_EQ(insereItem61(banco, n102, 1, {.prod = 5000, .bc = 5000, .aliq = 700}), QString());
    ASSERT_EQ(insereItem61(banco, n101, 1, {.prod = 10000, .bc = 10000, .aliq = 1200}), QString());
    ASSERT_EQ(insereItem61(banco, n200, 1, {.prod = 10000, .bc = 10000, .isenta = 150, .aliq = 700}), QString());
    ASSERT_EQ(insereItem61(banco, n200, 2, {.prod = 25050, .bc = 25050, .outras = 220}), QString());
    ASSERT_EQ(insereItem61(banco, n200, 3, {.prod = 0, .bc = 0, .isenta = 30, .aliq = 700}), QString());

    auto r = GeraRegistros(banco, {"61"});
    EXPECT_TRUE(dialogs.events.isEmpty()) << qPrintable(dialogs.texts().join(QLatin1Char('|')));
    EXPECT_EQ(
        r[QStringLiteral("61")].join(QLatin1Char('\n')).toStdString(),
        (QStringList{
             R({chave61(5, "000101", "000105"), "0000000010000", "0000000010000", "000000001200", Z(13), Z(13), "1200",
                " "}),
             R({chave61(5, "000101", "000105"), "0000000005000", "0000000005000", "000000000350", Z(13), Z(13), "0700",
                " "}),
             R({chave61(5, "000101", "000105"), "0000000002000", "0000000002000", "000000000140", Z(13), Z(13), "0700",
                " "}),
             R({chave61(6, "000104", "000104"), "0000000003000", Z(13), Z(12), Z(13), "0000000003000", "1800", " "}),
             // 100,00 x 7 % = 7,00; 250,50 x 18 % = 45,09
             R({chave61(7, "000200", "000200"), "0000000010000", "0000000010000", "000000000700", "0000000000180",
                Z(13), "0700", " "}),
             R({chave61(7, "000200", "000200"), "0000000025050", "0000000025050", "000000004509", Z(13),
                "0000000000220", "1800", " "}),
             R({chave61(8, "000100", "000099"), "0000000000100", Z(13), Z(12), "0000000000100", Z(13), "1800", " "}),
             R({chave61(8, "000100", "000099"), "0000000000100", Z(13), Z(12), "0000000000100", Z(13), "1800", " "}),
         })
            .join(QLatin1Char('\n'))
            .toStdString());
}

// The ICMS of a rate is rounded once on the exact sum of its items, half away from zero.
TEST(ConsumidorSintegra, Registro61IcmsPorAliquotaArredondadoNaSoma) {
    TempDatabase banco;
    ASSERT_TRUE(banco.ok());
    ScriptedDialogs dialogs;
    const Nota61T n{.numnf = "000300", .dia = 9, .total = 250, .bc = 250};
    ASSERT_EQ(insereNota61(banco, n), QString());
    // 0,25 x 7 % = 0,0175 three times: 0,0525 gives 0,05, where rounding each item first would
    // give 0,06; 1,75 x 18 % = 0,315 gives 0,32.
    for (int i = 1; i <= 3; ++i)
        ASSERT_EQ(insereItem61(banco, n, i, {.prod = 25, .bc = 25, .aliq = 700}), QString());
    ASSERT_EQ(insereItem61(banco, n, 4, {.prod = 175, .bc = 175, .aliq = 1800}), QString());
    auto r = GeraRegistros(banco, {"61"});
    const QStringList& r61 = r[QStringLiteral("61")];
    ASSERT_EQ(r61.size(), 2) << r61.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(r61[0].mid(57, 13 + 13 + 12), QStringLiteral("0000000000075") + "0000000000075" + "000000000005");
    EXPECT_EQ(r61[1].mid(57, 13 + 13 + 12), QStringLiteral("0000000000175") + "0000000000175" + "000000000032");
}

// Consumer-note items by their own period and NFC-e items by their note's, summed per product
// and rate; CFOP 5206/6206 left out of the NFC-e, no situation left out. Register 75 then lists
// every product of 61R.
TEST(ConsumidorSintegra, Registro61RUneConsumidorENfce) {
    TempDatabase banco;
    ASSERT_TRUE(banco.ok());
    ScriptedDialogs dialogs;
    for (const char* p : {"P1", "P2", "Q3", "X9"})
        ASSERT_EQ(insereProduto(banco, QLatin1String(p), QStringLiteral("PRODUTO ") + QLatin1String(p)), QString());
    const Nota61T n1{.numnf = "000001", .dia = 3};
    const Nota61T n2{.numnf = "000002", .dia = 4};
    const Nota61T janeiro{.numnf = "000003", .dia = 4, .mesano = "012024"};
    for (const Nota61T& n : {n1, n2, janeiro})
        ASSERT_EQ(insereNota61(banco, n), QString());
    ASSERT_EQ(insereItem61(banco, n1, 1, {.qtd = 150, .prod = 1500, .bc = 1500}), QString());
    ASSERT_EQ(insereItem61(banco, n2, 1, {.qtd = 100, .prod = 1000, .bc = 1000}), QString());
    ASSERT_EQ(insereItem61(banco, n2, 2, {.produto = "Q3", .qtd = 300, .prod = 900, .aliq = 0}), QString());
    ASSERT_EQ(insereItem61(banco, janeiro, 1, {.produto = "X9", .qtd = 100, .prod = 100}), QString());
    ASSERT_EQ(insereNfce(banco, "000000010", 3, "1",
                         {{.produto = "P1", .qtd = 250, .prod = 2500, .bc = 2500},
                          {.produto = "P1", .qtd = 100, .prod = 700, .bc = 700, .aliq = 700},
                          {.produto = "X9", .cfop = "5206", .qtd = 100, .prod = 100}}),
              QString());
    ASSERT_EQ(insereNfce(banco, "000000011", 4, "2", {{.produto = "P2", .qtd = 1, .prod = 99, .bc = 99}}), QString());
    ASSERT_EQ(insereNfce(banco, "000000012", 28, "1", {{.produto = "X9", .prod = 100}}, QStringLiteral("032024")),
              QString());

    auto r = GeraRegistros(banco, {"61R", "75"});
    EXPECT_TRUE(dialogs.events.isEmpty()) << qPrintable(dialogs.texts().join(QLatin1Char('|')));
    EXPECT_EQ(r[QStringLiteral("61R")].join(QLatin1Char('\n')).toStdString(),
              (QStringList{
                   R({"61R", "022024", "P1            ", "0000000001000", "0000000000000700", "0000000000000700",
                      "0700", B(54)}),
                   R({"61R", "022024", "P1            ", "0000000005000", "0000000000005000", "0000000000005000",
                      "1800", B(54)}),
                   R({"61R", "022024", "P2            ", "0000000000010", "0000000000000099", "0000000000000099",
                      "1800", B(54)}),
                   R({"61R", "022024", "Q3            ", "0000000003000", "0000000000000900", Z(16), "0000", B(54)}),
               })
                  .join(QLatin1Char('\n'))
                  .toStdString());
    const QStringList& r75 = r[QStringLiteral("75")];
    ASSERT_EQ(r75.size(), 3);
    EXPECT_EQ(r75[0].mid(18, 14), QStringLiteral("P1            "));
    EXPECT_EQ(r75[1].mid(18, 14), QStringLiteral("P2            "));
    EXPECT_EQ(r75[2].mid(18, 14), QStringLiteral("Q3            "));
}

// Items typed before the item screen had a base box were stored with base 0 whatever their rate,
// and their note's header with the ICMS but no base: a taxed one counts its value as its base, in
// 61 (one rate or several) and in 61R, so no record shows ICMS over a base of 0. An untaxed item
// keeps its base of 0.
TEST(ConsumidorSintegra, ItemGuardadoSemBaseContaOValor) {
    TempDatabase banco;
    ASSERT_TRUE(banco.ok());
    ScriptedDialogs dialogs;
    for (const char* p : {"P1", "P2"})
        ASSERT_EQ(insereProduto(banco, QLatin1String(p), QStringLiteral("PRODUTO ") + QLatin1String(p)), QString());
    const Nota61T umaAliq{.numnf = "000001", .dia = 5, .total = 10000, .icms = 1800};
    const Nota61T duas{.numnf = "000002", .dia = 6, .total = 30000, .icms = 4300};
    const Nota61T isenta{.numnf = "000003", .dia = 7, .total = 500, .isento = 500};
    for (const Nota61T& n : {umaAliq, duas, isenta})
        ASSERT_EQ(insereNota61(banco, n), QString());
    ASSERT_EQ(insereItem61(banco, umaAliq, 1, {.prod = 10000}), QString());
    ASSERT_EQ(insereItem61(banco, duas, 1, {.prod = 10000, .aliq = 700}), QString());
    ASSERT_EQ(insereItem61(banco, duas, 2, {.produto = "P2", .prod = 20000}), QString());
    ASSERT_EQ(insereItem61(banco, isenta, 1, {.produto = "P2", .prod = 500, .isenta = 500, .aliq = 0}), QString());

    auto r = GeraRegistros(banco, {"61", "61R"});
    EXPECT_TRUE(dialogs.events.isEmpty()) << qPrintable(dialogs.texts().join(QLatin1Char('|')));
    EXPECT_EQ(
        r[QStringLiteral("61")].join(QLatin1Char('\n')).toStdString(),
        (QStringList{
             R({chave61(5, "000001", "000001"), "0000000010000", "0000000010000", "000000001800", Z(13), Z(13), "1800",
                " "}),
             R({chave61(6, "000002", "000002"), "0000000010000", "0000000010000", "000000000700", Z(13), Z(13), "0700",
                " "}),
             R({chave61(6, "000002", "000002"), "0000000020000", "0000000020000", "000000003600", Z(13), Z(13), "1800",
                " "}),
             R({chave61(7, "000003", "000003"), "0000000000500", Z(13), Z(12), "0000000000500", Z(13), "0000", " "}),
         })
            .join(QLatin1Char('\n'))
            .toStdString());
    EXPECT_EQ(r[QStringLiteral("61R")].join(QLatin1Char('\n')).toStdString(),
              (QStringList{
                   R({"61R", "022024", "P1            ", "0000000001000", "0000000000010000", "0000000000010000",
                      "0700", B(54)}),
                   R({"61R", "022024", "P1            ", "0000000001000", "0000000000010000", "0000000000010000",
                      "1800", B(54)}),
                   R({"61R", "022024", "P2            ", "0000000001000", "0000000000000500", Z(16), "0000", B(54)}),
                   R({"61R", "022024", "P2            ", "0000000001000", "0000000000020000", "0000000000020000",
                      "1800", B(54)}),
               })
                  .join(QLatin1Char('\n'))
                  .toStdString());
}

namespace {

const QString kCnpj = QStringLiteral("11222333000181");
const QString kIe = QStringLiteral("110042490114");

QString insereInformante(TempDatabase& banco) {
    return banco.exec(
        QStringLiteral(
            "INSERT INTO TBID (CNPJ, IE, RAZSOCIAL, LOGRADOURO, NUMERO, COMPLETO, BAIRRO, MUNICIPIO, UF, FAX, "
            "CEP, CONTATO, FONE, CONTIPI) VALUES (:CNPJ, :IE, 'PAPELARIA CENTRAL LTDA', 'RUA DAS FLORES', '123', '', "
            "'CENTRO', 'SAO PAULO', 'SP', '', '01001000', 'MARIA', '1133335555', 'N')"),
        {{":CNPJ", kCnpj}, {":IE", kIe}});
}

} // namespace

// A month of consumer notes alone goes through the whole run and the check of the finished file:
// 61 and 61R counted together under 61, exits present, no 88SMS.
TEST(ConsumidorSintegra, MesSoDeConsumidorPassaNaConferencia) {
    TempDatabase banco;
    ASSERT_TRUE(banco.ok());
    ScriptedDialogs dialogs;
    ASSERT_EQ(insereInformante(banco), QString());
    GlobalState().CNPJ = kCnpj;
    GlobalState().IE = kIe;
    ASSERT_EQ(insereProduto(banco, "P1", "LAPIS"), QString());
    const Nota61T n{.numnf = "000010", .dia = 12, .total = 1000, .bc = 1000, .icms = 180};
    ASSERT_EQ(insereNota61(banco, n), QString());
    ASSERT_EQ(insereItem61(banco, n, 1, {.prod = 1000, .bc = 1000}), QString());

    TClaGeraArquivo geracao(banco.db());
    const bool gerou = GeraEMostra(geracao, {QStringLiteral("02/2024"), 3, 1, banco.dirPath()});
    GlobalState().CNPJ.clear();
    GlobalState().IE.clear();
    ASSERT_TRUE(gerou) << qPrintable(dialogs.texts().join(QLatin1Char('|')));
    QFile f(geracao.NomeArquivo());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QStringList tipos;
    for (const QString& l : linhas)
        tipos << (l.startsWith(QLatin1String("61R")) ? l.left(3) : l.left(2));
    EXPECT_EQ(tipos, (QStringList{"10", "11", "61", "61R", "75", "88", "90"}));
    EXPECT_TRUE(linhas[5].startsWith(QLatin1String("88SME"))) << qPrintable(linhas[5]);
    EXPECT_TRUE(linhas[6].contains(QLatin1String("6100000002"))) << qPrintable(linhas[6]);
}
