#pragma once
// Sharing an amount over the items of a note in whole cents. Every apportionment (the header's
// discount, freight, insurance, other costs and ICMS-ST over a typed note, the discount of a
// consumer note, the totals of an imported NF-e) goes through Partilha, so the shares always add up
// to the amount shared, whatever screen or import wrote them.

#include <QList>
#include <QtGlobal>
#include <optional>

// Shares `total` (cents, either sign) in proportion to `pesos` (item values, never negative: a
// negative weight counts as 0). Each item first takes the whole cents of its exact share
// (total × peso / Σpesos, toward zero); the cents still missing go one each to the items with the
// largest fractions left over (largest remainder); equal fractions favour the item of higher
// weight, then the later item. The result has one share per weight and adds up to `total`.
// A total of 0 gives all shares 0. Nothing can be shared when the weights add up to 0 and the
// total is not 0: no value then (the caller keeps what it had and says why).
std::optional<QList<qint64>> Partilha(qint64 total, const QList<qint64>& pesos);
