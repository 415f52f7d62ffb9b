#pragma once
// Register 50: the ICMS summary of each fiscal note of the month (models other than 65), one
// record per note, or one per CFOP and/or rate when its items carry several.

#include "sintegra/TClaGeradorRegistro.h"
#include "sintegra/TClaNotasMes.h"

class TClaGeraSint50 : public TClaGeradorRegistro {
public:
    bool Gera(TContextoSintegra& ctx) override;
};

// The records of one note from its header and its folded items.
QStringList MontaRegistros50(const TNotaSintegra& nota, const TResumoItens& itens);
// The CFOPs those records carry: the items' when they hold several, else the header's.
QStringList CfopsRegistros50(const TNotaSintegra& nota, const TResumoItens& itens);
