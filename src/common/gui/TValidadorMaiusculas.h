#pragma once
// Forces what is typed into an edit to upper case, as the screens' "upper" edits do, and keeps the
// text within Windows-1252, the code page of the SINTEGRA file: a letter is upper-cased only when
// its capital exists there ("µ" and "ß" stay as typed), a character the code page lacks is folded
// to its nearest one ("Ő" becomes "O") or, when it has none (Greek, Chinese, emoji), refused.

#include <QValidator>

class QLineEdit;

class TValidadorMaiusculas : public QValidator {
    Q_OBJECT
public:
    explicit TValidadorMaiusculas(QObject* parent = nullptr) : QValidator(parent) {}
    State validate(QString& input, int& pos) const override;

    // The text as the edit keeps it (what validate leaves in the box).
    static QString Ajusta(const QString& texto);

    // Installs the validator on the edit (owned by the edit).
    static void Aplica(QLineEdit* edit);
};
