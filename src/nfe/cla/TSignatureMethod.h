#pragma once
// Signature algorithm.

#include <QString>

namespace NFE::CLA {

class TSignatureMethod {
public:
    TSignatureMethod() { ClearFields(); }

    QString Algorithm;

    void ClearFields();
};

} // namespace NFE::CLA
