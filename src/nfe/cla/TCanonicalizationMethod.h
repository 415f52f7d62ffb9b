#pragma once
// Canonicalization method of a signature.

#include <QString>

namespace NFE::CLA {

class TCanonicalizationMethod {
public:
    TCanonicalizationMethod() { ClearFields(); }

    QString Algorithm;

    void ClearFields();
};

} // namespace NFE::CLA
