#include "db/ZepCriTab.h"
#include "ScriptedDialogs.h"
#include "TempDatabase.h"
#include "db/ClaApiFdb.h"
#include "db/TDMZep.h"
#include "db/ZepProcedimentos.h"
#include "db/ZepTBID.h"
#include "sintegra/TClaPeriodoSintegra.h"
#include "sintegra/ZepRegistrosSintegra.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

QStringList coluna(const QList<QVariantList>& linhas) {
    QStringList out;
    for (const auto& l : linhas)
        out << l.value(0).toString();
    return out;
}

QStringList colunasDaTabela(TempDatabase& banco, const QString& tabela) {
    return coluna(banco.rows("SELECT RDB$FIELD_NAME FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :T "
                             "ORDER BY RDB$FIELD_POSITION",
                             {{":T", tabela}}));
}

// Everything a run of the routine could change: objects with their definitions, the format
// version of every table (bumped by any ALTER), generator values and the rows it writes.
QStringList retrato(TempDatabase& banco) {
    QStringList r;
    for (const auto& l : banco.rows("SELECT RDB$RELATION_NAME, RDB$FORMAT FROM RDB$RELATIONS "
                                    "WHERE RDB$SYSTEM_FLAG = 0 ORDER BY 1"))
        r << "T " + l[0].toString() + " " + l[1].toString();
    for (const auto& l : banco.rows("SELECT F.RDB$RELATION_NAME, F.RDB$FIELD_NAME, F.RDB$FIELD_POSITION, "
                                    "F.RDB$NULL_FLAG, CAST(F.RDB$DEFAULT_SOURCE AS VARCHAR(100)) "
                                    "FROM RDB$RELATION_FIELDS F JOIN RDB$RELATIONS R ON "
                                    "R.RDB$RELATION_NAME = F.RDB$RELATION_NAME WHERE R.RDB$SYSTEM_FLAG = 0 "
                                    "ORDER BY 1, 3"))
        r << "F " + l[0].toString() + "." + l[1].toString() + " " + l[2].toString() + " " + l[3].toString() + " " +
                 l[4].toString();
    for (const auto& l : banco.rows("SELECT RDB$INDEX_NAME, RDB$RELATION_NAME FROM RDB$INDICES "
                                    "WHERE RDB$SYSTEM_FLAG = 0 ORDER BY 1"))
        r << "I " + l[0].toString() + " " + l[1].toString();
    for (const auto& l :
         banco.rows("SELECT RDB$GENERATOR_NAME FROM RDB$GENERATORS WHERE RDB$SYSTEM_FLAG = 0 ORDER BY 1")) {
        const QString g = l[0].toString();
        r << "G " + g + " " + banco.scalar("SELECT GEN_ID(" + g + ", 0) FROM RDB$DATABASE").toString();
    }
    for (const auto& l : banco.rows("SELECT RDB$TRIGGER_NAME, RDB$RELATION_NAME, RDB$TRIGGER_TYPE, "
                                    "RDB$TRIGGER_SEQUENCE, RDB$TRIGGER_INACTIVE, "
                                    "CAST(RDB$TRIGGER_SOURCE AS VARCHAR(300)) FROM RDB$TRIGGERS "
                                    "WHERE RDB$SYSTEM_FLAG = 0 ORDER BY 1"))
        r << "R " + l[0].toString() + " " + l[1].toString() + " " + l[2].toString() + " " + l[3].toString() + " " +
                 l[4].toString() + " " + l[5].toString();
    for (const auto& l : banco.rows("SELECT IMPORTOU FROM TBIMP"))
        r << "IMP " + l[0].toString();
    for (const auto& l : banco.rows("SELECT IDPART, CPF, CNPJ, IE, UF, NOME FROM TBPART ORDER BY IDPART")) {
        QStringList campos;
        for (const auto& v : l)
            campos << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        r << "P " + campos.join(",");
    }
    for (const auto& l : banco.rows("SELECT ID, TIPO FROM TBNF ORDER BY ID"))
        r << "NF " + l[0].toString() + " " + l[1].toString();
    return r;
}

bool executaEsquema(const QString& arquivo, ScriptedDialogs& dialogs) {
    const TResultado r = ZepCriTab::Executa(arquivo);
    EXPECT_TRUE(dialogs.events.isEmpty()) << qPrintable(dialogs.texts().join(" | "));
    EXPECT_TRUE(r.Texto().isEmpty()) << qPrintable(r.Texto());
    return r.Ok();
}

} // namespace

