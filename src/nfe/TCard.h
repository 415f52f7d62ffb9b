#pragma once
// Card payment (pag/card).

#include <QString>

class TCard {
public:
    TCard() { Clear(); }

    QString CNPJ, tBand, cAut, tpIntegra;

    void Clear();
};
