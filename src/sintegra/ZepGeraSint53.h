#pragma once
// Register 53: the ICMS withheld by tax substitution of the month's notes that carry it (every
// model and situation), one record per note, or one per CFOP when its items carry several.

#include "sintegra/TClaGeradorRegistro.h"
#include "sintegra/TClaNotasMes.h"

class TClaGeraSint53 : public TClaGeradorRegistro {
public:
    bool Gera(TContextoSintegra& ctx) override;
};

QStringList MontaRegistros53(const TNotaSintegra& nota, const TResumoItens& itens);
