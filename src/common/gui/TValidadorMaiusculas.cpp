#include "common/gui/TValidadorMaiusculas.h"

#include <QLineEdit>

QValidator::State TValidadorMaiusculas::validate(QString& input, int& pos) const {
    Q_UNUSED(pos);
    // The edit takes the text as changed here, so every keystroke and paste arrives upper-cased.
    input = input.toUpper();
    return Acceptable;
}

void TValidadorMaiusculas::Aplica(QLineEdit* edit) {
    edit->setValidator(new TValidadorMaiusculas(edit));
}
