// Registers 55, 70 and 74 from GNRE payments, transport documents and inventories stored in a
// real taxpayer database; expected records are written out field by field and compared whole.
#include "GeraRegistros.h"
#include "ScriptedDialogs.h"
#include "TempDatabase.h"
#include "TestSupport.h"
#include "common/GlobalState.h"
#include "db/ZepDinheiro.h"
#include "sintegra/TClaGeraArquivo.h"
#include "sintegra/TClaGeradorRegistro.h"
#include "sintegra/ZepGeraSint55.h"

#include <QBuffer>
#include <QDate>
#include <QDir>
#include <gtest/gtest.h>
#include <map>

namespace {

const QString kCnpj = QStringLiteral("11222333000181");
const QString kIe = QStringLiteral("110042490114");
const QString kParte = QStringLiteral("99888777000100");

QString R(std::initializer_list<QString> campos) {
    QString r;
    for (const QString& c : campos)
        r += c;
    if (r.size() != 126)
        ADD_FAILURE() << "expected record of " << r.size() << " characters: " << qPrintable(r);
    return r;
}

QString X(const QString& s, int w) {
    return s.leftJustified(w);
}

QString Z(int w) {
    return QString(w, QLatin1Char('0'));
}

struct Gnre {
    QString ie = kIe;
    QDate data = QDate(2024, 2, 10);
    QString ufFavo = QStringLiteral("SP");
    QString numero = QStringLiteral("A1B2");
    qint64 valor = 123456;
    QString mesano = QStringLiteral("022024");
};

QString insereGnre(TempDatabase& banco, const Gnre& g) {
    return banco.exec(
        QStringLiteral("INSERT INTO TBGNRE (ID, CNPJ, IE, DTGNRE, UFSUBS, UFFAVO, BANCO, AGENCIA, NUMERO, "
                       "VALOR, DTVENC, MESANO, CONVEN) VALUES (0, :CNPJ, :IE, :DT, 'SP', :UFF, '001', "
                       "'1234', :NUM, :VALOR, :VENC, :MES, 'PROTOCOLO 41/2008')"),
        {{":CNPJ", kCnpj},
         {":IE", g.ie},
         {":DT", g.data},
         {":UFF", g.ufFavo},
         {":NUM", g.numero},
         {":VALOR", ParamCentavos(g.valor)},
         {":VENC", QDate(2024, 2, 9)},
         {":MES", g.mesano}});
}

struct Ctrc {
    QString modelo = QStringLiteral("08");
    QString serie = QStringLiteral("U");
    QString subserie = QString();
    QString numero = QStringLiteral("000123");
    QString cfop = QStringLiteral("1353");
    QDate emissao = QDate(2024, 2, 5);
    QString ie = kIe;
    QString tipoFrete = QStringLiteral("1");
    QString situacao = QStringLiteral("1");
    QString mesano = QStringLiteral("022024");
};

QString insereCtrc(TempDatabase& banco, const Ctrc& c) {
    return banco.exec(
        QStringLiteral("INSERT INTO TBCTRC (ID, MESANO, MODELO, SERIE, SUBSERIE, NUMCTRC, UF, CNPJ, IE, CFOP, "
                       "DTEMISSAO, TIPOFRETE, SITUACAO, VLRBC, VLRICMS, VLRISENTA, VLROUTRA, VLRTOTAL) VALUES (0, "
                       ":MES, :MOD, :SER, :SUB, :NUM, 'SP', :CNPJ, :IE, :CFOP, :DT, :FRETE, :SIT, :BC, :ICMS, :ISE, "
                       ":OUT, :TOT)"),
        {{":MES", c.mesano},
         {":MOD", c.modelo},
         {":SER", c.serie},
         {":SUB", c.subserie},
         {":NUM", c.numero},
         {":CNPJ", kParte},
         {":IE", c.ie},
         {":CFOP", c.cfop},
         {":DT", c.emissao},
         {":FRETE", c.tipoFrete},
         {":SIT", c.situacao},
         {":BC", ParamCentavos(100000)},
         {":ICMS", ParamCentavos(12000)},
         {":ISE", ParamCentavos(55)},
         {":OUT", ParamCentavos(1)},
         {":TOT", ParamCentavos(100056)}});
}

QString insereInventario(TempDatabase& banco, int id, const QString& descricao, const QDate& data) {
    return banco.exec(QStringLiteral("INSERT INTO TBPRINV (ID, DESCRICAO, DTINVENT) VALUES (:ID, :D, :DT)"),
                      {{":ID", id}, {":D", descricao}, {":DT", data}});
}

QString insereLinha(TempDatabase& banco, int idinv, int item, const QString& produto, const QString& posse,
                    const QString& cnpj, const QString& ie, const QString& uf) {
    return banco.exec(QStringLiteral("INSERT INTO TBPRINVITEM (IDINV, IDITEM, PRODUTO, QTD, VRPRODUTO, CODPOSSE, "
                                     "CNPJPOSSE, IEPOSSE, UFPOSSE) VALUES (:INV, :IT, :P, :Q, :V, :C, :CNPJ, :IE, "
                                     ":UF)"),
                      {{":INV", idinv},
                       {":IT", item},
                       {":P", produto},
                       {":Q", ParamCentavos(250)},
                       {":V", ParamCentavos(1999)},
                       {":C", posse},
                       {":CNPJ", cnpj},
                       {":IE", ie},
                       {":UF", uf}});
}

QString insereProduto(TempDatabase& banco, const QString& codigo, const QString& descricao) {
    return banco.exec(QStringLiteral("INSERT INTO TBPR (PRODUTO, DESCRICAO, UNIDADE, NCM) VALUES (:P, :D, 'UN', "
                                     "'48201000')"),
                      {{":P", codigo}, {":D", descricao}});
}

// The writers of `tipos` on one context for February 2024, with the informant of these tests.
std::map<QString, QStringList> gera(TempDatabase& banco, const QStringList& tipos) {
    TDadosInformante informante;
    informante.CNPJ = kCnpj;
    informante.UF = QStringLiteral("sp");
    return GeraRegistros(banco, tipos, informante);
}

} // namespace

