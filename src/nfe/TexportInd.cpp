#include "nfe/TexportInd.h"

void TexportInd::Clear() {
    nRE.clear();
    chNFe.clear();
    sqExport.clear();
}
