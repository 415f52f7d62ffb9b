#include "nfe/TRefNFPCollectionItem.h"

void TRefNFPCollectionItem::Clear() {
    cUF.clear();
    AAMM.clear();
    CNPJ.clear();
    CPF.clear();
    IE.clear();
    Modelo.clear();
    Serie.clear();
    nNF.clear();
}
