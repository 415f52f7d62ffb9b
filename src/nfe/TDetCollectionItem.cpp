#include "nfe/TDetCollectionItem.h"

void TDetCollectionItem::Clear() {
    nItem.clear();
    infAdProd.clear();
    Prod.Clear();
    Imposto.Clear();
    ImpostoDevol.Clear();
}
