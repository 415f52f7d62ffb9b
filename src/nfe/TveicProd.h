#pragma once
// New vehicle sold (prod/veicProd); every value is kept as text.

#include <QString>

class TveicProd {
public:
    TveicProd() { Clear(); }

    QString tpOP, chassi, cCor, xCor, pot, Cilin, pesoL, pesoB, nSerie, tpComb, nMotor, CMT, dist, RENAVAM, anoMod,
        anoFab, tpPint, tpVeic, espVeic, VIN, condVeic, cMod, cCorDEN, lota, tpRest;

    void Clear();
};
