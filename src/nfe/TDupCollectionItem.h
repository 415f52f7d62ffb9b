#pragma once
// Instalment (cobr/dup).

#include "nfe/Currency.h"
#include "nfe/TNfeCollection.h"

#include <QDate>
#include <QString>

class TDupCollectionItem {
public:
    TDupCollectionItem() { Clear(); }

    QString nDup;
    // Element texts as read; SetValues converts them into the typed values below.
    QString sdVenc, svDup;
    Currency vDup{};
    QDate dVenc;

    void Clear();
    void SetValues();
};

using TDupCollection = TNfeCollection<TDupCollectionItem>;
