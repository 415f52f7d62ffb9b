#include "nfe/cla/TCanonicalizationMethod.h"

namespace NFE::CLA {

void TCanonicalizationMethod::ClearFields() {
    Algorithm.clear();
}

} // namespace NFE::CLA
