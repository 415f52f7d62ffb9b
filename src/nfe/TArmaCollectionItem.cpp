#include "nfe/TArmaCollectionItem.h"

void TArmaCollectionItem::Clear() {
    tpArma.clear();
    nSerie.clear();
    nCano.clear();
    descr.clear();
}
