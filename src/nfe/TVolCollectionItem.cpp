#include "nfe/TVolCollectionItem.h"

#include "nfe/NfeConversoes.h"

void TVolCollectionItem::Clear() {
    esp.clear();
    marca.clear();
    nVol.clear();
    qsVol.clear();
    spesoL.clear();
    spesoB.clear();
    qvOL = Currency();
    pesoL = Currency();
    pesoB = Currency();
    Lacres.Clear();
}

void TVolCollectionItem::SetValues() {
    qvOL = NfeTextToCurrency(qsVol);
    pesoL = NfeTextToCurrency(spesoL);
    pesoB = NfeTextToCurrency(spesoB);
}
