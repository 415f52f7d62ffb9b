#include "nfe/TRefNFeCollectionItem.h"

void TRefNFeCollectionItem::Clear() {
    RefNF.clear();
}
