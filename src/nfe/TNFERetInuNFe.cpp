#include "nfe/TNFERetInuNFe.h"

void TNFERetInuNFe::ClearFields() {
    Versao.clear();
    infInut.ClearFields();
    Signature.ClearFields();
}
