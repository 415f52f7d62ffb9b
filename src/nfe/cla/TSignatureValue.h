#pragma once
// Value of an XML signature.

#include <QString>

namespace NFE::CLA {

class TSignatureValue {
public:
    TSignatureValue() { ClearFields(); }

    QString SignatureValue;

    void ClearFields();
};

} // namespace NFE::CLA
