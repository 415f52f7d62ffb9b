#pragma once
// Data of the registration of an event (retEvento/infEvento).

#include <QString>

class TNFERetInfEvento {
public:
    TNFERetInfEvento() { ClearFields(); }

    QString Id, tpAmb, verAplic, cOrgao, cStat, xMotivo, chNFe, tpEvento, xEvento, nSeqEvento, CNPJDest, CPFDest,
        emailDest, dhRegEvento, nProt;

    void ClearFields();
};
