#include "db/ZepCriTab.h"

#include "db/ClaApiFdb.h"
#include "db/TClaConst.h"
#include "db/ZepProcedimentos.h"
#include "db/ZepSql.h"

#include <QAtomicInt>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace {

const QString kDataVazia = QStringLiteral("DEFAULT '01/01/0001'");

QString colunas(const QStringList& nomes, const QString& tipo) {
    QStringList out;
    for (const QString& n : nomes)
        out << n + QLatin1Char(' ') + tipo;
    return out.join(QStringLiteral(", "));
}

QString valores(const QStringList& nomes) {
    return colunas(nomes, QStringLiteral("NUMERIC(15,2) DEFAULT 0.00"));
}

const QString kCreateTBID = QStringLiteral(
    "CREATE TABLE TBID (CNPJ VARCHAR(14) NOT NULL, IE VARCHAR(14) DEFAULT '', "
    "RAZSOCIAL VARCHAR(60) DEFAULT '', LOGRADOURO VARCHAR(34) DEFAULT '', NUMERO VARCHAR(05) DEFAULT '', "
    "COMPLETO VARCHAR(22) DEFAULT '', BAIRRO VARCHAR(15) DEFAULT '', MUNICIPIO VARCHAR(30) DEFAULT '', "
    "UF VARCHAR(02) DEFAULT '', FAX VARCHAR(10) DEFAULT '', CEP VARCHAR(08) DEFAULT '', "
    "CONTATO VARCHAR(28) DEFAULT '', FONE VARCHAR(12) DEFAULT '', CONTIPI CHAR(1) DEFAULT '')");

const QString kCreateTBPR =
    QStringLiteral("CREATE TABLE TBPR (PRODUTO VARCHAR(14) NOT NULL, DESCRICAO VARCHAR(53) NOT NULL, "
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
           QStringLiteral(", ORIGEMINF VARCHAR(01) DEFAULT '', ") +
           valores({"BCSTORIGEM", "ICMSSTREPA", "ICMSSTCOMP"}) + QStringLiteral(")");
}

const QString kCreateTBSTGER = QStringLiteral(
    "CREATE TABLE TBSTGER (TIPO VARCHAR(2) NOT NULL, REGISTRO VARCHAR(126) NOT NULL, MESANO VARCHAR(6) NOT NULL)");

const QString kCreateTBNFCANC =
    QStringLiteral("CREATE TABLE TBNFCANC (ID INTEGER NOT NULL, CHAVE VARCHAR(75) NOT NULL, DTCANCELA DATE)");

const QString kCreateTBPRINV =
    QStringLiteral("CREATE TABLE TBPRINV (ID INTEGER, DESCRICAO VARCHAR(75) NOT NULL, ENVIADO CHAR(1), DTINVENT DATE)");

const QString kCreateTBPRINVITEM =
    QStringLiteral("CREATE TABLE TBPRINVITEM (IDINV INTEGER, IDITEM INTEGER, PRODUTO VARCHAR(14) NOT NULL, "
                   "QTD NUMERIC(15,2) DEFAULT 0.00, VRPRODUTO NUMERIC(15,2) DEFAULT 0.00, CODPOSSE CHAR(1), "
                   "CNPJPOSSE VARCHAR(14) DEFAULT '', IEPOSSE VARCHAR(14) DEFAULT '', UFPOSSE VARCHAR(2) DEFAULT '')");

QString createTBNF61() {
    return QStringLiteral(
               "CREATE TABLE TBNF61 (ID INTEGER NOT NULL, MODELO VARCHAR(02) DEFAULT '', "
               "SERIE VARCHAR(03) DEFAULT '', SUBSERIE VARCHAR(02) DEFAULT '', NUMNF VARCHAR(09) DEFAULT '', "
               "UF VARCHAR(02) DEFAULT '', DTEMISSAO DATE ") +
           kDataVazia + QStringLiteral(", ") +
           valores({"VLRBC", "VLRICMS", "VLRISENTO", "VLROUTRAS", "VLRDESC", "VLRNTRIBU", "VLRTOTAL"}) +
           QStringLiteral(", MESANOAPU VARCHAR(06) DEFAULT '')");
}

