/*
 * Keyboard and display helpers shared by the editing screens. The grid helper and the typing guard
 * are QObjects parented to the widget they watch and installed as its event filters, so they live
 * and die with it. The guard snapshots the texts and check states of a dialog's fields and
 * compares later snapshots with that one; the eliding label paints its own text; the document
 * validator strips punctuation and blanks before it counts the length.
 */
#include "common/gui/ZepTeclado.h"

#include "common/ZepDialogs.h"
#include "common/gui/TValidadorMaiusculas.h"
#include "common/gui/ZepForms.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <algorithm>

namespace {

class TGradeDePassagem : public QObject {
public:
    explicit TGradeDePassagem(QAbstractItemView* grade) : QObject(grade), grade_(grade) {
        grade->installEventFilter(this);
        ajusta();
    }
    void ajusta() {
        // While the grid is destroyed its own model goes first and tells it was reset: by then the
        // grid is no longer a view, and there is nothing to adjust.
        auto* grade = qobject_cast<QAbstractItemView*>(parent());
        if (!grade)
            return;
        // A grid without a model counts as empty.
        const bool vazia = !grade->model() || grade->model()->rowCount() == 0;
        grade->setFocusPolicy(vazia ? Qt::NoFocus : Qt::StrongFocus);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != grade_ || event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // KeypadModifier is masked out so both Enter keys count; Enter with Shift, Ctrl or Alt
        // passes through.
        const bool enter = (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                           (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (!enter)
            return false;
        // The synthetic Tab goes through the grid's own focus handling to the next control, and
        // returning true keeps the grid from seeing the Enter.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(grade_, &tab);
        return true;
    }

private:
    QAbstractItemView* grade_;
};

} // namespace

void GradeDePassagem(QAbstractItemView* grade) {
    auto* passagem = new TGradeDePassagem(grade);
    QAbstractItemModel* modelo = grade->model();
    if (!modelo)
        return;
    // The helper is the context of each connection, so the connections end when it, and so the
    // grid, is destroyed.
    for (auto sinal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        QObject::connect(modelo, sinal, passagem, [passagem] { passagem->ajusta(); });
    QObject::connect(modelo, &QAbstractItemModel::modelReset, passagem, [passagem] { passagem->ajusta(); });
}

TGuardaDigitacao::TGuardaDigitacao(QDialog* form, bool esc) : QObject(form), form_(form) {
    if (esc)
        form->installEventFilter(this);
    // Marked at once so Alterado has a baseline before the first show; the first-show action below
    // marks again through a zero timer, which runs after the rest of the Show handling where a
    // screen fills its fields, and which is dropped if the guard is gone.
    marcado_ = conteudo();
    // What the screen fills in when it is first shown (its FormActivate) is not typed data.
    AoMostrarPrimeiraVez(form, [this] { QTimer::singleShot(0, this, [this] { Marca(); }); });
}

QString TGuardaDigitacao::Pergunta() {
    return QStringLiteral("Os dados digitados não foram salvos.\r\rDeseja sair sem salvá-los?");
}

QStringList TGuardaDigitacao::conteudo() const {
    QStringList valores;
    // Snapshots are compared position by position, so a field created or deleted since Marca also
    // counts as a change.
    for (QWidget* w : form_->findChildren<QWidget*>()) {
        if (auto* e = qobject_cast<QLineEdit*>(w))
            valores << e->text();
        else if (auto* c = qobject_cast<QComboBox*>(w))
            valores << c->currentText();
        else if (auto* t = qobject_cast<QPlainTextEdit*>(w))
            valores << t->toPlainText();
        else if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isCheckable())
            valores << (b->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    }
    return valores;
}

void TGuardaDigitacao::Marca() {
    marcado_ = conteudo();
}

bool TGuardaDigitacao::Alterado() const {
    return conteudo() != marcado_;
}

bool TGuardaDigitacao::PodeDescartar() {
    if (!Alterado())
        return true;
    // Kept as a QPointer because the question box takes the focus and the widget could be deleted
    // while it is open.
    QPointer<QWidget> foco = form_->focusWidget();
    const bool descarta = ConfirmDefaultNo(Pergunta());
    if (!descarta && foco)
        foco->setFocus(Qt::OtherFocusReason);
    return descarta;
}

bool TGuardaDigitacao::eventFilter(QObject* watched, QEvent* event) {
    if (watched != form_)
        return false;
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Only a bare Esc is examined; swallowing it stops the dialog from rejecting.
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && !PodeDescartar())
            return true; // the screen stays as it is
        return false;
    }
    // Only a visible screen is asked; ignoring and swallowing the event keeps the window open.
    if (event->type() == QEvent::Close && form_->isVisible() && !PodeDescartar()) {
        event->ignore();
        return true;
    }
    return false;
}

TRotuloElidido::TRotuloElidido(QWidget* parent) : QLabel(parent) {
    // The Ignored width lets the layout shrink the label below its text, which is what makes the
    // eliding happen.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setTextFormat(Qt::PlainText);
}

QSize TRotuloElidido::sizeHint() const {
    return {fontMetrics().averageCharWidth() * 20, QLabel::sizeHint().height()};
}

QSize TRotuloElidido::minimumSizeHint() const {
    return {0, QLabel::minimumSizeHint().height()};
}

void TRotuloElidido::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event);
    QPainter pintor(this);
    const QRect area = contentsRect();
    const QString cabe = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
    // The tooltip holds the full text only when it was cut, and is set only when it changes.
    const QString dica = cabe == text() ? QString() : text();
    if (toolTip() != dica)
        setToolTip(dica);
    pintor.drawText(area, int(alignment()) | Qt::TextSingleLine, cabe);
}

