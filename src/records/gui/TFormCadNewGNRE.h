#pragma once
// Entry of a GNRE payment ("Inclusão de GNRE"). OK checks the payment, stores it under the open
// informant's CNPJ and UF and closes with OK; "&Cancelar" closes without writing.

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class TFieldChecks;

class TFormCadNewGNRE : public QDialog {
    Q_OBJECT
public:
    explicit TFormCadNewGNRE(QWidget* parent = nullptr);

    QLineEdit* EditIE;
    QComboBox* cbUFFavo;
    QLineEdit* DataGnre;
    QLineEdit* editBancoGnre;
    QLineEdit* editAgencia;
    QLineEdit* editNumeroGnre;
    QLineEdit* ceValorGNRE;
    QLineEdit* MaskEditMesAno;
    QLineEdit* editNumeroConvenio;
    QLineEdit* DataVencimento;
    QPushButton* ButtonOK;
    QPushButton* ButtonCancela;

    void ButtonOKClick();

private:
    TFieldChecks* checks_;
};
