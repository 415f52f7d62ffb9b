#include "nfe/TIPI.h"

#include "nfe/NfeConversoes.h"

void TIPI::Clear() {
    clEnq.clear();
    CNPJProd.clear();
    cSelo.clear();
    qSelo.clear();
    cEnq.clear();
    CST.clear();
    svBC.clear();
    sqUnid.clear();
    svUnid.clear();
    spIPI.clear();
    svIPI.clear();
    vBC = Currency();
    qUnid = Currency();
    vUnid = Currency();
    pIPI = Currency();
    vIPI = Currency();
}

void TIPI::SetValues() {
    vBC = NfeTextToCurrency(svBC);
    qUnid = NfeTextToCurrency(sqUnid);
    vUnid = NfeTextToCurrency(svUnid);
    pIPI = NfeTextToCurrency(spIPI);
    vIPI = NfeTextToCurrency(svIPI);
}
