#pragma once
// The amount box of every screen ("##,#0.00"): right-aligned, it takes digits, one comma and at most
// the field's decimal places (a further decimal is refused, never rounded), plus the thousands dots
// it shows itself. Whenever it gets the focus, by whatever path (Tab, Enter, a question or a
// chooser closing, a click), its whole text is selected, so what is typed replaces what was shown;
// a click-drag keeps the selection the user made. When the user leaves it, a valid amount is shown
// again with its decimals and thousands grouping. What the box holds is read as whole units of its
// scale (cents for money), exactly as shown.

#include <QLineEdit>

class TEditValor : public QLineEdit {
    Q_OBJECT
public:
    explicit TEditValor(QWidget* parent = nullptr, int casas = 2);

    int Casas() const { return casas_; }
    // The amount shown, in units of 10^-casas; false when the text is not an amount.
    bool Valor(qint64& unidades) const;
    // Shows an amount given in units of 10^-casas.
    void PoeValor(qint64 unidades);
    // The text of an amount in units of 10^-casas as the box shows it ("1.234,50").
    static QString Texto(qint64 unidades, int casas);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void selecionaTudo();

    int casas_;
    bool selecionarAoSoltar_ = false;
};
