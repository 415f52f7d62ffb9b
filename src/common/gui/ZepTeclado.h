#pragma once
// Keyboard behaviour every editing screen shares.
//
// TGuardaDigitacao: Esc (or the window's close box) on a screen where something was typed asks
// before the typed data is dropped; the question defaults to "Não", which keeps the screen open
// with what was typed. With nothing typed since the screen last marked its fields, Esc closes it
// without a word. What the fields hold just after the screen is first shown counts as nothing
// typed; a screen marks its fields again after it fills them later (a save that keeps it open, a
// record loaded).
//
// TValidadorDocumento: the boxes of documents and numbers (CNPJ, CPF, IE, CEP, phone) drop the
// punctuation and blanks of what is typed or pasted before the length is counted, so
// "12.345.678/0001-95" pasted gives the 14 digits; letters stay, for the field's check to judge.

#include <QLabel>
#include <QObject>
#include <QStringList>
#include <QValidator>

class QAbstractItemView;
class QDialog;
class QLineEdit;

// An item grid on the way from the amounts to the item buttons: while it is empty Tab and Enter pass
// it by (it takes no focus), and Enter on it moves on to the next control instead of stopping there.
void GradeDePassagem(QAbstractItemView* grade);

class TGuardaDigitacao : public QObject {
    Q_OBJECT
public:
    // `esc`: the guard asks on Esc and on the close box itself; a screen that asks its own questions
    // when closing passes false and calls PodeDescartar where it fits.
    explicit TGuardaDigitacao(QDialog* form, bool esc = true);

    // What the fields hold now counts as nothing typed.
    void Marca();
    bool Alterado() const;
    // True when nothing was typed since Marca, or when the user agrees to drop it.
    bool PodeDescartar();

    // The question asked before dropping what was typed.
    static QString Pergunta();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStringList conteudo() const;

    QDialog* form_;
    QStringList marcado_;
};

// A one-line label whose long text is cut with "…" at the width the layout gives it (the full text
// goes to its tooltip): a long description never widens its window.
class TRotuloElidido : public QLabel {
    Q_OBJECT
public:
    explicit TRotuloElidido(QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class TValidadorDocumento : public QValidator {
    Q_OBJECT
public:
    // `tamanho`: the most characters the field holds once the punctuation is dropped; `maiusculas`:
    // letters go to upper case as in the other upper-case boxes.
    TValidadorDocumento(int tamanho, bool maiusculas, QObject* parent = nullptr);
    State validate(QString& input, int& pos) const override;

    // Installs the validator on the edit, keeping its width and its case rule; the edit's own length
    // limit is lifted so that a pasted text is not cut before its punctuation is dropped.
    static void Aplica(QLineEdit* edit);
    // The most characters the box holds: the validator's length, or the edit's own.
    static int Tamanho(const QLineEdit* edit);

private:
    QString limpa(const QString& texto) const;

    int tamanho_;
    bool maiusculas_;
};
