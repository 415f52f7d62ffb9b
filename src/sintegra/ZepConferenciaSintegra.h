#pragma once
// Checks of a generation run that look at the whole file or at what the writers will need.

#include "common/ZepAviso.h"
#include "sintegra/TClaPeriodoSintegra.h"

#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// Compares the totals written in the 90 lines with the records of the list: one count per type
// (61R counted as 61, every 88 as 88; 10, 11 and 90 not counted) and the total after "99" with
// the number of records. Empty when they agree; otherwise the user-facing reason.
QString ConfereRegistros90(const QStringList& registros);
// The same check for a file written as it was built: its 90 lines, the number of records of
// each type of the other lines (10 and 11 left out) and the number of records of the whole file.
QString ConfereTotais90(const QStringList& linhas90, const QMap<QString, qint64>& contados, qint64 total);

// Whether the month has sales to consumers for registers 61 and 61R: consumer notes (TBNF61),
// their items (TBITNF61) or NFC-e (TBNF model 65). On a database error puts the failure in *erro
// and answers false.
bool ExisteVendaConsumidor(const QSqlDatabase& conexao, const TClaPeriodoSintegra& periodo, TResultado* erro);
