#pragma once
// Forces what is typed into an edit to upper case, as the screens' "upper" edits do.

#include <QValidator>

class QLineEdit;

class TValidadorMaiusculas : public QValidator {
    Q_OBJECT
public:
    explicit TValidadorMaiusculas(QObject* parent = nullptr) : QValidator(parent) {}
    State validate(QString& input, int& pos) const override;

    // Installs the validator on the edit (owned by the edit).
    static void Aplica(QLineEdit* edit);
};
