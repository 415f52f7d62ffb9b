#pragma once
// Data of an event (evento/infEvento).

#include "nfe/TNFEDetEvento.h"

#include <QString>

class TNFEInfEvento {
public:
    TNFEInfEvento() { ClearFields(); }

    QString Id, cOrgao, tpAmb, CNPJ, CPF, chNFe, dhEvento, tpEvento, nSeqEvento, verEvento, dhRegEvento, CNPJDest,
        xEvento, xMotivo, cStat, verAplic, nProt;
    TNFEDetEvento detEvento;

    void ClearFields();
};
