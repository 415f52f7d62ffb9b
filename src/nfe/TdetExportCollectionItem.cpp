#include "nfe/TdetExportCollectionItem.h"

void TdetExportCollectionItem::Clear() {
    nDraw.clear();
    exportInd.Clear();
}
