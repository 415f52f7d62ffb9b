#include "GuiTestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

void TypeText(QLineEdit* edit, const QString& text) {
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
    QApplication::processEvents();
}

void MoveFocus(QWidget* to) {
    to->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
}

void ShowActive(QWidget& w) {
    w.show();
    w.activateWindow();
    if (!QTest::qWaitForWindowActive(&w))
        ADD_FAILURE() << "window not active";
    QApplication::processEvents();
}
