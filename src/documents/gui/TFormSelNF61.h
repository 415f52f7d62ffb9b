#pragma once
// List of consumer notes and imported NFC-e ("Localizar Nota Fiscal - Consumidor"). "&Ok" (or a
// double click) hands the chosen note's key and id back in GlobalState().NotaConsumidor.

#include "common/gui/TFormListaBase.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class TFormSelNF61 : public TFormListaBase {
    Q_OBJECT
public:
    explicit TFormSelNF61(QWidget* parent = nullptr);

    QLabel* Label4;
    QLineEdit* EditNumNF;
    QToolButton* SpeedButton1;
    QPushButton* BitBtnOK;
    QPushButton* ButtonCancelar;

    void FormActivate() override;
    void SpeedButton1Click();
    void BitBtnOKClick();

protected:
    void GradeDuploClique() override { BitBtnOKClick(); }
};
