#include "nfe/cla/TDigestMethod.h"

namespace NFE::CLA {

void TDigestMethod::ClearFields() {
    Algorithm.clear();
}

} // namespace NFE::CLA
