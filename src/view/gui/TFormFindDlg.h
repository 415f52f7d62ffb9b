#pragma once
// The viewer's find dialog. One lives as long as its viewer, so the text and the options
// are still there at the next search.

#include <QDialog>

namespace Ui {
class TFormFindDlg;
}
class QLineEdit;
class QRadioButton;
class QCheckBox;
class QPushButton;

class TFormFindDlg : public QDialog {
    Q_OBJECT
public:
    explicit TFormFindDlg(QWidget* parent = nullptr);
    ~TFormFindDlg() override;

    QString text() const;
    bool backward() const;  // "Procura Para Trás"
    bool wholeFile() const; // "Procura Geral"

    QLineEdit* Edit1;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QCheckBox* CheckBox2;
    QPushButton* ButtonOK;
    QPushButton* ButtonCancelar;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormActivate();
    Ui::TFormFindDlg* ui;
};