TEST(ZepCriTab, NewFileGetsTheWholeSchema) {
    ScriptedDialogs dialogs;
    TempDatabase banco({.conteudo = TempDatabase::Conteudo::Nenhum});
    ASSERT_TRUE(executaEsquema(banco.filePath(), dialogs));
    ASSERT_TRUE(banco.conecta());

    QStringList esperadas = ClaApiFdb::TabelasDoEsquema();
    esperadas.sort();
    EXPECT_EQ(coluna(banco.rows("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0 ORDER BY 1")),
              esperadas);
    EXPECT_EQ(esperadas.size(), 15);

    const QStringList indices = {"TBITNF_CNPJ_IDX",  "TBITNF_IE_IDX",      "TBITNF_MODELO_IDX",  "TBITNF_NUMNF_IDX",
                                 "TBITNF_SERIE_IDX", "TBITNF_UF_IDX",      "TBNFCANC_CHAVE_IDX", "TBNF_CHAVENFE_IDX",
                                 "TBNF_CNPJ_IDX",    "TBNF_IE_IDX",        "TBNF_MODELO_IDX",    "TBNF_NUMNF_IDX",
                                 "TBNF_SERIE_IDX",   "TBNF_UF_IDX",        "TBPART_CNPJ_IDX",    "TBPART_CPF_IDX",
                                 "TBPART_IE_IDX",    "TBPR_DESCRICAO_IDX", "TBPR_PRODUTO_IDX"};
    // Each index: non-unique, ascending, one column named in its own name.
    const auto linhasIdx =
        banco.rows("SELECT I.RDB$INDEX_NAME, I.RDB$RELATION_NAME, S.RDB$FIELD_NAME, COALESCE(I.RDB$UNIQUE_FLAG, 0), "
                   "COALESCE(I.RDB$INDEX_TYPE, 0), I.RDB$SEGMENT_COUNT FROM RDB$INDICES I JOIN RDB$INDEX_SEGMENTS S "
                   "ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME WHERE I.RDB$SYSTEM_FLAG = 0 ORDER BY 1");
    EXPECT_EQ(coluna(linhasIdx), indices);
    for (const auto& l : linhasIdx) {
        EXPECT_EQ(l[0].toString(), l[1].toString() + "_" + l[2].toString() + "_IDX");
        EXPECT_EQ(l[3].toInt(), 0);
        EXPECT_EQ(l[4].toInt(), 0);
        EXPECT_EQ(l[5].toInt(), 1);
    }

    const QStringList geradores = {"GEN_TBCTRC_ID", "GEN_TBGNRE_ID",  "GEN_TBITNF61_ID", "GEN_TBITNF_ID",
                                   "GEN_TBNF61_ID", "GEN_TBNFCAC_ID", "GEN_TBNF_ID",     "GEN_TBPART_ID"};
    EXPECT_EQ(coluna(banco.rows("SELECT RDB$GENERATOR_NAME FROM RDB$GENERATORS WHERE RDB$SYSTEM_FLAG = 0 ORDER BY 1")),
              geradores);
    for (const QString& g : geradores)
        EXPECT_EQ(banco.scalar("SELECT GEN_ID(" + g + ", 0) FROM RDB$DATABASE").toLongLong(), 0) << qPrintable(g);

    // Triggers: active, before insert (type 1), position 0, each on its table with its generator.
    const auto trigs = banco.rows("SELECT RDB$TRIGGER_NAME, RDB$RELATION_NAME, RDB$TRIGGER_TYPE, RDB$TRIGGER_SEQUENCE, "
                                  "RDB$TRIGGER_INACTIVE, CAST(RDB$TRIGGER_SOURCE AS VARCHAR(300)) FROM RDB$TRIGGERS "
                                  "WHERE RDB$SYSTEM_FLAG = 0 ORDER BY 2");
    const QList<QStringList> esperados = {
        {"TRIG_TBCTRC_BI", "TBCTRC", "id", "gen_tbctrc_id"},
        {"TRIG_TBGNRE_BI", "TBGNRE", "id", "gen_tbgnre_id"},
        {"TRIG_TBITNF_BI", "TBITNF", "id", "gen_tbitnf_id"},
        {"TRIG_TBITNF61_BI", "TBITNF61", "id", "gen_tbitnf61_id"},
        {"TRIG_TBNF_BI", "TBNF", "id", "gen_tbnf_id"},
        {"TRIG_TBNF61_BI", "TBNF61", "id", "gen_tbnf61_id"},
        {"TRIG_TBNFCANC_BI", "TBNFCANC", "id", "gen_tbnfcac_id"},
        {"TRIG_TBPART_BI", "TBPART", "IDPART", "gen_tbpart_id"},
    };
    ASSERT_EQ(trigs.size(), esperados.size());
    for (int i = 0; i < trigs.size(); ++i) {
        const QStringList& e = esperados[i];
        EXPECT_EQ(trigs[i][0].toString(), e[0]);
        EXPECT_EQ(trigs[i][1].toString(), e[1]);
        EXPECT_EQ(trigs[i][2].toInt(), 1);
        EXPECT_EQ(trigs[i][3].toInt(), 0);
        EXPECT_EQ(trigs[i][4].toInt(), 0);
        EXPECT_EQ(trigs[i][5].toString(), QStringLiteral("AS begin   if (NEW.%1 IS NULL or NEW.%1 = 0)  then     "
                                                         "NEW.%1 = gen_id(%2,1); end")
                                              .arg(e[2], e[3]));
    }

    EXPECT_EQ(banco.rows("SELECT IMPORTOU FROM TBIMP"), QList<QVariantList>{{QVariant("S")}});
    EXPECT_EQ(banco.scalar("SELECT COUNT(*) FROM TBPART").toInt(), 0);
}

