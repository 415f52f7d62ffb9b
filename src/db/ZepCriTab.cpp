#include "db/ZepCriTab.h"

#include "common/ZepDialogs.h"
#include "db/ClaApiFdb.h"
#include "db/TClaConst.h"

#include <QAtomicInt>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>

namespace {

const QString kDataVazia = QStringLiteral("DEFAULT '01/01/0001'");

QString colunas(const QStringList& nomes, const QString& tipo) {
    QStringList out;
    for (const QString& n : nomes)
        out << n + QLatin1Char(' ') + tipo;
    return out.join(QStringLiteral(", "));
}

QString valores(const QStringList& nomes) { return colunas(nomes, QStringLiteral("NUMERIC(15,2) DEFAULT 0.00")); }

const QString kCreateTBID =
    QStringLiteral("CREATE TABLE TBID (CNPJ VARCHAR(14) NOT NULL, IE VARCHAR(14) DEFAULT '', "
                   "RAZSOCIAL VARCHAR(60) DEFAULT '', LOGRADOURO VARCHAR(34) DEFAULT '', NUMERO VARCHAR(05) DEFAULT '', "
                   "COMPLETO VARCHAR(22) DEFAULT '', BAIRRO VARCHAR(15) DEFAULT '', MUNICIPIO VARCHAR(30) DEFAULT '', "
                   "UF VARCHAR(02) DEFAULT '', FAX VARCHAR(10) DEFAULT '', CEP VARCHAR(08) DEFAULT '', "
                   "CONTATO VARCHAR(28) DEFAULT '', FONE VARCHAR(12) DEFAULT '', CONTIPI CHAR(1) DEFAULT '')");

const QString kCreateTBPR = QStringLiteral("CREATE TABLE TBPR (PRODUTO VARCHAR(14) NOT NULL, DESCRICAO VARCHAR(53) NOT NULL, "
                                           "UNIDADE VARCHAR(06) DEFAULT '', NCM VARCHAR(08) DEFAULT '', "
                                           "CODRUV VARCHAR(14) DEFAULT '')");

QString createTBNF() {
    return QStringLiteral("CREATE TABLE TBNF (ID INTEGER NOT NULL, CNPJ VARCHAR(14) DEFAULT '', "
                          "NUMNF VARCHAR(09) DEFAULT '', MODELO VARCHAR(02) DEFAULT '', SERIE VARCHAR(03) DEFAULT '', "
                          "DTEMISSAO DATE ") +
           kDataVazia + QStringLiteral(", DTSAIENT DATE ") + kDataVazia +
           QStringLiteral(", IE VARCHAR(14) DEFAULT '', UF VARCHAR(02) DEFAULT '', CFOP VARCHAR(04) DEFAULT '', ") +
           valores({"VLRBC", "VLRICMS", "VLRBCST", "VLRICMSST", "VLRPROD", "VLRFRETE", "VLRSEGURO", "VLROUTDESP",
                    "VLRIPI", "VLRDESC", "VLRTOTAL", "VLRPISCOF", "VLRSERVIC", "VLRCOMPLE"}) +
           QStringLiteral(", TIPOFRETE VARCHAR(01) DEFAULT '', CGCFRETE VARCHAR(14) DEFAULT '', "
                          "UFFRETE VARCHAR(02) DEFAULT '', ") +
           colunas({"PLACA1", "PLACA2", "PLACA3"}, QStringLiteral("VARCHAR(07) DEFAULT ''")) + QStringLiteral(", ") +
           valores({"VLRFRETTRA", "VLRALIQTRA", "VLRICMSTRA"}) +
           QStringLiteral(", SITUACAO VARCHAR(01) DEFAULT '', MESANOAPU VARCHAR(06) DEFAULT '', "
                          "CODUNIDEXE VARCHAR(10) DEFAULT '', NFEMPENHO VARCHAR(10) DEFAULT '')");
}

QString createTBITNF() {
    return QStringLiteral("CREATE TABLE TBITNF (ID INTEGER NOT NULL, CNPJ VARCHAR(14) DEFAULT '', "
                          "IE VARCHAR(14) DEFAULT '', UF VARCHAR(02) DEFAULT '', NUMNF VARCHAR(09) DEFAULT '', "
                          "MODELO VARCHAR(02) DEFAULT '', SERIE VARCHAR(03) DEFAULT '', DTEMISSAO TIMESTAMP ") +
           kDataVazia +
           QStringLiteral(", NUMITEM INTEGER, PRODUTO VARCHAR(14) DEFAULT '', CFOP VARCHAR(04) DEFAULT '', "
                          "CST VARCHAR(03) DEFAULT '', ") +
           valores({"QTD", "VLRPROD", "ALIQICMS", "ALIQIPI", "VLRIPI", "VLRBC", "VLRBCST", "VLRICMSST", "VLRDESC",
                    "VLRFRETE", "VLRSEGURO", "VLROUTDESP", "REDUCAOBC"}) +
           QStringLiteral(", ORIGEMINF VARCHAR(01) DEFAULT '', ") + valores({"BCSTORIGEM", "ICMSSTREPA", "ICMSSTCOMP"}) +
           QStringLiteral(")");
}

const QString kCreateTBSTGER = QStringLiteral(
    "CREATE TABLE TBSTGER (TIPO VARCHAR(2) NOT NULL, REGISTRO VARCHAR(126) NOT NULL, MESANO VARCHAR(6) NOT NULL)");

const QString kCreateTBNFCANC =
    QStringLiteral("CREATE TABLE TBNFCANC (ID INTEGER NOT NULL, CHAVE VARCHAR(75) NOT NULL, DTCANCELA DATE)");

const QString kCreateTBPRINV = QStringLiteral(
    "CREATE TABLE TBPRINV (ID INTEGER, DESCRICAO VARCHAR(75) NOT NULL, ENVIADO CHAR(1), DTINVENT DATE)");

const QString kCreateTBPRINVITEM = QStringLiteral(
    "CREATE TABLE TBPRINVITEM (IDINV INTEGER, IDITEM INTEGER, PRODUTO VARCHAR(14) NOT NULL, "
    "QTD NUMERIC(15,2) DEFAULT 0.00, VRPRODUTO NUMERIC(15,2) DEFAULT 0.00, CODPOSSE CHAR(1), "
    "CNPJPOSSE VARCHAR(14) DEFAULT '', IEPOSSE VARCHAR(14) DEFAULT '', UFPOSSE VARCHAR(2) DEFAULT '')");

QString createTBNF61() {
    return QStringLiteral("CREATE TABLE TBNF61 (ID INTEGER NOT NULL, MODELO VARCHAR(02) DEFAULT '', "
                          "SERIE VARCHAR(03) DEFAULT '', SUBSERIE VARCHAR(02) DEFAULT '', NUMNF VARCHAR(09) DEFAULT '', "
                          "UF VARCHAR(02) DEFAULT '', DTEMISSAO DATE ") +
           kDataVazia + QStringLiteral(", ") +
           valores({"VLRBC", "VLRICMS", "VLRISENTO", "VLROUTRAS", "VLRDESC", "VLRNTRIBU", "VLRTOTAL"}) +
           QStringLiteral(", MESANOAPU VARCHAR(06) DEFAULT '')");
}

QString createTBITNF61() {
    return QStringLiteral("CREATE TABLE TBITNF61 (ID INTEGER NOT NULL, MODELO VARCHAR(02) DEFAULT '', "
                          "SERIE VARCHAR(03) DEFAULT '', SUBSERIE VARCHAR(02) DEFAULT '', NUMNF VARCHAR(09) DEFAULT '', "
                          "UF VARCHAR(02) DEFAULT '', DTEMISSAO DATE ") +
           kDataVazia + QStringLiteral(", NUMITEM INTEGER, PRODUTO VARCHAR(14) DEFAULT '', ") +
           valores({"QTD", "VLRPROD", "ALIQICMS", "VLRBC", "VLRDESC", "VLRISENTA", "VLROUTRAS", "VLRNTRIB"}) +
           QStringLiteral(", MESANOAPU VARCHAR(06) DEFAULT '')");
}

QString createTBCTRC() {
    return QStringLiteral("CREATE TABLE TBCTRC (ID INTEGER NOT NULL, MESANO VARCHAR(06) DEFAULT '', "
                          "MODELO VARCHAR(02) DEFAULT '', SERIE VARCHAR(03) DEFAULT '', SUBSERIE VARCHAR(02) DEFAULT '', "
                          "NUMCTRC VARCHAR(09) DEFAULT '', UF VARCHAR(02) DEFAULT '', CNPJ VARCHAR(14) DEFAULT '', "
                          "IE VARCHAR(14) DEFAULT '', CFOP VARCHAR(04) DEFAULT '', DTEMISSAO DATE, "
                          "TIPOFRETE VARCHAR(01), SITUACAO VARCHAR(01), ") +
           valores({"VLRBC", "VLRICMS", "VLRISENTA", "VLROUTRA", "VLRTOTAL"}) + QStringLiteral(")");
}

const QString kCreateTBGNRE = QStringLiteral(
    "CREATE TABLE TBGNRE (ID INTEGER NOT NULL, CNPJ VARCHAR(14) DEFAULT '', IE VARCHAR(14) DEFAULT '', "
    "DTGNRE DATE, UFSUBS VARCHAR(02) DEFAULT '', UFFAVO VARCHAR(02) DEFAULT '', BANCO VARCHAR(03) DEFAULT '', "
    "AGENCIA VARCHAR(04) DEFAULT '', NUMERO VARCHAR(20) DEFAULT '', VALOR NUMERIC(15,2) DEFAULT 0.00, "
    "DTVENC DATE, MESANO VARCHAR(06) DEFAULT '', CONVEN VARCHAR(30) DEFAULT '')");

const QString kCreateTBPART = QStringLiteral(
    "CREATE TABLE TBPART (IDPART INTEGER, NOME VARCHAR(100) DEFAULT '', CNPJ VARCHAR(14) DEFAULT '', "
    "CPF VARCHAR(11) DEFAULT '', IE VARCHAR(14) DEFAULT '', UF VARCHAR(2) DEFAULT '')");

const QString kCreateTBNOTAINUTI = QStringLiteral(
    "CREATE TABLE TBNOTAINUTI (UF VARCHAR(02) DEFAULT '', ANO VARCHAR(04) DEFAULT '', CNPJ VARCHAR(14) DEFAULT '', "
    "MODELO VARCHAR(03) DEFAULT '', SERIE VARCHAR(03) DEFAULT '', NROINI VARCHAR(09) DEFAULT '', "
    "NROFIM VARCHAR(09) DEFAULT '', DTRECEB DATE, STATUS VARCHAR(03) DEFAULT '', PROTOCOLO VARCHAR(25) DEFAULT '')");

const QString kPreencheTBPART = QStringLiteral(
    " INSERT INTO TBPART (IDPART, CPF, CNPJ, IE, UF, NOME) SELECT DISTINCT 0,        CASE WHEN CHAR_LENGTH(N.CNPJ) = "
    "11 THEN N.CNPJ        END AS CPF,        CASE WHEN CHAR_LENGTH(N.CNPJ) = 14 THEN N.CNPJ        END AS CNPJ,     "
    "   N.IE, N.UF, '' AS RAZSOCIAL FROM TBNF N UNION SELECT DISTINCT 0,        CASE WHEN CHAR_LENGTH(C.CNPJ) = 11 "
    "THEN C.CNPJ        END AS CPF,        CASE WHEN CHAR_LENGTH(C.CNPJ) = 14 THEN C.CNPJ        END AS CNPJ,       "
    " C.IE, C.UF, '' AS RAZSOCIAL FROM TBCTRC C UNION SELECT DISTINCT 0,        CASE WHEN CHAR_LENGTH(P.CNPJPOSSE) "
    "= 11 THEN P.CNPJPOSSE        END AS CPF,        CASE WHEN CHAR_LENGTH(P.CNPJPOSSE) = 14 THEN P.CNPJPOSSE      "
    "  END AS CNPJ,        P.IEPOSSE, P.UFPOSSE, '' AS RAZSOCIAL FROM TBPRINVITEM P UNION SELECT DISTINCT  0,      "
    "  CASE WHEN CHAR_LENGTH(ID.CNPJ) = 11 THEN ID.CNPJ        END AS CPF,        CASE WHEN CHAR_LENGTH(ID.CNPJ) = "
    "14 THEN ID.CNPJ        END AS CNPJ,         ID.IE, ID.UF, ID.RAZSOCIAL FROM TBID ID");

QString createTrigger(const QString& tabela, const QString& coluna, const QString& gerador) {
    return QStringLiteral(" CREATE TRIGGER TRIG_%1_BI FOR %1  ACTIVE BEFORE INSERT POSITION 0 AS begin   if (NEW.%2 IS "
                          "NULL or NEW.%2 = 0)  then     NEW.%2 = gen_id(%3,1); end")
        .arg(tabela, coluna, gerador);
}

// The routine's own connection, statement runner and metadata questions.
class CriaTabelas {
public:
    explicit CriaTabelas(const QString& nomeConexao) : nomeConexao_(nomeConexao) {
        db_ = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), nomeConexao_);
    }
    ~CriaTabelas() {
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(nomeConexao_);
        SetBusyCursor(false);
    }

    bool executa(const QString& fileName);

