#pragma once
// List of consumer notes and imported NFC-e ("Localizar Nota Fiscal - Consumidor"). "&Ok" (or a
// double click) closes it with result OK; Escolhe() hands back the key and id of the note chosen.

#include "common/gui/TFormListaBase.h"
#include "documents/TClaNotaConsumidor.h"

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// A note picked in the list: its key, as the note screen opens it, and its row id.
struct TNotaConsumidorEscolhida {
    TChaveNF61 chave;
    QString id;
};

class TFormSelNF61 : public TFormListaBase {
    Q_OBJECT
public:
    explicit TFormSelNF61(QWidget* parent = nullptr);

    // Shows the list modally; the note picked with "&Ok", or nothing when none was.
    std::optional<TNotaConsumidorEscolhida> Escolhe();
    // The note of the last "&Ok".
    const TNotaConsumidorEscolhida& Escolhida() const { return escolhida_; }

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

private:
    TNotaConsumidorEscolhida escolhida_;
};
