#include "nfe/cla/TX509Certificate.h"

namespace NFE::CLA {

void TX509Certificate::ClearFields() {
    X509Certificate.clear();
}

} // namespace NFE::CLA
