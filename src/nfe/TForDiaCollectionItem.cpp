#include "nfe/TForDiaCollectionItem.h"

#include "nfe/NfeConversoes.h"

void TForDiaCollectionItem::Clear() {
    dia.clear();
    sqtde.clear();
    qtde = Currency();
}

void TForDiaCollectionItem::SetValues() {
    qtde = NfeTextToCurrency(sqtde);
}
