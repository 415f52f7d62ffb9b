/*
 * Talks to the Firebird engine in two ways: the Qt SQL driver opens connections and queries the
 * system tables, and the Firebird C client API creates a database file and shuts the engine down.
 * Errors from both paths become text and pass through ExplicaErroMotor, which puts a Portuguese
 * explanation before known messages. ConectaBanco calls CriaBanco before opening when the file is
 * missing, and every metadata check goes through one helper that binds upper-cased names as
 * parameters.
 */
#include "db/ClaApiFdb.h"

#include "db/ZepSql.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <ibase.h>
#include <type_traits>

// Status arrays of ISC_STATUS then pass to TextoErroMotor's intptr_t pointer with no cast, so its
// declaration needs no ibase.h.
static_assert(std::is_same_v<ISC_STATUS, std::intptr_t>, "TextoErroMotor takes the status vector as intptr_t");

namespace {

// A quoted SQL literal: the only place where text is put into a statement, for CREATE DATABASE,
// which takes no parameters. Doubling the quote keeps any file name or password a plain literal.
QByteArray literalSql(const QString& text) {
    QByteArray bytes = text.toUtf8();
    // For example, a'b becomes the literal 'a''b'.
    bytes.replace('\'', "''");
    return '\'' + bytes + '\'';
}

bool contaMaiorQueZero(const QSqlDatabase& db, const QString& sql, const QStringList& nomes) {
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        return false;
    // Bound names are trimmed and upper-cased as unquoted names are stored, so "tbid " finds TBID.
    for (const QString& nome : nomes)
        query.addBindValue(nome.trimmed().toUpper());
    // A failed prepare or exec, or no row, answers false, the same as a count of zero.
    if (!query.exec() || !query.next())
        return false;
    return query.value(0).toLongLong() > 0;
}

} // namespace

QString ClaApiFdb::CaminhoMotor(const QString& filename) {
    return QDir::cleanPath(QFileInfo(filename).absoluteFilePath());
}

QString ClaApiFdb::TextoErroMotor(const std::intptr_t* status) {
    // isc_sqlcode reduces the status vector to one SQL code; isc_sql_interprete writes its text
    // into the zeroed buffer, limited to 500 of its 512 bytes so the text stays terminated.
    const ISC_LONG sqlcode = isc_sqlcode(status);
    char buffer[512] = {};
    isc_sql_interprete(static_cast<short>(sqlcode), buffer, 500);
    return ExplicaErroMotor(QStringLiteral("SQL Code: ") + QString::number(sqlcode) + QStringLiteral(", Message: ") +
                            QString::fromLocal8Bit(buffer).left(500));
}

QString ClaApiFdb::TextoErroQt(const QSqlError& error) {
    const QString engine = error.databaseText().trimmed();
    // The driver's engine text is preferred; when it is empty, the error's general text stands in.
    return ExplicaErroMotor(engine.isEmpty() ? error.text().trimmed() : engine);
}

QString ClaApiFdb::ExplicaErroMotor(const QString& textoMotor) {
    static const struct {
        const char* trecho; // in the engine's text, compared ignoring case
        const char* explicacao;
    } kConhecidos[] = {
        {"is not a valid database", "O arquivo não é um banco de dados do ZEP, ou está danificado."},
        {"size is less than expected",
         "O arquivo do banco de dados está incompleto (foi cortado ao ser copiado ou gravado)."},
        {"already opened with engine instance", "O banco de dados está em uso por outro programa."},
        {"lock time-out", "O banco de dados está em uso por outro programa."},
        {"object in use", "O banco de dados está em uso por outro programa."},
        {"permission denied", "Sem permissão para usar o arquivo do banco de dados."},
        {"no permission", "Sem permissão para usar o arquivo do banco de dados."},
        {"no space left on device", "Disco cheio: não há espaço para gravar."},
        {"disk full", "Disco cheio: não há espaço para gravar."},
    };
    // The first entry found wins; the explanation goes on its own line before the engine text,
    // e.g. "lock time-out on wait" gives the in-use line, "\r", then that text.
    for (const auto& c : kConhecidos)
        if (textoMotor.contains(QLatin1String(c.trecho), Qt::CaseInsensitive))
            return QString::fromUtf8(c.explicacao) + QStringLiteral("\r") + textoMotor;
    return textoMotor;
}

