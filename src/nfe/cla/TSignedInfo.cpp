#include "nfe/cla/TSignedInfo.h"

namespace NFE::CLA {

void TSignedInfo::ClearFields() {
    CanonicalizationMethod.ClearFields();
    SignatureMethod.ClearFields();
    Reference.ClearFields();
}

} // namespace NFE::CLA
