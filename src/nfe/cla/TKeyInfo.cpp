#include "nfe/cla/TKeyInfo.h"

namespace NFE::CLA {

void TKeyInfo::ClearFields() {
    X509Data.ClearFields();
}

} // namespace NFE::CLA
