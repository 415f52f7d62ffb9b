/*
 * Converts billing and payment texts into Currency and QDate values, where text that cannot be
 * read gives zero or a null date.
 */
#include "nfe/NfePagamento.h"

#include "nfe/NfeConversoes.h"

void TFat::SetValues() {
    vOrig = NfeTextToCurrency(svOrig);
    vDesc = NfeTextToCurrency(svDesc);
    vLiq = NfeTextToCurrency(svLiq);
}

void TDupCollectionItem::SetValues() {
    dVenc = NfeTextToDate(sdVenc);
    vDup = NfeTextToCurrency(svDup);
}

void TPagCollectionItem::SetValues() {
    vPag = NfeTextToCurrency(svPag);
}
