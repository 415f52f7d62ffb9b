#pragma once
// Transaction helpers shared by the fiscal-note and consumer-note cores: starting and committing a
// transaction with the engine's message as the failure, and closing the gap an item deletion leaves
// in the item numbers. Statements run through ZepSql::Executa.

#include "common/ZepAviso.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

class TClaTransacao;

namespace ComandosNota {

// Success when the transaction started; otherwise the engine's message as an error.
TResultado Inicia(const TClaTransacao& transacao);
// Commits; a failure gives the engine's message as an error (the guard then rolls back).
TResultado Confirma(TClaTransacao& transacao);
// Numbers the items of one note 1, 2, ... in `ordem` (e.g. "NUMITEM, ID"), keeping every other
// column and the rows' ids. `tabela` and `filtro` are the caller's fixed text, never outside input;
// `params` binds the filter. Runs inside the caller's transaction.
TResultado Renumera(const QSqlDatabase& db, const QString& tabela, const QString& filtro, const QVariantMap& params,
                    const QString& ordem);

} // namespace ComandosNota
