#pragma once
// Towing vehicle (transp/veicTransp).

#include <QString>

class TveicTransp {
public:
    TveicTransp() { Clear(); }

    QString placa, UF, RNTC;

    void Clear();
};