TEST(TransporteGnreInventario, Registro55DaGnreDoMes) {
    TempDatabase banco;
    ASSERT_TRUE(banco.ok());
    ScriptedDialogs dialogs;
    ASSERT_EQ(insereGnre(banco, {.data = QDate(2024, 2, 20), .numero = "SEGUNDA", .valor = 5}), QString());
    ASSERT_EQ(insereGnre(banco, {.ie = "", .numero = "PRIMEIRA"}), QString());
    ASSERT_EQ(insereGnre(banco, {.numero = "OUTRO MES", .mesano = "032024"}), QString());

    auto r = gera(banco, {"55"});
    EXPECT_TRUE(dialogs.events.isEmpty()) << qPrintable(dialogs.texts().join(QLatin1Char('|')));
    const QString fim = X("PROTOCOLO 41/2008", 30);
    EXPECT_EQ(r[QStringLiteral("55")],
              (QStringList{R({"55", kCnpj, "ISENTO        ", "20240210", "SP", "SP", "001", "1234", X("PRIMEIRA", 20),
                              "0000000123456", "20240209", "022024", fim}),
                           R({"55", kCnpj, X(kIe, 14), "20240220", "SP", "SP", "001", "1234", X("SEGUNDA", 20),
                              "0000000000005", "20240209", "022024", fim})}));
}

TEST(TransporteGnreInventario, Registro70DoTransporteDoMes) {
    TempDatabase banco;
    ASSERT_TRUE(banco.ok());
    ScriptedDialogs dialogs;
    // Stored out of date order; the file lists them by issue date.
    ASSERT_EQ(insereCtrc(banco, {.modelo = "57",
                                 .serie = "001",
                                 .numero = "123456789",
                                 .emissao = QDate(2024, 2, 9),
                                 .ie = "",
                                 .tipoFrete = "3",
                                 .situacao = "2"}),
              QString());
    ASSERT_EQ(insereCtrc(banco, {.subserie = "1"}), QString());
    ASSERT_EQ(insereCtrc(banco, {.emissao = QDate(2024, 2, 7), .tipoFrete = "2"}), QString());
    ASSERT_EQ(insereCtrc(banco, {.emissao = QDate(2024, 1, 7), .mesano = "012024"}), QString());

    auto r = gera(banco, {"70"});
    EXPECT_TRUE(dialogs.events.isEmpty()) << qPrintable(dialogs.texts().join(QLatin1Char('|')));
    const QString valores =
        QStringLiteral("0000000100056") + "00000000100000" + "00000000012000" + "00000000000055" + "00000000000001";
    EXPECT_EQ(r[QStringLiteral("70")],
              (QStringList{
                  R({"70", kParte, X(kIe, 14), "20240205", "SP", "08", "U", "1 ", "000123", "1353", valores, "1", "N"}),
                  R({"70", kParte, X(kIe, 14), "20240207", "SP", "08", "U", "  ", "000123", "1353", valores, "2", "N"}),
                  // Series 001 is series 1; a number of nine digits gives its last six.
                  R({"70", kParte, "ISENTO        ", "20240209", "SP", "57", "1", "  ", "456789", "1353", valores, "0",
                     "S"})}));
}