TEST(ZepCriTab, TablesHaveTheirColumnsInOrder) {
    TempDatabase banco;
    ASSERT_TRUE(banco.ok());
    const QList<std::pair<QString, QString>> casos = {
        {"TBID", "CNPJ IE RAZSOCIAL LOGRADOURO NUMERO COMPLETO BAIRRO MUNICIPIO UF FAX CEP CONTATO FONE CONTIPI"},
        {"TBPR", "PRODUTO DESCRICAO UNIDADE NCM CODRUV"},
        {"TBNF", "ID CNPJ NUMNF MODELO SERIE DTEMISSAO DTSAIENT IE UF CFOP VLRBC VLRICMS VLRBCST VLRICMSST VLRPROD "
                 "VLRFRETE VLRSEGURO VLROUTDESP VLRIPI VLRDESC VLRTOTAL VLRPISCOF VLRSERVIC VLRCOMPLE TIPOFRETE "
                 "CGCFRETE UFFRETE PLACA1 PLACA2 PLACA3 VLRFRETTRA VLRALIQTRA VLRICMSTRA SITUACAO MESANOAPU "
                 "CODUNIDEXE NFEMPENHO TIPOEMISSAO CHAVENFE TIPO"},
        {"TBITNF", "ID CNPJ IE UF NUMNF MODELO SERIE DTEMISSAO NUMITEM PRODUTO CFOP CST QTD VLRPROD ALIQICMS ALIQIPI "
                   "VLRIPI VLRBC VLRBCST VLRICMSST VLRDESC VLRFRETE VLRSEGURO VLROUTDESP REDUCAOBC ORIGEMINF "
                   "BCSTORIGEM ICMSSTREPA ICMSSTCOMP CANCELA RATEIO"},
        {"TBSTGER", "TIPO REGISTRO MESANO SEQ ORDEM"},
        {"TBNFCANC", "ID CHAVE DTCANCELA"},
        {"TBPRINV", "ID DESCRICAO ENVIADO DTINVENT"},
        {"TBPRINVITEM", "IDINV IDITEM PRODUTO QTD VRPRODUTO CODPOSSE CNPJPOSSE IEPOSSE UFPOSSE"},
        {"TBNF61", "ID MODELO SERIE SUBSERIE NUMNF UF DTEMISSAO VLRBC VLRICMS VLRISENTO VLROUTRAS VLRDESC VLRNTRIBU "
                   "VLRTOTAL MESANOAPU"},
        {"TBITNF61", "ID MODELO SERIE SUBSERIE NUMNF UF DTEMISSAO NUMITEM PRODUTO QTD VLRPROD ALIQICMS VLRBC VLRDESC "
                     "VLRISENTA VLROUTRAS VLRNTRIB MESANOAPU"},
        {"TBCTRC", "ID MESANO MODELO SERIE SUBSERIE NUMCTRC UF CNPJ IE CFOP DTEMISSAO TIPOFRETE SITUACAO VLRBC "
                   "VLRICMS VLRISENTA VLROUTRA VLRTOTAL"},
        {"TBGNRE", "ID CNPJ IE DTGNRE UFSUBS UFFAVO BANCO AGENCIA NUMERO VALOR DTVENC MESANO CONVEN"},
        {"TBIMP", "IMPORTOU"},
        {"TBPART", "IDPART NOME CNPJ CPF IE UF"},
        {"TBNOTAINUTI", "UF ANO CNPJ MODELO SERIE NROINI NROFIM DTRECEB STATUS PROTOCOLO"},
    };
    ASSERT_EQ(casos.size(), 15);
    for (const auto& [tabela, colunas] : casos)
        EXPECT_EQ(colunasDaTabela(banco, tabela).join(' '), colunas) << qPrintable(tabela);
}

TEST(ZepCriTab, DefaultsFillOmittedColumns) {
    TempDatabase banco;
    ASSERT_TRUE(banco.ok());
    ASSERT_EQ(banco.exec("INSERT INTO TBNF (ID) VALUES (0)"), "");
    const auto nf = banco.rows("SELECT CNPJ, DTEMISSAO, DTSAIENT, VLRTOTAL, VLRCOMPLE, TIPO, CHAVENFE FROM TBNF");
    ASSERT_EQ(nf.size(), 1);
    EXPECT_EQ(nf[0][0].toString(), "");
    EXPECT_FALSE(nf[0][0].isNull());
    EXPECT_EQ(nf[0][1].toDate(), QDate(1, 1, 1));
    EXPECT_EQ(nf[0][2].toDate(), QDate(1, 1, 1));
    EXPECT_EQ(nf[0][3].toDouble(), 0.0);
    EXPECT_FALSE(nf[0][4].isNull());
    EXPECT_TRUE(nf[0][5].isNull()); // TIPO has no default; the routine's fix sets it on its next run
    EXPECT_TRUE(nf[0][6].isNull());

    ASSERT_EQ(banco.exec("INSERT INTO TBITNF (ID) VALUES (0)"), "");
    const auto it = banco.rows("SELECT DTEMISSAO, RATEIO, CANCELA, QTD FROM TBITNF");
    ASSERT_EQ(it.size(), 1);
    EXPECT_EQ(it[0][0].toDateTime().date(), QDate(1, 1, 1));
    EXPECT_EQ(it[0][1].toString(), "N");
    EXPECT_TRUE(it[0][2].isNull());
    EXPECT_FALSE(it[0][3].isNull());
}

TEST(ZepCriTab, SecondRunChangesNothingButTheTipoFix) {
    ScriptedDialogs dialogs;
    TempDatabase banco;
    ASSERT_TRUE(banco.ok());
    ASSERT_EQ(banco.exec("INSERT INTO TBNF (ID, CNPJ, CHAVENFE) VALUES (0, '11222333000181', '35-11')"), "");
    ASSERT_EQ(banco.exec("INSERT INTO TBNF (ID, CNPJ) VALUES (0, '12345678909')"), "");
    ASSERT_TRUE(executaEsquema(banco.filePath(), dialogs)); // the shared connection stays open meanwhile
    const QStringList antes = retrato(banco);
    EXPECT_TRUE(antes.contains("NF 1 NFE"));
    EXPECT_TRUE(antes.contains("NF 2 DIG"));
    EXPECT_TRUE(antes.contains("IMP S"));

    ASSERT_TRUE(executaEsquema(banco.filePath(), dialogs));
    EXPECT_EQ(retrato(banco), antes);
}

