#include "nfe/TMedCollectionItem.h"

#include "nfe/NfeConversoes.h"

void TMedCollectionItem::Clear() {
    nLote.clear();
    sqLote.clear();
    sdFab.clear();
    sdVal.clear();
    svPMC.clear();
    qLote = Currency();
    dFab = QDate();
    dVal = QDate();
    vPMC = Currency();
}

void TMedCollectionItem::SetValues() {
    qLote = NfeTextToCurrency(sqLote);
    dFab = NfeTextToDate(sdFab);
    dVal = NfeTextToDate(sdVal);
    vPMC = NfeTextToCurrency(svPMC);
}
