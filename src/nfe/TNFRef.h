#pragma once
// Documents referenced by the note (ide/NFref).

#include "nfe/TRefCTeCollectionItem.h"
#include "nfe/TRefECFCollectionItem.h"
#include "nfe/TRefNFCollectionItem.h"
#include "nfe/TRefNFPCollectionItem.h"
#include "nfe/TRefNFeCollectionItem.h"

class TNFRef {
public:
    TNFRef() { Clear(); }

    TRefNFeCollection RefNFe;
    TRefNFCollection RefNF;
    TRefNFPCollection RefNFP;
    TRefCTeCollection RefCTe;
    TRefECFCollection RefECF;

    void Clear();
};
