#include "common/gui/TEditValor.h"

#include "common/ZepUtil.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QValidator>

namespace {

// Up to 13 digits before the comma (NUMERIC(15,2)), thousands dots anywhere among them, one comma
// and at most `casas` digits after it. Anything else is refused as it is typed.
class TValidadorValor : public QValidator {
public:
    TValidadorValor(int casas, QObject* parent) : QValidator(parent), casas_(casas) {}

    State validate(QString& texto, int&) const override {
        int digitosInteiros = 0, decimais = 0;
        bool virgula = false;
        for (const QChar c : std::as_const(texto)) {
            if (c == QLatin1Char(',')) {
                if (virgula || casas_ == 0)
                    return Invalid;
                virgula = true;
            } else if (c == QLatin1Char('.')) {
                if (virgula)
                    return Invalid;
            } else if (IsDigitChar(c)) {
                if (virgula ? ++decimais > casas_ : ++digitosInteiros > 13)
                    return Invalid;
            } else if (!c.isSpace()) {
                return Invalid;
            }
        }
        return digitosInteiros + decimais > 0 ? Acceptable : Intermediate;
    }

private:
    int casas_;
};

} // namespace

TEditValor::TEditValor(QWidget* parent, int casas) : QLineEdit(parent), casas_(casas) {
    setAlignment(Qt::AlignRight);
    setValidator(new TValidadorValor(casas_, this));
    setText(Texto(0, casas_));
    connect(this, &QLineEdit::editingFinished, this, [this] {
        qint64 unidades = 0;
        if (Valor(unidades))
            setText(Texto(unidades, casas_));
    });
}

bool TEditValor::Valor(qint64& unidades) const {
    return LeValorDigitado(text(), unidades, casas_);
}

void TEditValor::PoeValor(qint64 unidades) {
    setText(Texto(unidades, casas_));
}

QString TEditValor::Texto(qint64 unidades, int casas) {
    if (casas == 2)
        return FormatMoney(unidades);
    QString t = DecimalText(unidades, casas, casas);
    const bool negativo = t.startsWith(QLatin1Char('-'));
    if (negativo)
        t.remove(0, 1);
    const qsizetype ponto = t.indexOf(QLatin1Char('.'));
    QString inteira = ponto < 0 ? t : t.left(ponto);
    for (qsizetype i = inteira.size() - 3; i > 0; i -= 3)
        inteira.insert(i, QLatin1Char('.'));
    QString r = ponto < 0 ? inteira : inteira + QLatin1Char(',') + t.mid(ponto + 1);
    return negativo ? QLatin1Char('-') + r : r;
}

void TEditValor::selecionaTudo() {
    // After the event that brought the focus has been handled in full (a closing dialog or chooser
    // may still move the caret), and only if the box still has the focus then.
    QPointer<TEditValor> eu(this);
    QTimer::singleShot(0, this, [eu] {
        if (eu && eu->hasFocus())
            eu->selectAll();
    });
}

void TEditValor::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // A click places the caret on press and may drag a selection: the whole text is selected when
    // the button comes up without one.
    if (event->reason() == Qt::MouseFocusReason)
        selecionarAoSoltar_ = true;
    else
        selecionaTudo();
}

void TEditValor::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    if (selecionarAoSoltar_ && event->button() == Qt::LeftButton) {
        selecionarAoSoltar_ = false;
        if (!hasSelectedText())
            selectAll();
    }
}
