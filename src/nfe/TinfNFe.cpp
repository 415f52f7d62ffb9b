#include "nfe/TinfNFe.h"

void TinfNFe::Clear() {
    ID.clear();
    Versao.clear();
}
