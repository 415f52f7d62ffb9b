#include "nfe/TNFEInuNFe.h"

void TNFEInuNFe::ClearFields() {
    Versao.clear();
    CancNFe.ClearFields();
    Signature.ClearFields();
}
