#pragma once
// Fiscal-note list ("Localizar Nota Fiscal"): every note but NFC-e, filtered into entries and
// exits, a search by number, the list report in the viewer and the export of the grid. Each time
// it is shown it also copies the notes' keys into the data module's notes table (the note screen's
// navigator moves over it); "&Ok" hands the chosen note back in GlobalState().NotaFiscal (and its id
// in GlobalState().IdNota) with result OK.

#include "common/gui/TFormListaBase.h"
#include "documents/TClaListaNF.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

class TFormSelNF : public TFormListaBase {
    Q_OBJECT
public:
    explicit TFormSelNF(QWidget* parent = nullptr);

    QLabel* Label4;
    QLineEdit* EditNumNF;
    QToolButton* SpeedButton1;
    QRadioButton* rTodas;
    QRadioButton* rEntradas;
    QRadioButton* rSaidas;
    QPushButton* btnRelatorio;
    QPushButton* BtnXls;
    QPushButton* BitBtnOK;
    QPushButton* ButtonCancelar;

    void FormActivate() override;
    void Filtra(TClaListaNF::Filtro filtro);
    void SpeedButton1Click();
    void btnRelatorioClick();
    void BtnXlsClick();
    void BitBtnOKClick();

protected:
    void GradeDuploClique() override { BitBtnOKClick(); }
};
