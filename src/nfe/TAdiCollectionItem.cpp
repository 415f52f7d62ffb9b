#include "nfe/TAdiCollectionItem.h"

#include "nfe/NfeConversoes.h"

void TAdiCollectionItem::Clear() {
    cFabricante.clear();
    nDraw.clear();
    snAdicao.clear();
    snSeqAdi.clear();
    svDescDI.clear();
    nAdicao = 0;
    nSeqAdi = 0;
    vDescDI = Currency();
}

void TAdiCollectionItem::SetValues() {
    nAdicao = NfeTextToInt(snAdicao);
    nSeqAdi = NfeTextToInt(snSeqAdi);
    vDescDI = NfeTextToCurrency(svDescDI);
}
