#pragma once
// Lines of the inventory GlobalState().Inventario ("Visualiza produtos inventário"). When opened
// to pick a line (GlobalState().Visualiza), "&Ok" or a double click hands the row's product back in
// GlobalState().IdProduto with result OK; otherwise "&Ok" just closes.

#include "common/gui/TFormListaBase.h"

class QPushButton;

class TFormZepProdInvVisualiza : public TFormListaBase {
    Q_OBJECT
public:
    explicit TFormZepProdInvVisualiza(QWidget* parent = nullptr);

    QPushButton* BtnOk;

    void FormActivate() override;
    void BtnOkClick();

protected:
    void GradeDuploClique() override;
};
