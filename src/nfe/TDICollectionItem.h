#pragma once
// Import declaration (prod/DI).

#include "nfe/TAdiCollectionItem.h"
#include "nfe/TNfeCollection.h"

#include <QDate>
#include <QString>

class TDICollectionItem {
public:
    TDICollectionItem() { Clear(); }

    QString nDi, xLocDesemb, UFDesemb, cExportador, tpViaTransp, svAFRMM, tpIntermedio, CNPJ, UFTerceiro;
    // Element texts as read; SetValues converts them into the typed values below.
    QString sdDi, sdDesemb;
    QDate dDi, dDesemb;
    TAdiCollection adi;

    void Clear();
    void SetValues();
};

using TDICollection = TNfeCollection<TDICollectionItem>;