private:
    bool run(const QString& sql, const QVariantMap& params = {}) { return ClaApiFdb::RunDSQL(db_, sql, params); }
    bool criaTabela(const QString& tabela, const QString& sql) {
        return ClaApiFdb::TableExists(db_, tabela) || run(sql);
    }
    bool criaCampo(const QString& tabela, const QString& campo, const QStringList& sqls) {
        if (ClaApiFdb::FieldExists(db_, tabela, campo))
            return true;
        for (const QString& sql : sqls)
            if (!run(sql))
                return false;
        return true;
    }
    bool criaIndice(const QString& tabela, const QString& coluna) {
        const QString nome = tabela + QLatin1Char('_') + coluna + QStringLiteral("_IDX");
        return ClaApiFdb::IndexExists(db_, nome) ||
               run(QStringLiteral("CREATE INDEX %1 ON %2 (%3);").arg(nome, tabela, coluna));
    }
    bool criaGerador(const QString& nome) {
        return ClaApiFdb::GeneratorExists(db_, nome) || (run(QStringLiteral("CREATE GENERATOR ") + nome) &&
                                                         run(QStringLiteral("SET GENERATOR ") + nome + " TO 0"));
    }
    bool criaTrigger(const QString& tabela, const QString& coluna, const QString& gerador) {
        return ClaApiFdb::TriggerExists(db_, QStringLiteral("TRIG_") + tabela + QStringLiteral("_BI")) ||
               run(createTrigger(tabela, coluna, gerador));
    }
    bool consulta(const QString& sql, QVariant& valor);
    bool preencheParticipantes();

    QString nomeConexao_;
    QSqlDatabase db_;
};

