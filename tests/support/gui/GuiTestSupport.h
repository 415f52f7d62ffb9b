#pragma once
// Helpers for driving real widgets in screen tests.

#include <QString>

class QWidget;
class QLineEdit;

// Replaces the text of an edit as a user would (focus, select all, type).
void TypeText(QLineEdit* edit, const QString& text);
// Moves the focus from the current widget to another, delivering the focus-out events.
void MoveFocus(QWidget* to);
