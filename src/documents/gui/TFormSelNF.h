#pragma once
// Fiscal-note list ("Localizar Nota Fiscal"): every note but NFC-e, filtered into entries and
// exits, a search by number, the list report in the viewer and the export of the grid. Each time
// it is shown it also copies the notes' keys into the data module's notes table (the note screen's
// navigator moves over it); "&Ok" closes it with result OK and Escolhe() hands back the key and id
// of the note chosen.

#include "common/gui/TFormListaBase.h"
#include "documents/TClaListaNF.h"
#include "documents/TClaNotaFiscal.h"

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

// A note picked in the list: its key, as the note screen opens it, and its row id.
struct TNotaEscolhida {
    TChaveNF chave;
    QString id;
};

class TFormSelNF : public TFormListaBase {
    Q_OBJECT
public:
    explicit TFormSelNF(QWidget* parent = nullptr);

    // Shows the list modally; the note picked with "&Ok", or nothing when none was.
    std::optional<TNotaEscolhida> Escolhe();
    // The note of the last "&Ok".
    const TNotaEscolhida& Escolhida() const { return escolhida_; }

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

private:
    TNotaEscolhida escolhida_;
};
