#include "nfe/cla/TX509Data.h"

namespace NFE::CLA {

void TX509Data::ClearFields() {
    X509Certificate.ClearFields();
}

} // namespace NFE::CLA
