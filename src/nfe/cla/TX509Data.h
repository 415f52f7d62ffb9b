#pragma once
// Certificate data of the signer.

#include "nfe/cla/TX509Certificate.h"

namespace NFE::CLA {

class TX509Data {
public:
    TX509Data() { ClearFields(); }

    NFE::CLA::TX509Certificate X509Certificate;

    void ClearFields();
};

} // namespace NFE::CLA
