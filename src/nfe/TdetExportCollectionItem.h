#pragma once
// Export detail (prod/detExport).

#include "nfe/TNfeCollection.h"
#include "nfe/TexportInd.h"

#include <QString>

class TdetExportCollectionItem {
public:
    TdetExportCollectionItem() { Clear(); }

    QString nDraw;
    TexportInd exportInd;

    void Clear();
};

using TdetExportCollection = TNfeCollection<TdetExportCollectionItem>;
