#pragma once
// Signature of the NF-e, reduced to the four values kept; never verified.

#include <QString>

class TSignature {
public:
    TSignature() { Clear(); }

    QString URI, DigestValue, SignatureValue, X509Certificate;

    void Clear();
};