bool CriaTabelas::consulta(const QString& sql, QVariant& valor) {
    QSqlQuery query(db_);
    query.setForwardOnly(true);
    if (!query.exec(sql)) {
        ShowMessageKind(0, QStringLiteral("Erro DSQL: \r") + sql + QStringLiteral("\n\r") +
                               ClaApiFdb::TextoErroQt(query.lastError()));
        return false;
    }
    valor = query.next() ? query.value(0) : QVariant();
    return true;
}

bool CriaTabelas::preencheParticipantes() {
    QVariant importou;
    QVariant participantes;
    // Same count as ClaApiFdb::GetQtdRecord, but a failure must stop the routine with its message.
    if (!consulta(QStringLiteral("SELECT IMPORTOU FROM TBIMP"), importou) ||
        !consulta(QStringLiteral("SELECT COUNT(*) FROM TBPART"), participantes))
        return false;
    if (participantes.toLongLong() == 0 && importou.toString().trimmed() == QLatin1String("N")) {
        if (!run(kPreencheTBPART))
            return false;
    }
    return run(QStringLiteral("update tbimp set importou = :importou"), {{QStringLiteral(":importou"), QStringLiteral("S")}});
}

bool CriaTabelas::executa(const QString& fileName) {
    const TClaConst& constantes = TClaConst::Instance();
    if (!ClaApiFdb::ConectaBanco(db_, fileName, constantes.GetUserBcoFDB(), constantes.GetPassBcoFDB()))
        return false;

    const QString tbnf = QStringLiteral("TBNF");
    const QString tbitnf = QStringLiteral("TBITNF");
    const QString tbstger = QStringLiteral("TBSTGER");

    if (!criaTabela(QStringLiteral("TBID"), kCreateTBID))
        return false;
    if (!criaCampo(QStringLiteral("TBID"), QStringLiteral("CONTIPI"), {QStringLiteral("ALTER TABLE TBID ADD CONTIPI CHAR(1)")}))
        return false;
    if (!criaTabela(QStringLiteral("TBPR"), kCreateTBPR))
        return false;
    if (!criaTabela(tbnf, createTBNF()))
        return false;
    // Only VLRPISCOF is asked about: the three columns arrived together.
    if (!criaCampo(tbnf, QStringLiteral("VLRPISCOF"),
                   {QStringLiteral("ALTER TABLE TBNF ADD VLRPISCOF NUMERIC(15,2) DEFAULT 0.00"),
                    QStringLiteral("ALTER TABLE TBNF ADD VLRSERVIC NUMERIC(15,2) DEFAULT 0.00"),
                    QStringLiteral("ALTER TABLE TBNF ADD VLRCOMPLE NUMERIC(15,2) DEFAULT 0.00")}))
        return false;
    if (!criaCampo(tbnf, QStringLiteral("TIPOEMISSAO"), {QStringLiteral("ALTER TABLE TBNF ADD TIPOEMISSAO CHAR(1)")}))
        return false;
    if (!criaCampo(tbnf, QStringLiteral("CHAVENFE"), {QStringLiteral("ALTER TABLE TBNF ADD CHAVENFE VARCHAR(75)")}))
        return false;
    if (!criaCampo(tbnf, QStringLiteral("TIPO"), {QStringLiteral("ALTER TABLE TBNF ADD TIPO VARCHAR(3)")}))
        return false;
    if (!run(QStringLiteral("update TBNF set TIPO='NFE' where not CHAVENFE is null")) ||
        !run(QStringLiteral("update TBNF set TIPO='DIG' where CHAVENFE is null")))
        return false;
    if (!criaTabela(tbitnf, createTBITNF()))
        return false;
    if (!criaCampo(tbitnf, QStringLiteral("CANCELA"), {QStringLiteral("ALTER TABLE TBITNF ADD CANCELA CHAR(1)")}))
        return false;
    if (!criaCampo(tbitnf, QStringLiteral("RATEIO"), {QStringLiteral("ALTER TABLE TBITNF ADD RATEIO CHAR(1) DEFAULT 'N'")}))
        return false;
    if (!criaTabela(tbstger, kCreateTBSTGER))
        return false;
    if (!criaCampo(tbstger, QStringLiteral("SEQ"), {QStringLiteral("ALTER TABLE TBSTGER ADD SEQ CHAR(1)")}))
        return false;
    if (!criaCampo(tbstger, QStringLiteral("ORDEM"), {QStringLiteral("ALTER TABLE TBSTGER ADD ORDEM INTEGER")}))
        return false;

    const QList<std::pair<QString, QString>> tabelas = {
        {QStringLiteral("TBNFCANC"), kCreateTBNFCANC}, {QStringLiteral("TBPRINV"), kCreateTBPRINV},
        {QStringLiteral("TBPRINVITEM"), kCreateTBPRINVITEM}, {QStringLiteral("TBNF61"), createTBNF61()},
        {QStringLiteral("TBITNF61"), createTBITNF61()},     {QStringLiteral("TBCTRC"), createTBCTRC()},
        {QStringLiteral("TBGNRE"), kCreateTBGNRE},
    };
    for (const auto& [tabela, sql] : tabelas)
        if (!criaTabela(tabela, sql))
            return false;

    const QList<std::pair<QString, QString>> indices = {
        {"TBPR", "PRODUTO"}, {"TBPR", "DESCRICAO"}, {"TBNF", "CNPJ"},   {"TBNF", "IE"},     {"TBNF", "MODELO"},
        {"TBNF", "NUMNF"},   {"TBNF", "SERIE"},     {"TBNF", "UF"},     {"TBITNF", "CNPJ"}, {"TBITNF", "IE"},
        {"TBITNF", "MODELO"}, {"TBITNF", "NUMNF"},  {"TBITNF", "SERIE"}, {"TBITNF", "UF"},
    };
    for (const auto& [tabela, coluna] : indices)
        if (!criaIndice(tabela, coluna))
            return false;

    for (const char* gerador : {"GEN_TBNF_ID", "GEN_TBNF61_ID", "GEN_TBCTRC_ID", "GEN_TBNFCAC_ID", "GEN_TBITNF_ID",
                                "GEN_TBITNF61_ID", "GEN_TBGNRE_ID"})
        if (!criaGerador(QString::fromLatin1(gerador)))
            return false;

    // TBNFCANC's generator is spelled without the second N in every existing database.
    const QList<std::pair<QString, QString>> triggers = {
        {"TBGNRE", "gen_tbgnre_id"}, {"TBNF", "gen_tbnf_id"},     {"TBNF61", "gen_tbnf61_id"},
        {"TBNFCANC", "gen_tbnfcac_id"}, {"TBITNF", "gen_tbitnf_id"}, {"TBITNF61", "gen_tbitnf61_id"},
        {"TBCTRC", "gen_tbctrc_id"},
    };
    for (const auto& [tabela, gerador] : triggers)
        if (!criaTrigger(tabela, QStringLiteral("id"), gerador))
            return false;

    if (!ClaApiFdb::TableExists(db_, QStringLiteral("TBIMP"))) {
        if (!run(QStringLiteral("CREATE TABLE TBIMP ( IMPORTOU  VARCHAR(01));")) ||
            !run(QStringLiteral("INSERT INTO TBIMP (IMPORTOU) VALUES (:IMPORTOU)"),
                 {{QStringLiteral(":IMPORTOU"), QStringLiteral("N")}}))
            return false;
    }

    if (!criaTabela(QStringLiteral("TBPART"), kCreateTBPART) || !criaIndice(QStringLiteral("TBPART"), "CNPJ") ||
        !criaIndice(QStringLiteral("TBPART"), "IE") || !criaIndice(QStringLiteral("TBPART"), "CPF") ||
        !criaGerador(QStringLiteral("GEN_TBPART_ID")) ||
        !criaTrigger(QStringLiteral("TBPART"), QStringLiteral("IDPART"), QStringLiteral("gen_tbpart_id")))
        return false;

    if (!preencheParticipantes())
        return false;

    return criaTabela(QStringLiteral("TBNOTAINUTI"), kCreateTBNOTAINUTI);
}

} // namespace

bool ZepCriTab::Executa(const QString& fileName) {
    // Each run gets a connection name of its own, so a routine started while another is still
    // unwinding (or the data module's connection) is never disturbed.
    static QAtomicInt contador;
    CriaTabelas rotina(QStringLiteral("ZepCriTab_%1").arg(contador.fetchAndAddRelaxed(1)));
    return rotina.executa(fileName);
}
