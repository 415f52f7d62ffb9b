#pragma once
// Inventory header ("Inventário"): its date and the period (MM/YYYY) in whose file it is reported.
// New mode creates the inventory and puts its id into GlobalState().Inventario; with
// GlobalState().InventarioAltera set it changes the inventory GlobalState().Inventario.

#include <QDialog>

class QLineEdit;
class QPushButton;
class TFieldChecks;

class TFormZepNewInventario : public QDialog {
    Q_OBJECT
public:
    explicit TFormZepNewInventario(QWidget* parent = nullptr);

    QLineEdit* edData;
    QLineEdit* MaskEditMesAno;
    QPushButton* ButtonOK;
    QPushButton* ButtonCancela;

    void ButtonOKClick();

private:
    TFieldChecks* checks_;
    bool altera_;
};
