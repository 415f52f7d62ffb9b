#pragma once
// Register 51: the IPI of the month's notes that carry it (every model and situation), one
// record per note, or one per CFOP group when its items carry several CFOPs.

#include "sintegra/TClaGeradorRegistro.h"
#include "sintegra/TClaNotasMes.h"

class TClaGeraSint51 : public TClaGeradorRegistro {
public:
    bool Gera(TContextoSintegra& ctx) override;
};

// Entry CFOPs that may form a group of their own in register 51.
bool IsCfopEntradaIPI(int cfop);
QStringList MontaRegistros51(const TNotaSintegra& nota, const TResumoItens& itens);
