#pragma once
// GNRE payments ("GNRE"): the list of every payment, the entry screen (TFormCadNewGNRE), the
// deletion of the payment under the cursor and the search by number.

#include "common/gui/TFormListaBase.h"

class QPushButton;

class TFormManuGnre : public TFormListaBase {
    Q_OBJECT
public:
    explicit TFormManuGnre(QWidget* parent = nullptr);

    QPushButton* BtnIncluir;
    QPushButton* BtnExcluir;
    QPushButton* BtnLocalizar;
    QPushButton* BtnFechar;

    void FormActivate() override;
    void CarregaLista();
    void BtnIncluirClick();
    void BtnExcluirClick();
    void BtnLocalizarClick();
};