// The month's procedure is created with the schema; a run that finds it as written changes no
// metadata at all, and one that finds another text brings it back.
TEST(ZepCriTab, TheMonthsProcedureIsWrittenOnceAndKeptUpToDate) {
    ScriptedDialogs dialogs;
    TempDatabase banco;
    ASSERT_TRUE(banco.ok());
    ASSERT_TRUE(executaEsquema(banco.filePath(), dialogs));
    const QString fonte =
        QStringLiteral("SELECT RDB$PROCEDURE_SOURCE FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = '") + kProcNotasMes +
        QLatin1Char('\'');
    EXPECT_EQ(banco.scalar(fonte).toString().trimmed(), ProcedimentosDoEsquema().at(0).corpo.trimmed());

    // Every change of metadata from now on leaves a row.
    ASSERT_EQ(banco.exec("CREATE TABLE LOGDDL (EVENTO VARCHAR(64))"), "");
    ASSERT_EQ(banco.exec("CREATE TRIGGER TRIG_LOGDDL AFTER ANY DDL STATEMENT AS BEGIN "
                         "INSERT INTO LOGDDL VALUES (RDB$GET_CONTEXT('DDL_TRIGGER', 'EVENT_TYPE')); END"),
              "");
    ASSERT_TRUE(executaEsquema(banco.filePath(), dialogs));
    EXPECT_EQ(banco.scalar("SELECT COUNT(*) FROM LOGDDL").toInt(), 0);

    ASSERT_EQ(banco.exec(QStringLiteral("ALTER PROCEDURE ") + kProcNotasMes + QLatin1Char(' ') +
                         ProcedimentosDoEsquema().at(0).cabecalho + QStringLiteral(" AS BEGIN EXIT; END")),
              "");
    ASSERT_EQ(banco.exec("DELETE FROM LOGDDL"), "");
    ASSERT_TRUE(executaEsquema(banco.filePath(), dialogs));
    EXPECT_EQ(banco.scalar("SELECT COUNT(*) FROM LOGDDL").toInt(), 1);
    EXPECT_EQ(banco.scalar(fonte).toString().trimmed(), ProcedimentosDoEsquema().at(0).corpo.trimmed());
}

TEST(ZepCriTab, TipoFollowsChaveNFeOnEveryRun) {
    ScriptedDialogs dialogs;
    TempDatabase banco;
    ASSERT_TRUE(banco.ok());
    ASSERT_EQ(banco.exec("INSERT INTO TBNF (ID, CHAVENFE, TIPO) VALUES (0, NULL, 'NFE')"), "");
    ASSERT_EQ(banco.exec("INSERT INTO TBNF (ID, CHAVENFE, TIPO) VALUES (0, '', 'DIG')"), "");
    ASSERT_EQ(banco.exec("INSERT INTO TBNF (ID, CHAVENFE) VALUES (0, '3519')"), "");
    ASSERT_TRUE(executaEsquema(banco.filePath(), dialogs));
    EXPECT_EQ(coluna(banco.rows("SELECT TIPO FROM TBNF ORDER BY ID")), (QStringList{"DIG", "NFE", "NFE"}));
}

TEST(ZepCriTab, TriggersDrawKeysOnlyForNullOrZero) {
    TempDatabase banco;
    ASSERT_TRUE(banco.ok());
    ASSERT_EQ(banco.exec("INSERT INTO TBNF (ID, NUMNF) VALUES (0, 'A')"), "");
    ASSERT_EQ(banco.exec("INSERT INTO TBNF (ID, NUMNF) VALUES (57, 'B')"), "");
    EXPECT_EQ(banco.scalar("SELECT GEN_ID(GEN_TBNF_ID, 0) FROM RDB$DATABASE").toLongLong(), 1);
    ASSERT_EQ(banco.exec("INSERT INTO TBNF (NUMNF) VALUES ('C')"), "");
    EXPECT_EQ(banco.rows("SELECT ID, NUMNF FROM TBNF ORDER BY NUMNF"),
              (QList<QVariantList>{{1, "A"}, {57, "B"}, {2, "C"}}));

    // Every numbered table draws from its own generator.
    const QList<std::pair<QString, QString>> tabelas = {
        {"TBNF61", "ID"},   {"TBCTRC", "ID"}, {"TBITNF", "ID"},
        {"TBITNF61", "ID"}, {"TBGNRE", "ID"}, {"TBPART", "IDPART"},
    };
    for (const auto& [tabela, chave] : tabelas) {
        ASSERT_EQ(banco.exec("INSERT INTO " + tabela + " (" + chave + ") VALUES (0)"), "") << qPrintable(tabela);
        ASSERT_EQ(banco.exec("INSERT INTO " + tabela + " (" + chave + ") VALUES (0)"), "") << qPrintable(tabela);
        EXPECT_EQ(banco.scalar("SELECT MAX(" + chave + ") FROM " + tabela).toInt(), 2) << qPrintable(tabela);
    }
    ASSERT_EQ(banco.exec("INSERT INTO TBNFCANC (ID, CHAVE) VALUES (0, 'K')"), "");
    EXPECT_EQ(banco.scalar("SELECT GEN_ID(GEN_TBNFCAC_ID, 0) FROM RDB$DATABASE").toLongLong(), 1);
    EXPECT_EQ(banco.scalar("SELECT ID FROM TBNFCANC").toInt(), 1);
}

