#pragma once
// Recipient's address.

#include <QString>

class TEnderDest {
public:
    TEnderDest() { Clear(); }

    QString xLgr, nro, xCpl, xBairro, cMun, xMun, UF, CEP, cPais, xPais, fone, ISUF, email;

    void Clear();
};
