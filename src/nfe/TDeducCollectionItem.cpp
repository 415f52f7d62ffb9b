#include "nfe/TDeducCollectionItem.h"

#include "nfe/NfeConversoes.h"

void TDeducCollectionItem::Clear() {
    xDed.clear();
    svDed.clear();
    svFor.clear();
    svTotDed.clear();
    svLiqFor.clear();
    vDed = Currency();
    vFor = Currency();
    vTotDed = Currency();
    vLiqFor = Currency();
}

void TDeducCollectionItem::SetValues() {
    vDed = NfeTextToCurrency(svDed);
    vFor = NfeTextToCurrency(svFor);
    vTotDed = NfeTextToCurrency(svTotDed);
    vLiqFor = NfeTextToCurrency(svLiqFor);
}
