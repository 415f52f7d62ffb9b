#pragma once
// Builders of the controls every screen repeats: named buttons that Enter does not press by
// accident, labelled edits with a length limit and upper-casing, and the right-aligned row of
// a screen's action buttons.

#include "common/gui/TEditValor.h"

#include <QList>
#include <QString>

class QBoxLayout;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QWidget;

// A push button with its object name and hint; it is never the dialog's automatic default, so
// Enter (which moves between fields) never presses it.
QPushButton* CriaBotao(QWidget* parent, const char* objectName, const QString& caption,
                       const QString& hint = QString());

// An edit with its object name, hint and length, on a new row of the grid under a label bound to
// it, as wide as its length (AjustaLarguraEdit); typed text is upper-cased when asked.
QLineEdit* CriaEditRotulado(QWidget* parent, QGridLayout* grid, const char* objectName, const QString& rotulo,
                            const QString& hint, int maxLength, bool maiusculas = true);

// An amount box (TEditValor, "##,#0.00") on a new row of the grid, starting at "0,00".
TEditValor* CriaEditValor(QWidget* parent, QGridLayout* grid, const char* objectName, const QString& rotulo,
                          const QString& hint = QString(), int casas = 2);

// Gives an edit the width of its maxLength in average characters of its font, plus its margins, so
// short fields look short and long names fit; very long fields stop at a sensible width and scroll.
void AjustaLarguraEdit(QLineEdit* edit);
// The width AjustaLarguraEdit gives an edit of that many characters.
int LarguraEdit(const QLineEdit* edit, int caracteres);

// The buttons at the right end of a new row added to the layout.
void AdicionaLinhaBotoes(QBoxLayout* layout, const QList<QPushButton*>& botoes);
void AdicionaLinhaBotoes(QGridLayout* grid, const QList<QPushButton*>& botoes);