// An older database, as earlier versions left it: no TBIMP, no TBPART, tables without the
// columns added since, with notes, transport documents, inventory lines and the informant.
TEST(ZepCriTab, UpgradesAnOlderDatabaseAndFillsParticipantsOnce) {
    ScriptedDialogs dialogs;
    TempDatabase banco({.conteudo = TempDatabase::Conteudo::Vazio});
    ASSERT_TRUE(banco.ok());
    const QStringList antigo = {
        "CREATE TABLE TBID (CNPJ VARCHAR(14) NOT NULL, IE VARCHAR(14) DEFAULT '', RAZSOCIAL VARCHAR(60) DEFAULT '', "
        "UF VARCHAR(02) DEFAULT '')",
        "CREATE TABLE TBNF (ID INTEGER NOT NULL, CNPJ VARCHAR(14) DEFAULT '', NUMNF VARCHAR(09) DEFAULT '', "
        "MODELO VARCHAR(02) DEFAULT '', SERIE VARCHAR(03) DEFAULT '', IE VARCHAR(14) DEFAULT '', "
        "UF VARCHAR(02) DEFAULT '', VLRTOTAL NUMERIC(15,2) DEFAULT 0.00)",
        "CREATE TABLE TBITNF (ID INTEGER NOT NULL, CNPJ VARCHAR(14) DEFAULT '', IE VARCHAR(14) DEFAULT '', "
        "UF VARCHAR(02) DEFAULT '', NUMNF VARCHAR(09) DEFAULT '', MODELO VARCHAR(02) DEFAULT '', "
        "SERIE VARCHAR(03) DEFAULT '')",
        "CREATE TABLE TBSTGER (TIPO VARCHAR(2) NOT NULL, REGISTRO VARCHAR(126) NOT NULL, MESANO VARCHAR(6) NOT NULL)",
        "CREATE TABLE TBCTRC (ID INTEGER NOT NULL, CNPJ VARCHAR(14) DEFAULT '', IE VARCHAR(14) DEFAULT '', "
        "UF VARCHAR(02) DEFAULT '')",
        "CREATE TABLE TBPRINVITEM (IDINV INTEGER, IDITEM INTEGER, PRODUTO VARCHAR(14) NOT NULL, "
        "CNPJPOSSE VARCHAR(14) DEFAULT '', IEPOSSE VARCHAR(14) DEFAULT '', UFPOSSE VARCHAR(2) DEFAULT '')",
        "INSERT INTO TBID (CNPJ, IE, RAZSOCIAL, UF) VALUES ('11222333000181', '110042490114', 'INFORMANTE LTDA', 'SP')",
        "INSERT INTO TBNF (ID, CNPJ, NUMNF, IE, UF) VALUES (1, '44555666000172', '000000001', '123', 'MG')",
        "INSERT INTO TBNF (ID, CNPJ, NUMNF, IE, UF) VALUES (2, '44555666000172', '000000002', '123', 'MG')",
        "INSERT INTO TBNF (ID, CNPJ, NUMNF, IE, UF) VALUES (3, '12345678909', '000000003', 'ISENTO', 'SP')",
        "INSERT INTO TBNF (ID, CNPJ, NUMNF, IE, UF) VALUES (4, '123', '000000004', '', 'EX')",
        "INSERT INTO TBCTRC (ID, CNPJ, IE, UF) VALUES (1, '77888999000103', '999', 'RJ')",
        "INSERT INTO TBCTRC (ID, CNPJ, IE, UF) VALUES (2, '44555666000172', '123', 'MG')",
        "INSERT INTO TBPRINVITEM (IDINV, IDITEM, PRODUTO, CNPJPOSSE, IEPOSSE, UFPOSSE) "
        "VALUES (1, 1, 'P1', '98765432100', 'ISENTO', 'PR')",
    };
    for (const QString& sql : antigo)
        ASSERT_EQ(banco.exec(sql), "") << qPrintable(sql);

    ASSERT_TRUE(executaEsquema(banco.filePath(), dialogs));

    EXPECT_TRUE(ClaApiFdb::FieldExists(banco.db(), "TBID", "CONTIPI"));
    for (const char* c : {"VLRPISCOF", "VLRSERVIC", "VLRCOMPLE", "TIPOEMISSAO", "CHAVENFE", "TIPO"})
        EXPECT_TRUE(ClaApiFdb::FieldExists(banco.db(), "TBNF", c)) << c;
    for (const char* c : {"CANCELA", "RATEIO"})
        EXPECT_TRUE(ClaApiFdb::FieldExists(banco.db(), "TBITNF", c)) << c;
    for (const char* c : {"SEQ", "ORDEM"})
        EXPECT_TRUE(ClaApiFdb::FieldExists(banco.db(), "TBSTGER", c)) << c;
    EXPECT_EQ(coluna(banco.rows("SELECT TIPO FROM TBNF ORDER BY ID")), (QStringList{"DIG", "DIG", "DIG", "DIG"}));
    for (const QString& t : ClaApiFdb::TabelasDoEsquema())
        EXPECT_TRUE(ClaApiFdb::TableExists(banco.db(), t)) << qPrintable(t);

    // One participant per distinct (CPF, CNPJ, IE, UF, name), numbered from 1 by the trigger.
    const auto partes = banco.rows("SELECT CPF, CNPJ, IE, UF, NOME FROM TBPART ORDER BY UF, CNPJ");
    const auto v = [](const char* s) {
        return s ? QVariant(QString::fromUtf8(s)) : QVariant(QMetaType(QMetaType::QString));
    };
    const QList<QVariantList> esperadas = {
        {v(nullptr), v(nullptr), v(""), v("EX"), v("")},
        {v(nullptr), v("44555666000172"), v("123"), v("MG"), v("")},
        {v("98765432100"), v(nullptr), v("ISENTO"), v("PR"), v("")},
        {v(nullptr), v("77888999000103"), v("999"), v("RJ"), v("")},
        {v("12345678909"), v(nullptr), v("ISENTO"), v("SP"), v("")},
        {v(nullptr), v("11222333000181"), v("110042490114"), v("SP"), v("INFORMANTE LTDA")},
    };
    ASSERT_EQ(partes.size(), esperadas.size());
    for (int i = 0; i < partes.size(); ++i)
        for (int c = 0; c < 5; ++c) {
            EXPECT_EQ(partes[i][c].isNull(), esperadas[i][c].isNull()) << i << "," << c;
            EXPECT_EQ(partes[i][c].toString(), esperadas[i][c].toString()) << i << "," << c;
        }
    EXPECT_EQ(coluna(banco.rows("SELECT IDPART FROM TBPART ORDER BY IDPART")),
              (QStringList{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(banco.scalar("SELECT IMPORTOU FROM TBIMP").toString(), "S");

    // Once only: emptied and run again, the participants are not filled a second time.
    ASSERT_EQ(banco.exec("DELETE FROM TBPART"), "");
    ASSERT_TRUE(executaEsquema(banco.filePath(), dialogs));
    EXPECT_EQ(banco.scalar("SELECT COUNT(*) FROM TBPART").toInt(), 0);
}

TEST(ZepCriTab, OlderDatabaseGetsTheAccessKeyIndexes) {
    ScriptedDialogs dialogs;
    TempDatabase banco({.conteudo = TempDatabase::Conteudo::Nenhum});
    ASSERT_TRUE(executaEsquema(banco.filePath(), dialogs));
    ASSERT_TRUE(banco.conecta());
    // As a database made before these indexes: the rest of the schema in place, with rows.
    ASSERT_EQ(banco.exec("INSERT INTO TBNF (ID, NUMNF, CHAVENFE) VALUES (0, '000000001', '42-21/12')"), "");
    ASSERT_EQ(banco.exec("INSERT INTO TBNFCANC (ID, CHAVE) VALUES (0, '4221')"), "");
    for (const char* indice : {"TBNF_CHAVENFE_IDX", "TBNFCANC_CHAVE_IDX"})
        ASSERT_EQ(banco.exec(QStringLiteral("DROP INDEX ") + indice), "") << indice;
    banco.desconecta();

    ASSERT_TRUE(executaEsquema(banco.filePath(), dialogs));
    ASSERT_TRUE(banco.conecta());
    const auto segmentos = banco.rows("SELECT I.RDB$INDEX_NAME, I.RDB$RELATION_NAME, S.RDB$FIELD_NAME, "
                                      "COALESCE(I.RDB$INDEX_INACTIVE, 0) FROM RDB$INDICES I JOIN RDB$INDEX_SEGMENTS "
                                      "S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME WHERE I.RDB$INDEX_NAME IN "
                                      "('TBNF_CHAVENFE_IDX', 'TBNFCANC_CHAVE_IDX') ORDER BY 1");
    ASSERT_EQ(segmentos.size(), 2);
    EXPECT_EQ(segmentos[0], (QVariantList{"TBNFCANC_CHAVE_IDX", "TBNFCANC", "CHAVE", 0}));
    EXPECT_EQ(segmentos[1], (QVariantList{"TBNF_CHAVENFE_IDX", "TBNF", "CHAVENFE", 0}));
    EXPECT_EQ(banco.scalar("SELECT ID FROM TBNF WHERE CHAVENFE = '42-21/12'").toInt(), 1);
    banco.desconecta();
    // Already there: a further run leaves everything as it was.
    ASSERT_TRUE(banco.conecta());
    const QStringList antes = retrato(banco);
    banco.desconecta();
    ASSERT_TRUE(executaEsquema(banco.filePath(), dialogs));
    ASSERT_TRUE(banco.conecta());
    EXPECT_EQ(retrato(banco), antes);
}

TEST(ZepCriTab, ParticipantFillNeedsAnEmptyTableAndImportouN) {
    struct Caso {
        const char* nome;
        const char* importou;
        bool comParticipante;
        int participantesDepois;
    };
    const Caso casos[] = {{"pendente e vazio", "N", false, 2},
                          {"pendente com participante", "N", true, 1},
                          {"ja considerado", "S", false, 0}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ScriptedDialogs dialogs;
        TempDatabase banco;
        ASSERT_TRUE(banco.ok());
        ASSERT_EQ(banco.exec("UPDATE TBIMP SET IMPORTOU = :I", {{":I", caso.importou}}), "");
        ASSERT_EQ(banco.exec("INSERT INTO TBNF (ID, CNPJ, IE, UF) VALUES (0, '44555666000172', '1', 'MG')"), "");
        ASSERT_EQ(banco.exec("INSERT INTO TBID (CNPJ, IE, UF) VALUES ('11222333000181', '2', 'SP')"), "");
        if (caso.comParticipante) {
            ASSERT_EQ(banco.exec("INSERT INTO TBPART (NOME, CNPJ) VALUES ('X', '1')"), "");
        }
        ASSERT_TRUE(executaEsquema(banco.filePath(), dialogs));
        EXPECT_EQ(banco.scalar("SELECT COUNT(*) FROM TBPART").toInt(), caso.participantesDepois);
        EXPECT_EQ(banco.scalar("SELECT IMPORTOU FROM TBIMP").toString(), "S");
    }
}

TEST(ZepCriTab, OnlyVlrPisCofIsAskedAbout) {
    ScriptedDialogs dialogs;
    TempDatabase semPisCofins({.conteudo = TempDatabase::Conteudo::Vazio});
    ASSERT_TRUE(semPisCofins.ok());
    const QString chave = "ID INTEGER NOT NULL, CNPJ VARCHAR(14), NUMNF VARCHAR(9), MODELO VARCHAR(2), "
                          "SERIE VARCHAR(3), IE VARCHAR(14), UF VARCHAR(2)";
    ASSERT_EQ(semPisCofins.exec("CREATE TABLE TBNF (" + chave + ", VLRTOTAL NUMERIC(15,2) DEFAULT 0.00)"), "");
    ASSERT_EQ(semPisCofins.exec("INSERT INTO TBNF (ID, VLRTOTAL) VALUES (7, 10.5)"), "");
    ASSERT_TRUE(executaEsquema(semPisCofins.filePath(), dialogs));
    EXPECT_EQ(colunasDaTabela(semPisCofins, "TBNF").join(' '),
              "ID CNPJ NUMNF MODELO SERIE IE UF VLRTOTAL VLRPISCOF VLRSERVIC VLRCOMPLE TIPOEMISSAO CHAVENFE TIPO");
    EXPECT_EQ(semPisCofins.scalar("SELECT VLRTOTAL FROM TBNF WHERE ID = 7").toDouble(), 10.5);
    semPisCofins.desconecta();

    TempDatabase comPisCofins({.conteudo = TempDatabase::Conteudo::Vazio});
    ASSERT_TRUE(comPisCofins.ok());
    ASSERT_EQ(comPisCofins.exec("CREATE TABLE TBNF (" + chave + ", VLRPISCOF NUMERIC(15,2) DEFAULT 0.00)"), "");
    ASSERT_TRUE(executaEsquema(comPisCofins.filePath(), dialogs));
    EXPECT_EQ(colunasDaTabela(comPisCofins, "TBNF").join(' '),
              "ID CNPJ NUMNF MODELO SERIE IE UF VLRPISCOF TIPOEMISSAO CHAVENFE TIPO");
}

TEST(ZepCriTab, StopsAtTheFirstFailingStatementKeepingEarlierSteps) {
    ScriptedDialogs dialogs;
    TempDatabase banco({.conteudo = TempDatabase::Conteudo::Vazio});
    ASSERT_TRUE(banco.ok());
    // A participants table from elsewhere, without the CNPJ column its index needs.
    ASSERT_EQ(banco.exec("CREATE TABLE TBPART (IDPART INTEGER, NOME VARCHAR(100))"), "");
    const TResultado r = ZepCriTab::Executa(banco.filePath());
    EXPECT_FALSE(r);
    EXPECT_TRUE(dialogs.events.isEmpty());
    EXPECT_EQ(r.Aviso().tipo, DialogKind::Error);
    const QString prefixo = QStringLiteral("Erro DSQL: \rCREATE INDEX TBPART_CNPJ_IDX ON TBPART (CNPJ);\n\r");
    EXPECT_TRUE(r.Texto().startsWith(prefixo)) << qPrintable(r.Texto());
    EXPECT_GT(r.Texto().size(), prefixo.size());
    EXPECT_TRUE(ClaApiFdb::TableExists(banco.db(), "TBIMP"));
    EXPECT_FALSE(ClaApiFdb::TableExists(banco.db(), "TBNOTAINUTI"));
}

TEST(ZepCriTab, UnopenableFileShowsTheConnectionFailure) {
    ScriptedDialogs dialogs;
    TempDatabase banco({.conteudo = TempDatabase::Conteudo::Nenhum});
    QFile f(banco.filePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("nada");
    f.close();
    const TResultado r = ZepCriTab::Executa(banco.filePath());
    EXPECT_FALSE(r);
    EXPECT_TRUE(dialogs.events.isEmpty());
    EXPECT_EQ(r.Aviso().tipo, DialogKind::PlainMessage);
    EXPECT_TRUE(
        r.Texto().startsWith(banco.filePath() + QStringLiteral("\r\rNão consegui conectar com Banco de Dados.\r")));
}

namespace {

// A database as another tool or an older version left it: made by the engine's own command-line
// tool, its texts Windows-1252 bytes, the default character set NONE or WIN1252.
bool criaBancoAntigo(const QString& arquivo, bool win1252, QString& erro) {
    const QByteArray nomes = win1252 ? "SET NAMES WIN1252;\n" : "";
    const QByteArray charset = win1252 ? " DEFAULT CHARACTER SET WIN1252" : "";
    const QByteArray razao = "A\xC7\xC3O " + QByteArray(55, '\xC9'); // "AÇÃO " and 55 "É": 60 characters
    const QByteArray script =
        nomes + "CREATE DATABASE '" + arquivo.toUtf8() + "' USER 'SYSDBA' PASSWORD 'masterkey'" + charset +
        ";\n"
        "CREATE TABLE TBID (CNPJ VARCHAR(14) NOT NULL, IE VARCHAR(14) DEFAULT '', RAZSOCIAL VARCHAR(60) DEFAULT '', "
        "LOGRADOURO VARCHAR(34) DEFAULT '', NUMERO VARCHAR(05) DEFAULT '', COMPLETO VARCHAR(22) DEFAULT '', "
        "BAIRRO VARCHAR(15) DEFAULT '', MUNICIPIO VARCHAR(30) DEFAULT '', UF VARCHAR(02) DEFAULT '', "
        "FAX VARCHAR(10) DEFAULT '', CEP VARCHAR(08) DEFAULT '', CONTATO VARCHAR(28) DEFAULT '', "
        "FONE VARCHAR(12) DEFAULT '');\n"
        "CREATE TABLE TBPR (PRODUTO VARCHAR(14) NOT NULL, DESCRICAO VARCHAR(53) NOT NULL, "
        "UNIDADE VARCHAR(06) DEFAULT '');\n"
        "CREATE INDEX TBPR_DESCRICAO_IDX ON TBPR (DESCRICAO);\nCOMMIT;\n"
        "INSERT INTO TBID (CNPJ, IE, RAZSOCIAL, UF) VALUES ('11222333000181', 'ISENTO', '" +
        razao +
        "', 'SP');\n"
        "INSERT INTO TBPR (PRODUTO, DESCRICAO) VALUES ('P1', 'A\xC7\xC3O');\nCOMMIT;\n";
    // From a file: the tool's interactive input would drop the bytes above 127.
    QFile arquivoScript(QFileInfo(arquivo).absolutePath() + QStringLiteral("/cria.sql"));
    if (!arquivoScript.open(QIODevice::WriteOnly) || arquivoScript.write(script) != script.size()) {
        erro = arquivoScript.errorString();
        return false;
    }
    arquivoScript.close();
    QProcess isql;
    const QString programa = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    isql.start(programa.isEmpty() ? QStringLiteral("/usr/bin/isql-fb") : programa,
               {QStringLiteral("-q"), QStringLiteral("-i"), arquivoScript.fileName()});
    if (!isql.waitForStarted()) {
        erro = isql.errorString();
        return false;
    }
    isql.waitForFinished(60000);
    erro = QString::fromLocal8Bit(isql.readAllStandardError());
    return isql.exitCode() == 0 && erro.trimmed().isEmpty() && QFile::exists(arquivo);
}

} // namespace

TEST(ZepCriTab, BancoSemCharsetOuWin1252TemTextosIntactos) {
    const QString razao = QStringLiteral("AÇÃO ") + QString(55, QChar(0xC9));
    for (bool win1252 : {false, true}) {
        SCOPED_TRACE(win1252 ? "WIN1252" : "NONE");
        ScriptedDialogs dialogs;
        TempDatabase banco({.conteudo = TempDatabase::Conteudo::Nenhum});
        QString erro;
        ASSERT_TRUE(criaBancoAntigo(banco.filePath(), win1252, erro)) << qPrintable(erro);

        ASSERT_TRUE(ZepCriTab::Executa(banco.filePath())) << qPrintable(dialogs.texts().join(QLatin1Char('|')));
        ASSERT_TRUE(banco.conecta());
        EXPECT_EQ(banco.scalar(QStringLiteral("SELECT RAZSOCIAL FROM TBID")).toString(), razao);
        EXPECT_EQ(banco.scalar(QStringLiteral("SELECT DESCRICAO FROM TBPR")).toString(), QStringLiteral("AÇÃO"));
        // The participants' fill copied the name; register 10 carries it.
        EXPECT_EQ(banco.scalar(QStringLiteral("SELECT NOME FROM TBPART WHERE CNPJ = '11222333000181'")).toString(),
                  razao);
        TDadosInformante inf;
        ASSERT_EQ(LeTBID(banco.db(), {}, inf), TLeituraTBID::Lida);
        EXPECT_EQ(MontaRegistro10(inf, TClaPeriodoSintegra(QStringLiteral("022024")), 3, 1).mid(30, 35),
                  razao.left(35));
        // Columns keep their order, constraints and indexes; new text goes in and out unchanged.
        EXPECT_EQ(colunasDaTabela(banco, QStringLiteral("TBID")).mid(0, 4),
                  (QStringList{"CNPJ", "IE", "RAZSOCIAL", "LOGRADOURO"}));
        EXPECT_TRUE(ClaApiFdb::IndexExists(banco.db(), QStringLiteral("TBPR_DESCRICAO_IDX")));
        EXPECT_NE(banco.exec(QStringLiteral("INSERT INTO TBPR (PRODUTO) VALUES ('P2')")), QString());
        EXPECT_EQ(banco.exec(QStringLiteral("INSERT INTO TBPR (PRODUTO, DESCRICAO) VALUES ('P3', :D)"),
                             {{QStringLiteral(":D"), QStringLiteral("ÇÃ€ ÿ")}}),
                  QString());
        EXPECT_EQ(banco.scalar(QStringLiteral("SELECT DESCRICAO FROM TBPR WHERE PRODUTO = 'P3'")).toString(),
                  QStringLiteral("ÇÃ€ ÿ"));
        EXPECT_EQ(banco
                      .scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F ON "
                                             "F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE WHERE F.RDB$FIELD_TYPE IN "
                                             "(14, 37) AND COALESCE(F.RDB$CHARACTER_SET_ID, 0) = 0 AND "
                                             "R.RDB$RELATION_NAME NOT STARTING WITH 'RDB$' AND "
                                             "R.RDB$RELATION_NAME NOT STARTING WITH 'MON$' AND "
                                             "R.RDB$RELATION_NAME NOT STARTING WITH 'SEC$'"))
                      .toInt(),
                  0);
        banco.desconecta();
        // A second run finds nothing left to convert.
        ASSERT_TRUE(ZepCriTab::Executa(banco.filePath())) << qPrintable(dialogs.texts().join(QLatin1Char('|')));
        EXPECT_TRUE(dialogs.texts().isEmpty()) << qPrintable(dialogs.texts().join(QLatin1Char('|')));
    }
}
