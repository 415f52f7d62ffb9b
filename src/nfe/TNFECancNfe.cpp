#include "nfe/TNFECancNfe.h"

void TNFECancNfe::ClearFields() {
    Versao.clear();
    NFEinfCanc.ClearFields();
    Signature.ClearFields();
}
