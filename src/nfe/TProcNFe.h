#pragma once
// Authorisation protocol of the document (protNFe/infProt). Not converted by the whole-document pass.

#include <QDate>
#include <QString>

class TProcNFe {
public:
    TProcNFe() { Clear(); }

    QString Schema, PathNFe, PathRetConsReciNFe, PathRetConsSitNFe, tpAmb, verAplic, chNFe, nProt, digVal, cStat,
        xMotivo;
    // Element texts as read; SetValues converts them into the typed values below.
    QString sdhRecbto;
    QDate dhRecbto;

    void Clear();
    void SetValues();
};