TEST(TransporteGnreInventario, SerieQueNaoCabeNoRegistro70ParaOArquivo) {
    const struct {
        const char* serie;
        bool cabe;
        const char* registro;
    } casos[] = {{"U", true, "U"},   {"u", true, "U"},  {"", true, " "},   {"7", true, "7"},  {"000", true, "0"},
                 {"009", true, "9"}, {"BU", false, ""}, {"EU", false, ""}, {"10", false, ""}, {"999", false, ""}};
    for (const auto& k : casos) {
        QString serie;
        EXPECT_EQ(SerieRegistro70(QString::fromUtf8(k.serie), serie), k.cabe) << k.serie;
        if (k.cabe) {
            EXPECT_EQ(serie, QString::fromUtf8(k.registro)) << k.serie;
        }
    }

    TempDatabase banco;
    ASSERT_TRUE(banco.ok());
    ScriptedDialogs dialogs;
    ASSERT_EQ(insereCtrc(banco, {}), QString());
    ASSERT_EQ(insereCtrc(banco, {.serie = "BU", .numero = "000777"}), QString());
    auto r = gera(banco, {"70"});
    EXPECT_EQ(r[QStringLiteral("falhou")], QStringList{QStringLiteral("70")});
    ASSERT_EQ(dialogs.events.size(), 1);
    EXPECT_EQ(dialogs.events[0].kind, DialogKind::Error);
    EXPECT_EQ(dialogs.events[0].text,
              QStringLiteral("O documento de transporte 000777 (modelo 08, série BU) tem série que não cabe no "
                             "registro 70, que guarda um caractere.\rCorrija a série no cadastro do documento. O "
                             "arquivo não foi gerado."));
}

TEST(TransporteGnreInventario, Registro74EProdutosDo75) {
    TempDatabase banco;
    ASSERT_TRUE(banco.ok());
    ScriptedDialogs dialogs;
    ASSERT_EQ(insereProduto(banco, "P1", "CADERNO"), QString());
    ASSERT_EQ(insereProduto(banco, "P2", "LAPIS"), QString());
    // Two inventories of the month share P1; one dated in the month under another period and one
    // with month 13 reach no register 74.
    ASSERT_EQ(insereInventario(banco, 1, "02/2024", QDate(2023, 12, 31)), QString());
    ASSERT_EQ(insereInventario(banco, 2, "02/2024", QDate(2024, 1, 31)), QString());
    ASSERT_EQ(insereInventario(banco, 3, "03/2024", QDate(2024, 2, 29)), QString());
    ASSERT_EQ(insereInventario(banco, 4, "13/2024", QDate(2024, 2, 29)), QString());
    ASSERT_EQ(insereLinha(banco, 1, 1, "P1", "1", "", "", ""), QString());
    ASSERT_EQ(insereLinha(banco, 1, 2, "P2", "2", kParte, "ISENTO", "SP"), QString());
    ASSERT_EQ(insereLinha(banco, 2, 1, "P1", "3", "11111111111", " 1234", "EX"), QString());
    ASSERT_EQ(insereLinha(banco, 3, 1, "P2", "1", "", "", ""), QString());
    ASSERT_EQ(insereLinha(banco, 4, 1, "P2", "1", "", "", ""), QString());

    auto r = gera(banco, {"74", "75"});
    EXPECT_TRUE(dialogs.events.isEmpty()) << qPrintable(dialogs.texts().join(QLatin1Char('|')));
    const QString valores = QStringLiteral("0000000002500") + "0000000001999";
    const QString brancos = X("", 45);
    EXPECT_EQ(r[QStringLiteral("74")],
              (QStringList{
                  R({"74", "20231231", X("P1", 14), valores, "1", Z(14), X("", 14), "  ", brancos}),
                  R({"74", "20231231", X("P2", 14), valores, "2", kParte, X("ISENTO", 14), "SP", brancos}),
                  // A CPF is zero-filled to 14; the IE keeps its leading blank.
                  R({"74", "20240131", X("P1", 14), valores, "3", "00011111111111", X(" 1234", 14), "EX", brancos})}));
    const QString fim = Z(27);
    EXPECT_EQ(
        r[QStringLiteral("75")],
        (QStringList{R({"75", "20240201", "20240229", X("P1", 14), "48201000", X("CADERNO", 53), X("UN", 6), fim}),
                     R({"75", "20240201", "20240229", X("P2", 14), "48201000", X("LAPIS", 53), X("UN", 6), fim})}));
}

