#include "nfe/TPagCollectionItem.h"

#include "nfe/NfeConversoes.h"

void TPagCollectionItem::Clear() {
    tPag.clear();
    svPag.clear();
    vPag = Currency();
    Card.Clear();
    tPag = QStringLiteral("0");
    svPag = QStringLiteral("0");
}

void TPagCollectionItem::SetValues() {
    vPag = NfeTextToCurrency(svPag);
}
