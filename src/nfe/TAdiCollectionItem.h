#pragma once
// Addition of an import declaration (DI/adi). Not converted by the whole-document pass.

#include "nfe/Currency.h"
#include "nfe/TNfeCollection.h"

#include <QString>

class TAdiCollectionItem {
public:
    TAdiCollectionItem() { Clear(); }

    QString cFabricante, nDraw;
    // Element texts as read; SetValues converts them into the typed values below.
    QString snAdicao, snSeqAdi, svDescDI;
    Currency vDescDI{};
    int nAdicao = 0, nSeqAdi = 0;

    void Clear();
    void SetValues();
};

using TAdiCollection = TNfeCollection<TAdiCollectionItem>;
