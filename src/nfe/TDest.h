#pragma once
// Recipient (group dest).

#include "nfe/TEnderDest.h"

#include <QString>

class TDest {
public:
    TDest() { Clear(); }

    QString CNPJ, CPF, xNome, IE, ISUF, email, idEstrangeiro, indIEDest, IM;
    TEnderDest EnderDest;

    void Clear();
};
