#include "nfe/TRefECFCollectionItem.h"

void TRefECFCollectionItem::Clear() {
    Modelo.clear();
    nECF.clear();
    nCOO.clear();
}