TEST(TransporteGnreInventario, MesComOsTresGeradoEConferido) {
    TempDatabase banco;
    ASSERT_TRUE(banco.ok());
    ScriptedDialogs dialogs;
    ASSERT_EQ(
        banco.exec(QStringLiteral("INSERT INTO TBID (CNPJ, IE, RAZSOCIAL, LOGRADOURO, NUMERO, COMPLETO, BAIRRO, "
                                  "MUNICIPIO, UF, FAX, CEP, CONTATO, FONE, CONTIPI) VALUES (:CNPJ, :IE, 'PAPELARIA "
                                  "LTDA', 'RUA DAS FLORES', '123', '', 'CENTRO', 'SAO PAULO', 'SP', '', '01001000', "
                                  "'MARIA', '1133335555', 'N')"),
                   {{":CNPJ", kCnpj}, {":IE", kIe}}),
        QString());
    GlobalState().CNPJ = kCnpj;
    GlobalState().IE = kIe;
    GlobalState().UF = QStringLiteral("SP");
    ASSERT_EQ(insereGnre(banco, {}), QString());
    ASSERT_EQ(insereCtrc(banco, {}), QString());
    ASSERT_EQ(insereProduto(banco, "P1", "CADERNO"), QString());
    ASSERT_EQ(insereInventario(banco, 1, "02/2024", QDate(2023, 12, 31)), QString());
    ASSERT_EQ(insereLinha(banco, 1, 1, "P1", "2", kParte, kIe, "SP"), QString());

    TClaGeraArquivo g(banco.db());
    const bool gerou = GeraEMostra(g, {QStringLiteral("02/2024"), 3, 1, banco.dirPath()});
    GlobalState().CNPJ.clear();
    GlobalState().IE.clear();
    GlobalState().UF.clear();
    ASSERT_TRUE(gerou) << qPrintable(dialogs.texts().join(QLatin1Char('|')));
    // The transport document's entry CFOP in register 70 is an entry of the month: only 88SMS.
    EXPECT_EQ(dialogs.texts(), (QStringList{QStringLiteral("Não há registros de saídas. Será gerado o registro 88SMS"),
                                            QStringLiteral("Operação realizada com sucesso!")}));
    const QStringList r = g.Registros();
    QStringList tipos;
    for (const QString& registro : r)
        tipos << registro.left(registro.startsWith(QLatin1String("88")) ? 5 : 2);
    EXPECT_EQ(tipos, (QStringList{"10", "11", "55", "70", "74", "75", "88SMS", "90"}));
    ASSERT_EQ(r.size(), 8);
    EXPECT_EQ(r[2], R({"55", kCnpj, X(kIe, 14), "20240210", "SP", "SP", "001", "1234", X("A1B2", 20), "0000000123456",
                       "20240209", "022024", X("PROTOCOLO 41/2008", 30)}));
    EXPECT_TRUE(r[3].startsWith(QStringLiteral("70") + kParte + X(kIe, 14) + "20240205SP08U  000123"));
    EXPECT_EQ(r[4], R({"74", "20231231", X("P1", 14), "0000000002500", "0000000001999", "2", kParte, X(kIe, 14), "SP",
                       X("", 45)}));
    EXPECT_EQ(r[7], X(QStringLiteral("90") + kCnpj + X(kIe, 14) + "5500000001" + "7000000001" + "7400000001" +
                          "7500000001" + "8800000001" + "9900000008",
                      125) +
                        "1");
}
