#pragma once
// About box: title, version and the validation rules line.

#include <QDialog>

class QLabel;

class TFormAbout : public QDialog {
    Q_OBJECT
public:
    explicit TFormAbout(QWidget* parent = nullptr);
    QLabel* LabelVersao;
};
