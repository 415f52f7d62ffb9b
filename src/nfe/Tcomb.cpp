#include "nfe/Tcomb.h"

#include "nfe/NfeConversoes.h"

void Tcomb::Clear() {
    cProdANP.clear();
    cpMixGN.clear();
    CODIF.clear();
    UFCons.clear();
    sqTemp.clear();
    qTemp = Currency();
    CIDE.Clear();
    Encerrante.Clear();
}

void Tcomb::SetValues() {
    qTemp = NfeTextToCurrency(sqTemp);
}
