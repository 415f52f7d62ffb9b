#pragma once
// "Períodos Disponíveis": the partial cleanup. Lists the stored periods and inventories and
// removes the documents of the one chosen, after two questions.

#include <QDialog>

class QComboBox;
class QGroupBox;
class QPushButton;
class TFieldChecks;

class TFZepPeriodos : public QDialog {
    Q_OBJECT
public:
    explicit TFZepPeriodos(QWidget* parent = nullptr);

    QGroupBox* GroupBox1;
    QComboBox* ComboBox1;
    QPushButton* ButtonOK;
    QPushButton* ButtonFechar;

public Q_SLOTS:
    void ButtonOKClick();
    void ButtonFecharClick();

private:
    void PreencheLista();
    TFieldChecks* checks_ = nullptr;
};

// "Limpeza" > "Total" of the main window: two questions, then every document removed.
void ExecutaLimpezaTotal();
