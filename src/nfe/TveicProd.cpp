#include "nfe/TveicProd.h"

void TveicProd::Clear() {
    tpOP.clear();
    chassi.clear();
    cCor.clear();
    xCor.clear();
    pot.clear();
    Cilin.clear();
    pesoL.clear();
    pesoB.clear();
    nSerie.clear();
    tpComb.clear();
    nMotor.clear();
    CMT.clear();
    dist.clear();
    RENAVAM.clear();
    anoMod.clear();
    anoFab.clear();
    tpPint.clear();
    tpVeic.clear();
    espVeic.clear();
    VIN.clear();
    condVeic.clear();
    cMod.clear();
    cCorDEN.clear();
    lota.clear();
    tpRest.clear();
}
