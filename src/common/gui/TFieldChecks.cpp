#include "common/gui/TFieldChecks.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

TFieldChecks::TFieldChecks(QWidget* form) : QObject(form), form_(form) {
    // Enter is caught for every editor of the screen, including those added later.
    qApp->installEventFilter(this);
}

void TFieldChecks::addCheck(QWidget* field, std::function<bool()> check, OnFailure onFailure) {
    checks_.append({field, std::move(check), onFailure});
}

void TFieldChecks::setSkipButtons(const QList<QWidget*>& buttons) {
    skip_.clear();
    for (QWidget* b : buttons)
        skip_.append(b);
}

void TFieldChecks::refocus(QWidget* field, bool clear) {
    if (clear)
        if (auto* edit = qobject_cast<QLineEdit*>(field))
            edit->clear();
    // The field that had just received the focus must not run its own check when the focus is
    // taken back from it: the user never really entered it.
    refocusing_ = true;
    QPointer<QWidget> target(field);
    QTimer::singleShot(0, this, [this, target] {
        if (target) {
            target->setFocus(Qt::OtherFocusReason);
            if (auto* edit = qobject_cast<QLineEdit*>(target.data()))
                edit->selectAll();
        }
        refocusing_ = false;
    });
}

bool TFieldChecks::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !form_ || widget->window() != form_->window())
        return false;

    if (event->type() == QEvent::KeyPress && enterAsTab_) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The keypad's Enter carries the keypad modifier; any other modifier makes it another key.
        const bool enter = (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                           (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (!enter)
            return false;
        // A check box or a radio button is a field too: Enter moves on from it, keeping its choice.
        const bool editor = qobject_cast<QLineEdit*>(widget) || qobject_cast<QAbstractSpinBox*>(widget) ||
                            qobject_cast<QComboBox*>(widget) || qobject_cast<QRadioButton*>(widget) ||
                            qobject_cast<QCheckBox*>(widget);
        if (editor) {
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QApplication::sendEvent(widget, &tab);
            return true;
        }
        // The screens' buttons are never the automatic default, so Enter would do nothing on them:
        // on a focused button it presses that button. The click may close and free the screen, so
        // nothing of this object is touched after it.
        auto* botao = qobject_cast<QAbstractButton*>(widget);
        if (botao && (qobject_cast<QPushButton*>(widget) || qobject_cast<QToolButton*>(widget)) && botao->isEnabled()) {
            botao->click();
            return true;
        }
        return false;
    }

    if (event->type() != QEvent::FocusOut || !enabled_ || running_ || refocusing_)
        return false;
    auto* focus = static_cast<QFocusEvent*>(event);
    if (focus->reason() == Qt::ActiveWindowFocusReason || focus->reason() == Qt::PopupFocusReason)
        return false;
    QWidget* next = QApplication::focusWidget();
    if (next && next->window() != form_->window())
        return false;
    for (const auto& b : skip_)
        if (b && next == b)
            return false;
    for (const Check& c : checks_) {
        if (c.field != widget)
            continue;
        running_ = true;
        const bool ok = c.run();
        running_ = false;
        if (!ok)
            refocus(widget, c.onFailure == OnFailure::ClearAndRefocus);
        break;
    }
    return false;
}
