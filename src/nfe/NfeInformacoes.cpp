/*
 * Converts the sugar-cane supply texts into Currency values, with TCana driving the conversion of
 * its daily and deduction items.
 */
#include "nfe/NfeInformacoes.h"

#include "nfe/NfeConversoes.h"

void TForDiaCollectionItem::SetValues() {
    qtde = NfeTextToCurrency(sqtde);
}

void TDeducCollectionItem::SetValues() {
    vDed = NfeTextToCurrency(svDed);
    vFor = NfeTextToCurrency(svFor);
    vTotDed = NfeTextToCurrency(svTotDed);
    vLiqFor = NfeTextToCurrency(svLiqFor);
}

// Converts the items before the totals, although neither step reads the other's results.
void TCana::SetValues() {
    for (auto& item : fordia) {
        item.SetValues();
    }
    for (auto& item : deduc) {
        item.SetValues();
    }
    qTotMes = NfeTextToCurrency(sqTotMes);
    qTotAnt = NfeTextToCurrency(sqTotAnt);
    qTotGer = NfeTextToCurrency(sqTotGer);
}
