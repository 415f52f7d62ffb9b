#pragma once
// Key information of the signer.

#include "nfe/cla/TX509Data.h"

namespace NFE::CLA {

class TKeyInfo {
public:
    TKeyInfo() { ClearFields(); }

    NFE::CLA::TX509Data X509Data;

    void ClearFields();
};

} // namespace NFE::CLA
