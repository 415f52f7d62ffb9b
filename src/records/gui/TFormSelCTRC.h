#pragma once
// Search of the transport documents ("Localizar Documento Fiscal de Transporte"): every stored
// document in a grid, a number to go to, and "&Ok" (or a double click) handing the row's id back
// in GlobalState().IdNota with result OK; "&Cancelar" leaves "0" there.

#include "common/gui/TFormListaBase.h"

class QLineEdit;
class QPushButton;

class TFormSelCTRC : public TFormListaBase {
    Q_OBJECT
public:
    explicit TFormSelCTRC(QWidget* parent = nullptr);

    QLineEdit* EditNumero;
    QPushButton* ButtonBusca;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancelar;

    void FormActivate() override;
    void ButtonBuscaClick();
    void ButtonOkClick();

protected:
    void GradeDuploClique() override { ButtonOkClick(); }
};
