#pragma once
// Inventory header ("Inventário"): its date and the period (MM/YYYY) in whose file it is reported.
// Given no inventory it creates one and hands its id back in IdInventario(); given the id of an
// inventory it changes that one.

#include <QDialog>

class QLineEdit;
class QPushButton;
class TFieldChecks;

class TFormZepNewInventario : public QDialog {
    Q_OBJECT
public:
    // `altera` is the inventory to change; 0 creates a new one.
    explicit TFormZepNewInventario(QWidget* parent = nullptr, int altera = 0);

    // The inventory changed or created by OK.
    int IdInventario() const { return inventario_; }

    QLineEdit* edData;
    QLineEdit* MaskEditMesAno;
    QPushButton* ButtonOK;
    QPushButton* ButtonCancela;

    void ButtonOKClick();

private:
    TFieldChecks* checks_;
    int inventario_;
    bool altera_;
};
