#pragma once
// Small query helpers shared by the register screens' logic: run a bound SELECT on the shared
// connection and show the engine's own message when it fails.

#include <QSqlQuery>
#include <QString>
#include <QVariantMap>

namespace ZepDocumentosSql {

// Prepares, binds (":NOME" -> value) and runs a statement on the shared connection. On failure the
// engine's message is shown as an error and false is returned.
bool Abre(QSqlQuery& query, const QString& sql, const QVariantMap& params = {});

// A text column of the current row without trailing blanks (CHAR padding); null reads as "".
QString Texto(const QSqlQuery& query, const QString& campo);

// A text value bound as SQL NULL.
QVariant TextoNulo();

} // namespace ZepDocumentosSql
