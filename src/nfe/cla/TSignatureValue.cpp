#include "nfe/cla/TSignatureValue.h"

namespace NFE::CLA {

void TSignatureValue::ClearFields() {
    SignatureValue.clear();
}

} // namespace NFE::CLA