TValidadorDocumento::TValidadorDocumento(int tamanho, bool maiusculas, QObject* parent)
    : QValidator(parent), tamanho_(tamanho), maiusculas_(maiusculas) {}

QString TValidadorDocumento::limpa(const QString& texto) const {
    QString saida;
    saida.reserve(texto.size());
    for (const QChar c : texto)
        if (!c.isPunct() && !c.isSpace())
            saida += c;
    return maiusculas_ ? TValidadorMaiusculas::Ajusta(saida) : saida;
}

QValidator::State TValidadorDocumento::validate(QString& input, int& pos) const {
    // The cursor stays after what was typed or pasted, punctuation dropped.
    const qsizetype corte = std::clamp<qsizetype>(pos, 0, input.size());
    // Cleaning each side of the cursor on its own places the cursor right: "12.3|45" gives "123"
    // and "45", so "12345" with the cursor at 3.
    const QString antes = limpa(input.left(corte));
    const QString texto = antes + limpa(input.mid(corte));
    // A result too long after cleaning rejects the whole change, and the edit keeps its previous
    // text.
    if (texto.size() > tamanho_)
        return Invalid;
    input = texto;
    pos = int(antes.size());
    return Acceptable;
}

void TValidadorDocumento::Aplica(QLineEdit* edit) {
    const int tamanho = edit->maxLength();
    // An upper-case box stays one.
    const bool maiusculas = qobject_cast<const TValidadorMaiusculas*>(edit->validator()) != nullptr;
    // Reads maxLength before it is raised below; a 14-character field then takes 14 × 2 + 8 = 36
    // typed characters, room for the 18 of "12.345.678/0001-95".
    edit->setValidator(new TValidadorDocumento(tamanho, maiusculas, edit));
    // Room for the punctuation of a pasted text; the validator keeps the field's own length (the
    // edit's width was set from it already).
    edit->setMaxLength(tamanho * 2 + 8);
}

int TValidadorDocumento::Tamanho(const QLineEdit* edit) {
    if (const auto* v = qobject_cast<const TValidadorDocumento*>(edit->validator()))
        return v->tamanho_;
    return edit->maxLength();
}
