#pragma once
// Billing (group cobr) and payment (group pag). Plain aggregates; clearing is assigning a fresh
// value, and the codes a payment starts with are written where they are declared.

#include "nfe/Currency.h"
#include "nfe/TNfeCollection.h"

#include <QDate>
#include <QString>

// Invoice (cobr/fat).
struct TFat {
    QString nFat;
    QString svOrig, svDesc, svLiq;
    Currency vOrig{}, vDesc{}, vLiq{};

    void Clear() { *this = {}; }
    void SetValues();
};

// Instalment (cobr/dup).
struct TDupCollectionItem {
    QString nDup;
    QString sdVenc, svDup;
    Currency vDup{};
    QDate dVenc;

    void Clear() { *this = {}; }
    void SetValues();
};
using TDupCollection = TNfeCollection<TDupCollectionItem>;

// Billing (group cobr).
struct TCobr {
    TFat Fat;
    TDupCollection Dup;

    void Clear() { *this = {}; }
};

// Card payment (pag/card).
struct TCard {
    QString CNPJ;
    QString tBand = QStringLiteral("0");
    QString cAut;
    QString tpIntegra = QStringLiteral("0");

    void Clear() { *this = {}; }
};

// Payment (group pag).
struct TPagCollectionItem {
    QString tPag = QStringLiteral("0");
    // Element text as read; SetValues converts it into the typed value below.
    QString svPag = QStringLiteral("0");
    Currency vPag{};
    TCard Card;

    void Clear() { *this = {}; }
    void SetValues();
};
using TPagCollection = TNfeCollection<TPagCollectionItem>;
