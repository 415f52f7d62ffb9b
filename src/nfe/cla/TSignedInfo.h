#pragma once
// Signed part of an XML signature.

#include "nfe/cla/TCanonicalizationMethod.h"
#include "nfe/cla/TReference.h"
#include "nfe/cla/TSignatureMethod.h"

namespace NFE::CLA {

class TSignedInfo {
public:
    TSignedInfo() { ClearFields(); }

    NFE::CLA::TCanonicalizationMethod CanonicalizationMethod;
    NFE::CLA::TSignatureMethod SignatureMethod;
    NFE::CLA::TReference Reference;

    void ClearFields();
};

} // namespace NFE::CLA
