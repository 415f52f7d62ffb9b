#include "nfe/cla/TSignature.h"

namespace NFE::CLA {

void TSignature::ClearFields() {
    SignedInfo.ClearFields();
    SignatureValue.ClearFields();
    KeyInfo.ClearFields();
}

} // namespace NFE::CLA
