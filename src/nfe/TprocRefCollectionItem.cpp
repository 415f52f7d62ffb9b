#include "nfe/TprocRefCollectionItem.h"

void TprocRefCollectionItem::Clear() {
    nProc.clear();
    indProc.clear();
}
