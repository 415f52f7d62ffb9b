#pragma once
// Signature and authorisation of the note: the four signature values kept from NFe/Signature and
// the protocol (protNFe/infProt). Plain aggregates; clearing is assigning a fresh value.
//
// This TSignature is the NF-e's simple one; the event documents carry the structured
// NFE::CLA::TSignature (nfe/cla/TSignature.h), a distinct type.

#include <QDate>
#include <QString>

// Signature of the NF-e, reduced to the four values kept; never verified.
struct TSignature {
    QString URI, DigestValue, SignatureValue, X509Certificate;

    void Clear() { *this = {}; }
};

// Authorisation protocol of the document (protNFe/infProt). Not converted by the whole-document pass.
struct TProcNFe {
    QString Schema, PathNFe, PathRetConsReciNFe, PathRetConsSitNFe, tpAmb, verAplic, chNFe, nProt, digVal, cStat,
        xMotivo;
    // Element text as read; SetValues converts it into the typed value below.
    QString sdhRecbto;
    QDate dhRecbto;

    void Clear() { *this = {}; }
    void SetValues();
};