bool ClaApiFdb::CriaBanco(const QString& filename, const QString& suser, const QString& sPassWord, QString& erro) {
    // The engine takes file names as bytes; on this platform they are UTF-8 like the statement.
    const QByteArray sql = "CREATE DATABASE " + literalSql(CaminhoMotor(filename)) + " USER " + literalSql(suser) +
                           " PASSWORD " + literalSql(sPassWord) + " DEFAULT CHARACTER SET UTF8";
    // Both handles start at zero for CREATE DATABASE; on success handle holds the attachment to
    // the new database.
    ISC_STATUS_ARRAY status = {};
    isc_db_handle handle = 0;
    isc_tr_handle transacao = 0;
    if (isc_dsql_execute_immediate(status, &handle, &transacao, 0, sql.constData(), SQL_DIALECT_V6, nullptr)) {
        erro = TextoErroMotor(status);
        return false;
    }
    // The attachment made by the creation is dropped at once; the Qt connection opens the file
    // afresh.
    if (handle && isc_detach_database(status, &handle)) {
        erro = TextoErroMotor(status);
        return false;
    }
    return true;
}

TResultado ClaApiFdb::ConectaBanco(QSqlDatabase& IBCConnection, const QString& filename, const QString& suser,
                                   const QString& sPassWord) {
    // Closing first lets one connection be reused for another file.
    if (IBCConnection.isOpen())
        IBCConnection.close();
    // No host name: the client library then hands the file to its embedded engine provider.
    IBCConnection.setHostName(QString());
    IBCConnection.setDatabaseName(CaminhoMotor(filename));
    IBCConnection.setUserName(suser);
    IBCConnection.setPassword(sPassWord);

    QString erro;
    bool ok = true;
    // isValid is false when the Qt driver could not be loaded; this is checked before any file is
    // created.
    if (!IBCConnection.isValid()) {
        ok = false;
        erro = TextoErroQt(IBCConnection.lastError());
    } else if (!QFileInfo::exists(filename)) {
        // A missing file is created before the open below, which then attaches to the new empty
        // database.
        ok = CriaBanco(filename, suser, sPassWord, erro);
    }
    if (ok && !IBCConnection.open()) {
        ok = false;
        erro = TextoErroQt(IBCConnection.lastError());
    }
    if (!ok) {
        // Closed on every failure, so the connection is never left open after one.
        IBCConnection.close();
        return TResultado::Falha(DialogKind::PlainMessage,
                                 filename + QStringLiteral("\r\r") +
                                     QStringLiteral("Não consegui conectar com Banco de Dados.") +
                                     QStringLiteral("\r") + erro);
    }
    // A default TResultado is the success answer.
    return {};
}

bool ClaApiFdb::TableExists(const QSqlDatabase& db, const QString& table) {
    return contaMaiorQueZero(db, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?"),
                             {table});
}

bool ClaApiFdb::FieldExists(const QSqlDatabase& db, const QString& table, const QString& field) {
    return contaMaiorQueZero(
        db,
        QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ? AND RDB$FIELD_NAME = ?"),
        {table, field});
}

bool ClaApiFdb::IndexExists(const QSqlDatabase& db, const QString& index) {
    return contaMaiorQueZero(db, QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = ?"), {index});
}

bool ClaApiFdb::GeneratorExists(const QSqlDatabase& db, const QString& generator) {
    return contaMaiorQueZero(db, QStringLiteral("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = ?"),
                             {generator});
}

bool ClaApiFdb::TriggerExists(const QSqlDatabase& db, const QString& trigger) {
    return contaMaiorQueZero(db, QStringLiteral("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = ?"),
                             {trigger});
}

const QStringList& ClaApiFdb::TabelasDoEsquema() {
    static const QStringList tabelas = {
        QStringLiteral("TBID"),     QStringLiteral("TBPR"),        QStringLiteral("TBNF"),
        QStringLiteral("TBITNF"),   QStringLiteral("TBSTGER"),     QStringLiteral("TBNFCANC"),
        QStringLiteral("TBPRINV"),  QStringLiteral("TBPRINVITEM"), QStringLiteral("TBNF61"),
        QStringLiteral("TBITNF61"), QStringLiteral("TBCTRC"),      QStringLiteral("TBGNRE"),
        QStringLiteral("TBIMP"),    QStringLiteral("TBPART"),      QStringLiteral("TBNOTAINUTI"),
    };
    return tabelas;
}

qint64 ClaApiFdb::GetQtdRecord(const QSqlDatabase& db, const QString& table) {
    // Trimmed and upper-cased so " tbnf" matches the list entry TBNF.
    const QString nome = table.trimmed().toUpper();
    // A table name cannot be a parameter; only the schema's own names are ever put into the text.
    if (!TabelasDoEsquema().contains(nome))
        return -1;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM ") + nome) || !query.next())
        return -1;
    return query.value(0).toLongLong();
}

void ClaApiFdb::EncerraMotor() {
    // Waits up to 10000 milliseconds for the shutdown, giving the application stopping as the
    // reason.
    fb_shutdown(10000, fb_shutrsn_app_stopped);
}
