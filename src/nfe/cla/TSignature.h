#pragma once
// Structured XML signature of the event documents, one struct per element of the signature.
// Carried by the model, never filled nor verified; distinct from the simple TSignature of the
// NF-e tree (nfe/NfeAssinatura.h). Plain aggregates: ClearFields assigns a fresh value.

#include "nfe/TNfeCollection.h"

#include <QString>

namespace NFE::CLA {

// Canonicalization method of a signature.
struct TCanonicalizationMethod {
    QString Algorithm;

    void ClearFields() { *this = {}; }
};

// Signature algorithm.
struct TSignatureMethod {
    QString Algorithm;

    void ClearFields() { *this = {}; }
};

// One transform applied to a signed reference.
struct TTransformsCollectionItem {
    QString Algorithm;

    void ClearFields() { *this = {}; }
};
using TTransformsCollection = TNfeCollection<TTransformsCollectionItem>;

// Digest algorithm of a reference.
struct TDigestMethod {
    QString Algorithm;

    void ClearFields() { *this = {}; }
};

// Signed reference.
struct TReference {
    QString Id, URI, Tipe, DigestValue;
    TTransformsCollection Transforms;
    TDigestMethod DigestMethod;

    void ClearFields() { *this = {}; }
};

// Signed part of an XML signature.
struct TSignedInfo {
    TCanonicalizationMethod CanonicalizationMethod;
    TSignatureMethod SignatureMethod;
    TReference Reference;

    void ClearFields() { *this = {}; }
};

// Value of an XML signature.
struct TSignatureValue {
    QString SignatureValue;

    void ClearFields() { *this = {}; }
};

// Certificate of the signer.
struct TX509Certificate {
    QString X509Certificate;

    void ClearFields() { *this = {}; }
};

// Certificate data of the signer.
struct TX509Data {
    TX509Certificate X509Certificate;

    void ClearFields() { *this = {}; }
};

// Key information of the signer.
struct TKeyInfo {
    TX509Data X509Data;

    void ClearFields() { *this = {}; }
};

struct TSignature {
    TSignedInfo SignedInfo;
    TSignatureValue SignatureValue;
    TKeyInfo KeyInfo;

    void ClearFields() { *this = {}; }
};

} // namespace NFE::CLA
