#include "nfe/TRefCTeCollectionItem.h"

void TRefCTeCollectionItem::Clear() {
    RefCte.clear();
}
