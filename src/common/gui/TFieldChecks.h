#pragma once
// Field checks on leaving a field, and Enter acting as Tab, shared by every screen: Enter in an
// edit, a combo box, a check box or a radio button moves to the next field, Enter on a focused
// button presses it.
//
// A screen registers one check per field. The check runs when the focus leaves the field,
// except when it moves to one of the screen's skip buttons (close, search, print) or leaves the
// window altogether. A check returns true when the field is acceptable; on false the focus is
// put back on the field (the check has already shown its message). ClearAndRefocus empties the
// field first, for the checks whose failure discards what was typed.

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

class TFieldChecks : public QObject {
    Q_OBJECT
public:
    enum class OnFailure { Refocus, ClearAndRefocus };

    explicit TFieldChecks(QWidget* form);

    void addCheck(QWidget* field, std::function<bool()> check, OnFailure onFailure = OnFailure::Refocus);
    void setSkipButtons(const QList<QWidget*>& buttons);
    void setEnterAsTab(bool on) { enterAsTab_ = on; }
    // Checks can be switched off while a screen fills its fields or closes.
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }

    // Puts the focus back on a field (after the current focus change has finished), optionally
    // emptying it first. Screens use it for the failures of their OK checks too.
    void refocus(QWidget* field, bool clear = false);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Check {
        QPointer<QWidget> field;
        std::function<bool()> run;
        OnFailure onFailure;
    };
    QWidget* form_;
    QList<Check> checks_;
    QList<QPointer<QWidget>> skip_;
    bool enterAsTab_ = true;
    bool enabled_ = true;
    bool running_ = false;
    bool refocusing_ = false;
};
