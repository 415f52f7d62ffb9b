#pragma once
// Medicine batch (prod/med).

#include "nfe/Currency.h"
#include "nfe/TNfeCollection.h"

#include <QDate>
#include <QString>

class TMedCollectionItem {
public:
    TMedCollectionItem() { Clear(); }

    QString nLote;
    // Element texts as read; SetValues converts them into the typed values below.
    QString sqLote, sdFab, sdVal, svPMC;
    Currency qLote{}, vPMC{};
    QDate dFab, dVal;

    void Clear();
    void SetValues();
};

using TMedCollection = TNfeCollection<TMedCollectionItem>;
