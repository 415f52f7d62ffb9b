#pragma once
// Structured XML signature of the event documents. Carried by the model, never filled nor verified;
// distinct from the simple TSignature of the NF-e tree.

#include "nfe/cla/TKeyInfo.h"
#include "nfe/cla/TSignatureValue.h"
#include "nfe/cla/TSignedInfo.h"

namespace NFE::CLA {

class TSignature {
public:
    TSignature() { ClearFields(); }

    NFE::CLA::TSignedInfo SignedInfo;
    NFE::CLA::TSignatureValue SignatureValue;
    NFE::CLA::TKeyInfo KeyInfo;

    void ClearFields();
};

} // namespace NFE::CLA
