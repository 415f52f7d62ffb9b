#include "view/gui/TFormFindDlg.h"

#include "ui_TFormFindDlg.h"

#include <QTimer>

TFormFindDlg::TFormFindDlg(QWidget* parent) : QDialog(parent), ui(new Ui::TFormFindDlg) {
    ui->setupUi(this);
    Edit1 = ui->Edit1;
    RadioButton1 = ui->RadioButton1;
    RadioButton2 = ui->RadioButton2;
    CheckBox2 = ui->CheckBox2;
    ButtonOK = ui->ButtonOK;
    ButtonCancelar = ui->ButtonCancelar;
    setFixedSize(311, 209);
    connect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

TFormFindDlg::~TFormFindDlg() {
    delete ui;
}

QString TFormFindDlg::text() const {
    return Edit1->text();
}
bool TFormFindDlg::backward() const {
    return RadioButton2->isChecked();
}
bool TFormFindDlg::wholeFile() const {
    return CheckBox2->isChecked();
}

void TFormFindDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void TFormFindDlg::FormActivate() {
    // The last text comes back selected, so typing replaces it and Enter repeats it.
    Edit1->setFocus(Qt::ActiveWindowFocusReason);
    Edit1->selectAll();
}
