#include "nfe/TobsContCollectionItem.h"

void TobsContCollectionItem::Clear() {
    xCampo.clear();
    xTexto.clear();
}
