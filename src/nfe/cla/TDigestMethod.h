#pragma once
// Digest algorithm of a reference.

#include <QString>

namespace NFE::CLA {

class TDigestMethod {
public:
    TDigestMethod() { ClearFields(); }

    QString Algorithm;

    void ClearFields();
};

} // namespace NFE::CLA
