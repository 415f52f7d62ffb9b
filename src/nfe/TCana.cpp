#include "nfe/TCana.h"

#include "nfe/NfeConversoes.h"

void TCana::Clear() {
    safra.clear();
    ref.clear();
    sqTotMes.clear();
    sqTotAnt.clear();
    sqTotGer.clear();
    qTotMes = Currency();
    qTotAnt = Currency();
    qTotGer = Currency();
    fordia.Clear();
    deduc.Clear();
}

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
