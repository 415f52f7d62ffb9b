#include "nfe/TCard.h"

void TCard::Clear() {
    CNPJ.clear();
    tBand.clear();
    cAut.clear();
    tpIntegra.clear();
    tBand = QStringLiteral("0");
    tpIntegra = QStringLiteral("0");
}
