#include "nfe/TobsFiscoCollectionItem.h"

void TobsFiscoCollectionItem::Clear() {
    xCampo.clear();
    xTexto.clear();
}
