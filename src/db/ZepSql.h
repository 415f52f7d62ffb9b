#pragma once
// The one statement runner and the query helpers every module uses on a connection it is given:
// binding named parameters, reading trimmed text, and the runner's failure ("Erro DSQL: ..."),
// which goes back to the caller as a TResultado; nothing here shows a dialog.

#include "common/ZepAviso.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantMap>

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

// A text column of the current row without trailing blanks (CHAR padding); null reads as "".
QString Texto(const QSqlQuery& query, const QString& campo);

// A text value bound as SQL NULL.
QVariant TextoNulo();

// "Erro DSQL: \r" + the statement as the runner holds it (ending with a line break) + "\r" + the
// engine's text.
QString MensagemErroDSQL(const QString& sql, const QString& erroMotor);

} // namespace ZepSql
