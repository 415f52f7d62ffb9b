#include "nfe/TRefNFCollectionItem.h"

void TRefNFCollectionItem::Clear() {
    cUF.clear();
    AAMM.clear();
    CNPJ.clear();
    Modelo.clear();
    Serie.clear();
    nNF.clear();
}