QString createTBITNF61() {
    return QStringLiteral(
               "CREATE TABLE TBITNF61 (ID INTEGER NOT NULL, MODELO VARCHAR(02) DEFAULT '', "
               "SERIE VARCHAR(03) DEFAULT '', SUBSERIE VARCHAR(02) DEFAULT '', NUMNF VARCHAR(09) DEFAULT '', "
               "UF VARCHAR(02) DEFAULT '', DTEMISSAO DATE ") +
           kDataVazia + QStringLiteral(", NUMITEM INTEGER, PRODUTO VARCHAR(14) DEFAULT '', ") +
           valores({"QTD", "VLRPROD", "ALIQICMS", "VLRBC", "VLRDESC", "VLRISENTA", "VLROUTRAS", "VLRNTRIB"}) +
           QStringLiteral(", MESANOAPU VARCHAR(06) DEFAULT '')");
}

QString createTBCTRC() {
    return QStringLiteral(
               "CREATE TABLE TBCTRC (ID INTEGER NOT NULL, MESANO VARCHAR(06) DEFAULT '', "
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

const QString kCreateTBPART =
    QStringLiteral("CREATE TABLE TBPART (IDPART INTEGER, NOME VARCHAR(100) DEFAULT '', CNPJ VARCHAR(14) DEFAULT '', "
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
    }

    bool executa(const QString& fileName);
    // What stopped the routine.
    const TResultado& Falha() const { return falha_; }

private:
    bool run(const QString& sql, const QVariantMap& params = {}) {
        falha_ = ZepSql::Executa(db_, sql, params);
        return falha_.Ok();
    }
    bool falhou(const QString& sql, const QSqlQuery& query) {
        falha_ = ZepSql::FalhaDSQL(sql, query.lastError());
        return false;
    }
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
    // Creates the procedure, or brings a stored one whose text differs up to date. A procedure in
    // use by another connection cannot change, so an unchanged one is left alone. Tables without a
    // column it reads (a database from elsewhere) cannot hold it: it is left out, and the work that
    // calls it reports the engine's error.
    bool criaProcedimento(const TProcedimento& p) {
        for (const QString& coluna : p.Colunas())
            if (!ClaApiFdb::FieldExists(db_, coluna.section(QLatin1Char('.'), 0, 0),
                                        coluna.section(QLatin1Char('.'), 1)))
                return true;
        QVariant fonte;
        if (!consulta(QStringLiteral("SELECT RDB$PROCEDURE_SOURCE FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = '") +
                          p.nome + QLatin1Char('\''),
                      fonte))
            return false;
        if (!fonte.isNull() && fonte.toString().trimmed() == p.corpo.trimmed())
            return true;
        return run(QStringLiteral("CREATE OR ALTER PROCEDURE ") + p.nome + QLatin1Char(' ') + p.cabecalho +
                   QStringLiteral("\nAS\n") + p.corpo);
    }
    bool consulta(const QString& sql, QVariant& valor);
    bool linhas(const QString& sql, const QVariantList& params, QList<QVariantList>& saida);
    bool preencheParticipantes();
    bool converteTextosSemCharset();
    bool converteColuna(const QString& tabela, const QVariantList& coluna);

    QString nomeConexao_;
    QSqlDatabase db_;
    TResultado falha_;
};

bool CriaTabelas::consulta(const QString& sql, QVariant& valor) {
    QSqlQuery query(db_);
    query.setForwardOnly(true);
    if (!query.exec(sql))
        return falhou(sql, query);
    valor = query.next() ? query.value(0) : QVariant();
    return true;
}

bool CriaTabelas::linhas(const QString& sql, const QVariantList& params, QList<QVariantList>& saida) {
    saida.clear();
    QSqlQuery query(db_);
    query.setForwardOnly(true);
    bool ok = query.prepare(sql);
    for (const QVariant& v : params)
        query.addBindValue(v);
    if (!ok || !query.exec())
        return falhou(sql, query);
    while (query.next()) {
        QVariantList linha;
        for (int i = 0; i < query.record().count(); ++i)
            linha << query.value(i);
        saida << linha;
    }
    return true;
}

// Text columns without a character set hold Windows-1252 bytes (older versions and other tools
// wrote them so), which the engine hands over untouched and the driver would read as UTF-8. Each
// becomes a UTF8 column holding the same text, and new columns default to UTF8. Metadata changes
// commit one by one in Firebird, so each step can be resumed: the copy lives in ZEPW_<column>
// until it takes the column's name.
bool CriaTabelas::converteTextosSemCharset() {
    QVariant padrao;
    if (!consulta(QStringLiteral("SELECT TRIM(RDB$CHARACTER_SET_NAME) FROM RDB$DATABASE"), padrao))
        return false;
    const QString charset = padrao.toString().trimmed().toUpper();
    if (charset == QLatin1String("NONE") || charset == QLatin1String("WIN1252") || charset.isEmpty()) {
        if (!run(QStringLiteral("ALTER DATABASE SET DEFAULT CHARACTER SET UTF8")))
            return false;
    }
    // A copy left by a run that stopped half-way: it takes its column's place when the column is
    // gone, and is thrown away (the column is converted again below) when it is not.
    QList<QVariantList> colunas;
    if (!linhas(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME), TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS "
                               "WHERE RDB$FIELD_NAME STARTING WITH 'ZEPW_'"),
                {}, colunas))
        return false;
    static const QRegularExpression nomeSimples(QStringLiteral("^[A-Z][A-Z0-9_$]{0,30}$"));
    for (const QVariantList& c : colunas) {
        const QString tabela = c.value(0).toString(), copia = c.value(1).toString();
        if (!nomeSimples.match(tabela).hasMatch() || !nomeSimples.match(copia).hasMatch())
            continue;
        const QString coluna = copia.mid(5);
        const QString sql = ClaApiFdb::FieldExists(db_, tabela, coluna)
                                ? QStringLiteral("ALTER TABLE %1 DROP %2").arg(tabela, copia)
                                : QStringLiteral("ALTER TABLE %1 ALTER %2 TO %3").arg(tabela, copia, coluna);
        if (!run(sql))
            return false;
    }
    if (!linhas(
            QStringLiteral("SELECT TRIM(RF.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, "
                           "COALESCE(F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_LENGTH), RF.RDB$FIELD_POSITION, "
                           "COALESCE(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0), "
                           "CAST(COALESCE(RF.RDB$DEFAULT_SOURCE, F.RDB$DEFAULT_SOURCE) AS VARCHAR(200)) "
                           "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                           "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
                           "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND R.RDB$VIEW_BLR IS NULL "
                           "AND F.RDB$FIELD_TYPE IN (14, 37) AND COALESCE(F.RDB$CHARACTER_SET_ID, 0) = 0 "
                           "ORDER BY 1, RF.RDB$FIELD_POSITION"),
            {}, colunas))
        return false;
    for (const QVariantList& c : colunas)
        if (!converteColuna(c.value(0).toString(), c))
            return false;
    return true;
}

