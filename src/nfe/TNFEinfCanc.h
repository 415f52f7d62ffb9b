#pragma once
// Data of a legacy cancellation request or return (infCanc).

#include <QString>

class TNFEinfCanc {
public:
    TNFEinfCanc() { ClearFields(); }

    QString Id, tpAmb, xServ, chNFe, nProt, xJust, verAplic, cStat, xMotivo, cUF, sdhRecbto;

    void ClearFields();
};
