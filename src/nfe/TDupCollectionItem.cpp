#include "nfe/TDupCollectionItem.h"

#include "nfe/NfeConversoes.h"

void TDupCollectionItem::Clear() {
    nDup.clear();
    sdVenc.clear();
    svDup.clear();
    dVenc = QDate();
    vDup = Currency();
}

void TDupCollectionItem::SetValues() {
    dVenc = NfeTextToDate(sdVenc);
    vDup = NfeTextToCurrency(svDup);
}
