#include "nfe/TReboqueCollectionItem.h"

void TReboqueCollectionItem::Clear() {
    placa.clear();
    UF.clear();
    RNTC.clear();
}
