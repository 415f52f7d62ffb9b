#include "nfe/TNFEProcInuNFe.h"

void TNFEProcInuNFe::ClearFields() {
    Versao.clear();
    NFEInuNFe.ClearFields();
    NFERetInuNFe.ClearFields();
    Signature.ClearFields();
}
