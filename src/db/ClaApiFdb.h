#pragma once
// Low-level database helpers: opening (and creating) a taxpayer database on a connection,
// running a statement with the user-facing failure message, and the metadata questions the
// schema routine asks. Names reach SQL only as bound parameters; the one function that must
// concatenate a table name checks it against the fixed list of the schema's tables first.

#include "common/ZepAviso.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <cstdint>

class ClaApiFdb {
public:
    // Opens `filename` on `IBCConnection` (closing it first if open). A missing file is created
    // as an empty database (dialect 3, default character set UTF8) through the embedded engine.
    // On failure leaves the connection closed and hands back, as a plain message, the file name +
    // "\r\r" + "Não consegui conectar com Banco de Dados." + "\r" + the engine's text.
    static TResultado ConectaBanco(QSqlDatabase& IBCConnection, const QString& filename, const QString& suser,
                                   const QString& sPassWord);

    // Creates an empty database file through the client API. Shows nothing; on failure returns
    // false with the engine's text ("SQL Code: ..., Message: ...") in `erro`.
    static bool CriaBanco(const QString& filename, const QString& suser, const QString& sPassWord, QString& erro);

    // Metadata questions. Names are upper-cased and bound as parameters; a failing query answers false.
    static bool TableExists(const QSqlDatabase& db, const QString& table);
    static bool FieldExists(const QSqlDatabase& db, const QString& table, const QString& field);
    static bool IndexExists(const QSqlDatabase& db, const QString& index);
    static bool GeneratorExists(const QSqlDatabase& db, const QString& generator);
    static bool TriggerExists(const QSqlDatabase& db, const QString& trigger);

    // Number of rows of one of the schema's tables (name in any case). Returns -1 for a name
    // outside TabelasDoEsquema() (nothing is run) or when the query fails.
    static qint64 GetQtdRecord(const QSqlDatabase& db, const QString& table);

    // The tables of a taxpayer database, upper case, in the order the schema routine creates them.
    static const QStringList& TabelasDoEsquema();

    // Engine error text of a client-API status vector (ISC_STATUS is intptr_t):
    // "SQL Code: " + the SQL code + ", Message: " + the engine's interpretation (at most 500 chars).
    static QString TextoErroMotor(const std::intptr_t* status);

    // The engine's text of the last error of a Qt SQL query or connection.
    static QString TextoErroQt(const QSqlError& error);
    // The engine's text of an error, preceded, for the errors a user meets (not a database, in
    // use, no permission, disk full, file cut short), by a line in Portuguese saying what it means.
    static QString ExplicaErroMotor(const QString& textoMotor);

    // The file name as handed to the engine: absolute and clean, so that a bare name is never
    // taken for a server alias and the working directory does not matter.
    static QString CaminhoMotor(const QString& filename);

    // Stops the embedded engine (its worker threads end, attachments still open are closed) so
    // the process exits with no engine thread running. Called once at the end of a program.
    static void EncerraMotor();
};
