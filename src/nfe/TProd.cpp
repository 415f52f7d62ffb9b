#include "nfe/TProd.h"

#include "nfe/NfeConversoes.h"

void TProd::Clear() {
    cProd.clear();
    nItem.clear();
    cEAN.clear();
    xProd.clear();
    NCM.clear();
    EXTIPI.clear();
    genero.clear();
    CFOP.clear();
    uCom.clear();
    cEANTrib.clear();
    uTrib.clear();
    IndTot.clear();
    xPed.clear();
    nItemPed.clear();
    nFCI.clear();
    NVE.clear();
    cest.clear();
    sqCom.clear();
    svUnCom.clear();
    svProd.clear();
    sqTrib.clear();
    svUnTrib.clear();
    svFrete.clear();
    svSeg.clear();
    svDesc.clear();
    svOutro.clear();
    qCom = Currency();
    vUnCom = Currency();
    vProd = Currency();
    qTrib = Currency();
    vUnTrib = Currency();
    vFrete = Currency();
    vSeg = Currency();
    vDesc = Currency();
    vOutro = Currency();
    veicProd.Clear();
    comb.Clear();
    impostoDevol.Clear();
    DI.Clear();
    med.Clear();
    arma.Clear();
    detExport.Clear();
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
