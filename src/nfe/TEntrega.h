#pragma once
// Delivery place (group entrega).

#include <QString>

class TEntrega {
public:
    TEntrega() { Clear(); }

    QString CNPJ, CPF, xLgr, nro, xCpl, xBairro, cMun, xMun, UF;

    void Clear();
};
