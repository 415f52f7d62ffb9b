#include "nfe/TDICollectionItem.h"

#include "nfe/NfeConversoes.h"

void TDICollectionItem::Clear() {
    nDi.clear();
    xLocDesemb.clear();
    UFDesemb.clear();
    cExportador.clear();
    tpViaTransp.clear();
    svAFRMM.clear();
    tpIntermedio.clear();
    CNPJ.clear();
    UFTerceiro.clear();
    sdDi.clear();
    sdDesemb.clear();
    dDi = QDate();
    dDesemb = QDate();
    adi.Clear();
}

void TDICollectionItem::SetValues() {
    dDi = NfeTextToDate(sdDi);
    dDesemb = NfeTextToDate(sdDesemb);
}
