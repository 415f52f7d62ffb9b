#pragma once
// Carrier (transp/transporta).

#include <QString>

class TTransporta {
public:
    TTransporta() { Clear(); }

    QString CNPJ, CPF, xNome, IE, xEnder, xMun, UF, Vagao, Balsa;

    void Clear();
};
