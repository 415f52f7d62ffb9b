#pragma once
// Register 54: the items of each normal fiscal note of the month (models other than 65), then
// one record per accessory amount of its header under the reserved numbers 991 to 999.
// Register 75: one record per product code that registers 54, 61R and 74 used.

#include "sintegra/TClaGeradorRegistro.h"
#include "sintegra/TClaNotasMes.h"

class TClaGeraSint54 : public TClaGeradorRegistro {
public:
    bool Gera(TContextoSintegra& ctx) override;
};

class TClaGeraSint75 : public TClaGeradorRegistro {
public:
    bool Gera(TContextoSintegra& ctx) override;
};

// Only normal notes that are not consumer notes (model 65) list their items.
bool Entra54(const TNotaSintegra& nota);
// Items (and headers) of these CFOPs are left out of register 54.
bool IsCfopRemessa54(const QString& cfop);
QString MontaRegistro54Item(const TNotaSintegra& nota, const TItemSintegra& item);
QStringList MontaRegistros54Acessorios(const TNotaSintegra& nota, const TResumoItens& itens);

// A product as register 75 describes it (columns of TBPR).
struct TProdutoSintegra {
    QString produto, descricao, unidade, ncm;
};
QString MontaRegistro75(const TClaPeriodoSintegra& periodo, const TProdutoSintegra& produto);
