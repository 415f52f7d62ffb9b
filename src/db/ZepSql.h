#pragma once
// Query helpers every module uses on a connection it is given: binding named parameters, running a
// SELECT that reports its own failure, reading trimmed text, and the statement runner's failure
// message ("Erro DSQL: ...") for the queries that are not run through the runner.

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include "common/ZepAviso.h"

namespace ZepSql {

// Binds every ":NOME" -> value (the colon may be left out of the key) on a prepared query.
void Vincula(QSqlQuery& query, const QVariantMap& params);

// The statement runner: makes `query` a forward-only query on `conexao`, prepares, binds and runs
// `sql` (a statement without parameters runs unprepared, as procedure texts need). A failure
// carries FalhaDSQL's error (the statement and the engine's text).
TResultado Executa(const QSqlDatabase& conexao, QSqlQuery& query, const QString& sql, const QVariantMap& params = {});
TResultado Executa(const QSqlDatabase& conexao, const QString& sql, const QVariantMap& params = {});

// The failure of a statement, as the runner reports it: an error with MensagemErroDSQL.
TAviso FalhaDSQL(const QString& sql, const QSqlError& erro);

// Makes `query` a forward-only query on `conexao`, prepares, binds and runs `sql`. On failure the
// engine's message is shown as an error and false is returned.
bool Abre(const QSqlDatabase& conexao, QSqlQuery& query, const QString& sql, const QVariantMap& params = {});

// A text column of the current row without trailing blanks (CHAR padding); null reads as "".
QString Texto(const QSqlQuery& query, const QString& campo);

// A text value bound as SQL NULL.
QVariant TextoNulo();

// "Erro DSQL: \r" + the statement as the runner holds it (ending with a line break) + "\r" + the
// engine's text.
QString MensagemErroDSQL(const QString& sql, const QString& erroMotor);

// Shows MensagemErroDSQL for a failed query: a warning, as the runner does, unless another kind is given.
void MostraErroDSQL(const QString& sql, const QSqlError& erro);
void MostraErroDSQL(const QString& sql, const QSqlError& erro, DialogKind kind);

} // namespace ZepSql
