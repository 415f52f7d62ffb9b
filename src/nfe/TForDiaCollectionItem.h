#pragma once
// Daily sugar-cane supply (cana/forDia).

#include "nfe/Currency.h"
#include "nfe/TNfeCollection.h"

#include <QString>

class TForDiaCollectionItem {
public:
    TForDiaCollectionItem() { Clear(); }

    QString dia;
    // Element texts as read; SetValues converts them into the typed values below.
    QString sqtde;
    Currency qtde{};

    void Clear();
    void SetValues();
};

using TForDiaCollection = TNfeCollection<TForDiaCollectionItem>;
