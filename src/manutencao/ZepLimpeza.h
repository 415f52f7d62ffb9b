#pragma once
// Removal of stored documents from the current informant's database: one period (fiscal notes
// with their items and cancellations, consumer notes with their items, transport documents) or one
// inventory, or everything but products, participants, the informant, GNRE guides and voided
// ranges. Each cleanup runs in one transaction, so a failure leaves the database as it was; the
// failure comes back in the statement runner's words ("Erro DSQL: ...") for the caller to show.

#include "common/ZepAviso.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace ZepLimpeza {

// The periods stored (MM/YYYY, in the order the engine returns them) followed by the inventory
// descriptions, without repetitions. Empty when a query fails (the failure in *erro when given).
QStringList PeriodosDisponiveis(const QSqlDatabase& db, TResultado* erro = nullptr);

// MM/YYYY as the six digits MMYYYY the tables keep.
QString PeriodoGravado(const QString& escolha);

// Removes the documents of the chosen period (MM/YYYY) and the inventories whose description is
// exactly the chosen text. Notes of other periods keep their items and cancellations even when
// they share number, model, series, date and counterpart with a removed note.
TResultado LimpezaParcial(const QSqlDatabase& db, const QString& escolha);

// Removes only the inventories whose description is `descricao`, with their items.
TResultado LimpezaInventario(const QSqlDatabase& db, const QString& descricao);

// Empties the document tables, then restarts the numbering of notes, items, consumer notes,
// their items, transport documents and cancellations at 1.
TResultado LimpezaTotal(const QSqlDatabase& db);

// The two questions before a partial cleanup, naming what the choice removes: the documents of a
// period (MM/YYYY) or the inventory of that description.
QStringList PerguntasLimpezaParcial(const QString& escolha);

inline const QString kPerguntaLimpezaTotal =
    QStringLiteral("Tem certeza que deseja realizar limpeza da base de dados?");
inline const QString kAvisoLimpeza =
    QStringLiteral("Atenção todos os registros existentes serão apagados!\rNotas fiscais digitadas, Notas fiscais "
                   "importadas,\rExceto os produtos cadastrados");

} // namespace ZepLimpeza
