#include "nfe/TLacresCollectionItem.h"

void TLacresCollectionItem::Clear() {
    nLacre.clear();
}
