/*
 * Converts the product texts of an item into Currency, int, double and QDate values.
 * TProd::SetValues reaches impostoDevol, each med and each DI. Tcomb, TCIDE and the additions of
 * each DI are converted only when their own SetValues is called.
 */
#include "nfe/NfeItens.h"

#include "nfe/NfeConversoes.h"

void TCIDE::SetValues() {
    qBCProd = NfeTextToCurrency(sqBCProd);
    vAliqProd = NfeTextToCurrency(svAliqProd);
    vCIDE = NfeTextToCurrency(svCIDE);
}

void Tcomb::SetValues() {
    qTemp = NfeTextToCurrency(sqTemp);
}

void TAdiCollectionItem::SetValues() {
    // Text with anything besides digits, or beyond the int range, gives 0, so 0 also stands for an
    // absent number.
    nAdicao = NfeTextToInt(snAdicao);
    nSeqAdi = NfeTextToInt(snSeqAdi);
    vDescDI = NfeTextToCurrency(svDescDI);
}

void TDICollectionItem::SetValues() {
    dDi = NfeTextToDate(sdDi);
    dDesemb = NfeTextToDate(sdDesemb);
}

void TMedCollectionItem::SetValues() {
    qLote = NfeTextToCurrency(sqLote);
    dFab = NfeTextToDate(sdFab);
    dVal = NfeTextToDate(sdVal);
    vPMC = NfeTextToCurrency(svPMC);
}

void TImpostoDevol::SetValues() {
    // pDevol is a double rather than Currency, so it is not rounded to four places.
    pDevol = NfeTextToDecimal(spDevol);
    vIPIDevol = NfeTextToCurrency(svIPIDevol);
}

void TProd::SetValues() {
    qCom = NfeTextToCurrency(sqCom);
    vUnCom = NfeTextToCurrency(svUnCom);
    vProd = NfeTextToCurrency(svProd);
    qTrib = NfeTextToCurrency(sqTrib);
    vUnTrib = NfeTextToCurrency(svUnTrib);
    vFrete = NfeTextToCurrency(svFrete);
    vSeg = NfeTextToCurrency(svSeg);
    vDesc = NfeTextToCurrency(svDesc);
    vOutro = NfeTextToCurrency(svOutro);
    impostoDevol.SetValues();
    for (auto& item : med) {
        item.SetValues();
    }
    for (auto& item : DI) {
        item.SetValues();
    }
}
