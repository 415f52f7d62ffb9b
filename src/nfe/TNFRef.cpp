#include "nfe/TNFRef.h"

void TNFRef::Clear() {
    RefNFe.Clear();
    RefNF.Clear();
    RefNFP.Clear();
    RefCTe.Clear();
    RefECF.Clear();
}
