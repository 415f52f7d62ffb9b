#pragma once
// Data of a request or return voiding a range of numbers (infInut).

#include <QString>

class TNFEinfInu {
public:
    TNFEinfInu() { ClearFields(); }

    QString Id, tpAmb, verAplic, cStat, xMotivo, xServ, cUF, ano, CNPJ, modelo, serie, nNFIni, nNFFin, dhRecbto, nProt,
        xJust;

    void ClearFields();
};
