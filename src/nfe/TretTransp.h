#pragma once
// ICMS retained on transport (transp/retTransp).

#include "nfe/Currency.h"

#include <QString>

class TretTransp {
public:
    TretTransp() { Clear(); }

    QString CFOP, cMunFG;
    // Element texts as read; SetValues converts them into the typed values below.
    QString svServ, svBCRet, spICMSRet, svICMSRet;
    Currency vServ{}, vBCRet{}, pICMSRet{}, vICMSRet{};

    void Clear();
    void SetValues();
};
