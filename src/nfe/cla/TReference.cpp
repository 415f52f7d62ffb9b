#include "nfe/cla/TReference.h"

namespace NFE::CLA {

void TReference::ClearFields() {
    Id.clear();
    URI.clear();
    Tipe.clear();
    DigestValue.clear();
    Transforms.Clear();
    DigestMethod.ClearFields();
}

} // namespace NFE::CLA
