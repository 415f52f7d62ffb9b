#pragma once
// Pick-up place (group retirada).

#include <QString>

class TRetirada {
public:
    TRetirada() { Clear(); }

    QString CNPJ, CPF, xLgr, nro, xCpl, xBairro, cMun, xMun, UF;

    void Clear();
};
