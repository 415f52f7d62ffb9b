#include "nfe/TNFERetCancNFe.h"

void TNFERetCancNFe::ClearFields() {
    Versao.clear();
    NFEinfCanc.ClearFields();
    Signature.ClearFields();
}
