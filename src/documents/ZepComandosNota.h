#pragma once
// Statement helpers shared by the fiscal-note and consumer-note cores: running a bound statement
// that reports its own failure, starting and committing a transaction with the engine's message
// shown on failure, and closing the gap an item deletion leaves in the item numbers.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantMap>

class TClaTransacao;

namespace ComandosNota {

// Prepares, binds and runs `sql` on a new forward-only query; a failure is shown and gives false.
bool Executa(const QSqlDatabase& db, QSqlQuery& q, const QString& sql, const QVariantMap& params);
// True when the transaction started; otherwise its failure has been shown.
bool Inicia(const TClaTransacao& transacao);
// Commits; a failure is shown and gives false (the guard then rolls back).
bool Confirma(TClaTransacao& transacao);
// Numbers the items of one note 1, 2, ... in `ordem` (e.g. "NUMITEM, ID"), keeping every other
// column and the rows' ids. `tabela` and `filtro` are the caller's fixed text, never outside input;
// `params` binds the filter. Runs inside the caller's transaction.
bool Renumera(const QSqlDatabase& db, const QString& tabela, const QString& filtro, const QVariantMap& params,
              const QString& ordem);

} // namespace ComandosNota