bool CriaTabelas::converteColuna(const QString& tabela, const QVariantList& c) {
    // Room for the copy's prefix within Firebird's 31-character names.
    static const QRegularExpression nomeSimples(QStringLiteral("^[A-Z][A-Z0-9_$]{0,25}$"));
    static const QRegularExpression padraoSimples(QStringLiteral("^DEFAULT\\s+('[^']*'|NULL)$"),
                                                  QRegularExpression::CaseInsensitiveOption);
    const QString coluna = c.value(1).toString();
    // Names go into the statements as they are: only plain identifiers are touched.
    if (!nomeSimples.match(tabela).hasMatch() || !nomeSimples.match(coluna).hasMatch() ||
        coluna.startsWith(QLatin1String("ZEPW_")))
        return true;
    const QString copia = QStringLiteral("ZEPW_") + coluna;
    const QString tipo = QStringLiteral("%1(%2)")
                             .arg(c.value(2).toInt() == 14 ? QStringLiteral("CHAR") : QStringLiteral("VARCHAR"))
                             .arg(qMax(1, c.value(3).toInt()));
    const bool naoNulo = c.value(5).toInt() != 0;
    QString padrao = c.value(6).toString().trimmed();
    if (!padraoSimples.match(padrao).hasMatch())
        padrao.clear();
    // A NOT NULL column can only be added to a table with rows with a default; one the column did
    // not have is dropped again once the copy is in place.
    const bool padraoProvisorio = naoNulo && padrao.isEmpty();
    if (padraoProvisorio)
        padrao = QStringLiteral("DEFAULT ''");

    // Plain indexes on the column are dropped and made again; one behind a constraint is left, and
    // so is the column.
    QList<QVariantList> segmentos;
    if (!linhas(QStringLiteral("SELECT TRIM(I.RDB$INDEX_NAME), COALESCE(I.RDB$UNIQUE_FLAG, 0), "
                               "COALESCE(I.RDB$INDEX_TYPE, 0), TRIM(S.RDB$FIELD_NAME), "
                               "(SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS RC "
                               "WHERE RC.RDB$INDEX_NAME = I.RDB$INDEX_NAME) "
                               "FROM RDB$INDICES I JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
                               "WHERE I.RDB$RELATION_NAME = ? ORDER BY 1, S.RDB$FIELD_POSITION"),
                {tabela}, segmentos))
        return false;
    QStringList ordemIndices;
    QMap<QString, QStringList> camposIndice;
    QMap<QString, QString> criaIndice;
    QSet<QString> usamColuna;
    for (const QVariantList& s : segmentos) {
        const QString nome = s.value(0).toString();
        if (!camposIndice.contains(nome)) {
            ordemIndices << nome;
            criaIndice[nome] = QStringLiteral("CREATE %1%2INDEX %3 ON %4 (")
                                   .arg(s.value(1).toInt() ? QStringLiteral("UNIQUE ") : QString(),
                                        s.value(2).toInt() ? QStringLiteral("DESCENDING ") : QString(), nome, tabela);
        }
        camposIndice[nome] << s.value(3).toString();
        if (s.value(3).toString() == coluna) {
            if (s.value(4).toInt() > 0 || !nomeSimples.match(nome).hasMatch())
                return true;
            usamColuna.insert(nome);
        }
    }
    for (const QString& nome : ordemIndices)
        if (usamColuna.contains(nome) && !run(QStringLiteral("DROP INDEX ") + nome))
            return false;

    QString def = QStringLiteral("ALTER TABLE %1 ADD %2 %3 CHARACTER SET UTF8").arg(tabela, copia, tipo);
    if (!padrao.isEmpty())
        def += QLatin1Char(' ') + padrao;
    if (naoNulo)
        def += QStringLiteral(" NOT NULL");
    if (!run(def) ||
        !run(QStringLiteral("UPDATE %1 SET %2 = CAST(%3 AS %4 CHARACTER SET WIN1252)")
                 .arg(tabela, copia, coluna, tipo)) ||
        !run(QStringLiteral("ALTER TABLE %1 DROP %2").arg(tabela, coluna)) ||
        !run(QStringLiteral("ALTER TABLE %1 ALTER %2 TO %3").arg(tabela, copia, coluna)) ||
        !run(QStringLiteral("ALTER TABLE %1 ALTER %2 POSITION %3").arg(tabela, coluna).arg(c.value(4).toInt() + 1)))
        return false;
    if (padraoProvisorio && !run(QStringLiteral("ALTER TABLE %1 ALTER %2 DROP DEFAULT").arg(tabela, coluna)))
        return false;
    for (const QString& nome : ordemIndices) {
        if (!usamColuna.contains(nome))
            continue;
        if (!run(criaIndice.value(nome) + camposIndice.value(nome).join(QStringLiteral(", ")) + QLatin1Char(')')))
            return false;
    }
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
    return run(QStringLiteral("update tbimp set importou = :importou"),
               {{QStringLiteral(":importou"), QStringLiteral("S")}});
}

