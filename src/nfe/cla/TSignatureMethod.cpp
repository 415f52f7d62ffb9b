#include "nfe/cla/TSignatureMethod.h"

namespace NFE::CLA {

void TSignatureMethod::ClearFields() {
    Algorithm.clear();
}

} // namespace NFE::CLA
