#pragma once
// Inventories ("Inventário de produtos"): the list of inventory headers, with the header screen
// (TFormZepNewInventario) for a new or changed header, the line editor (TFormZepProdInventario),
// the line list (TFormZepProdInvVisualiza) and the deletion of an inventory with its lines. Each
// of those screens is given the inventory of the current row (or the one just created).

#include "common/gui/TFormListaBase.h"

class QPushButton;

class TFormZepInventario : public TFormListaBase {
    Q_OBJECT
public:
    explicit TFormZepInventario(QWidget* parent = nullptr);

    QPushButton* BtnIncluir;
    QPushButton* BtnExcluir;
    QPushButton* BtnAlterar;
    QPushButton* BtnVisualizar;
    QPushButton* BtnFechar;

    void FormActivate() override;
    void CarregaLista();
    void BtnIncluirClick();
    void BtnExcluirClick();
    void BtnAlterarClick();
    void BtnVisualizarClick();

protected:
    // Enter on a row opens that inventory, as "&Alterar" does.
    void EnterNaLinha() override { BtnAlterarClick(); }

private:
    int idAtual() const;
};
