#pragma once
// Asks which spreadsheet format the export writes: with no spreadsheet program to ask, the user
// chooses between the 97-2003 format (version "11.0", the first item, selected) and the 2007 one
// ("12.0").

#include <QDialog>
#include <QString>

class QButtonGroup;
class QGroupBox;
class QPushButton;
class QStatusBar;

class TFormGetVersaoExcel : public QDialog {
    Q_OBJECT
public:
    explicit TFormGetVersaoExcel(QWidget* parent = nullptr);

    QGroupBox* RadioGroup1;
    QPushButton* ButtonOK;
    QPushButton* ButtonCancelar;
    QStatusBar* StatusBar1;

    int ItemIndex() const;
    void SetItemIndex(int index);
    // The version of the chosen item.
    QString Versao() const;

private:
    QButtonGroup* itens_;
};
