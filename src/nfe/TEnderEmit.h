#pragma once
// Emitter's address.

#include <QString>

class TEnderEmit {
public:
    TEnderEmit() { Clear(); }

    QString xLgr, nro, xCpl, xBairro, cMun, xMun, UF, CEP, cPais, xPais, fone;

    void Clear();
};
