#pragma once
// Certificate of the signer.

#include <QString>

namespace NFE::CLA {

class TX509Certificate {
public:
    TX509Certificate() { ClearFields(); }

    QString X509Certificate;

    void ClearFields();
};

} // namespace NFE::CLA
