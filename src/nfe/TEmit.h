#pragma once
// Emitter (group emit).

#include "nfe/TEnderEmit.h"

#include <QString>

class TEmit {
public:
    TEmit() { Clear(); }

    QString CNPJ, CPF, xNome, xFant, IE, IEST, IM, CNAE, CRT;
    TEnderEmit EnderEmit;

    void Clear();
};