bool CriaTabelas::executa(const QString& fileName) {
    const TClaConst& constantes = TClaConst::Instance();
    falha_ = ClaApiFdb::ConectaBanco(db_, fileName, constantes.GetUserBcoFDB(), constantes.GetPassBcoFDB());
    if (!falha_)
        return false;
    if (!converteTextosSemCharset())
        return false;

    const QString tbnf = QStringLiteral("TBNF");
    const QString tbitnf = QStringLiteral("TBITNF");
    const QString tbstger = QStringLiteral("TBSTGER");

    if (!criaTabela(QStringLiteral("TBID"), kCreateTBID))
        return false;
    if (!criaCampo(QStringLiteral("TBID"), QStringLiteral("CONTIPI"),
                   {QStringLiteral("ALTER TABLE TBID ADD CONTIPI CHAR(1)")}))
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
    if (!criaCampo(tbitnf, QStringLiteral("RATEIO"),
                   {QStringLiteral("ALTER TABLE TBITNF ADD RATEIO CHAR(1) DEFAULT 'N'")}))
        return false;
    if (!criaTabela(tbstger, kCreateTBSTGER))
        return false;
    if (!criaCampo(tbstger, QStringLiteral("SEQ"), {QStringLiteral("ALTER TABLE TBSTGER ADD SEQ CHAR(1)")}))
        return false;
    if (!criaCampo(tbstger, QStringLiteral("ORDEM"), {QStringLiteral("ALTER TABLE TBSTGER ADD ORDEM INTEGER")}))
        return false;

    const QList<std::pair<QString, QString>> tabelas = {
        {QStringLiteral("TBNFCANC"), kCreateTBNFCANC},       {QStringLiteral("TBPRINV"), kCreateTBPRINV},
        {QStringLiteral("TBPRINVITEM"), kCreateTBPRINVITEM}, {QStringLiteral("TBNF61"), createTBNF61()},
        {QStringLiteral("TBITNF61"), createTBITNF61()},      {QStringLiteral("TBCTRC"), createTBCTRC()},
        {QStringLiteral("TBGNRE"), kCreateTBGNRE},
    };
    for (const auto& [tabela, sql] : tabelas)
        if (!criaTabela(tabela, sql))
            return false;

    const QList<std::pair<QString, QString>> indices = {
        {"TBPR", "PRODUTO"},  {"TBPR", "DESCRICAO"}, {"TBNF", "CNPJ"},    {"TBNF", "IE"},     {"TBNF", "MODELO"},
        {"TBNF", "NUMNF"},    {"TBNF", "SERIE"},     {"TBNF", "UF"},      {"TBITNF", "CNPJ"}, {"TBITNF", "IE"},
        {"TBITNF", "MODELO"}, {"TBITNF", "NUMNF"},   {"TBITNF", "SERIE"}, {"TBITNF", "UF"},
    };
    for (const auto& [tabela, coluna] : indices)
        if (!criaIndice(tabela, coluna))
            return false;
    // Access keys: a cancellation finds its note, and a stored cancellation its row, by the key
    // alone; without these each look-up reads the whole table, and the import of a year of notes
    // and cancellations slows down as the database grows.
    if (!criaIndice(tbnf, QStringLiteral("CHAVENFE")) ||
        !criaIndice(QStringLiteral("TBNFCANC"), QStringLiteral("CHAVE")))
        return false;

    for (const char* gerador : {"GEN_TBNF_ID", "GEN_TBNF61_ID", "GEN_TBCTRC_ID", "GEN_TBNFCAC_ID", "GEN_TBITNF_ID",
                                "GEN_TBITNF61_ID", "GEN_TBGNRE_ID"})
        if (!criaGerador(QString::fromLatin1(gerador)))
            return false;

    // TBNFCANC's generator is spelled without the second N in every existing database.
    const QList<std::pair<QString, QString>> triggers = {
        {"TBGNRE", "gen_tbgnre_id"},    {"TBNF", "gen_tbnf_id"},     {"TBNF61", "gen_tbnf61_id"},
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

    if (!criaTabela(QStringLiteral("TBNOTAINUTI"), kCreateTBNOTAINUTI))
        return false;
    for (const TProcedimento& p : ProcedimentosDoEsquema())
        if (!criaProcedimento(p))
            return false;
    return true;
}

} // namespace

TResultado ZepCriTab::Executa(const QString& fileName) {
    // Each run gets a connection name of its own, so a routine started while another is still
    // unwinding (or the data module's connection) is never disturbed.
    static QAtomicInt contador;
    CriaTabelas rotina(QStringLiteral("ZepCriTab_%1").arg(contador.fetchAndAddRelaxed(1)));
    if (rotina.executa(fileName))
        return {};
    return rotina.Falha();
}
