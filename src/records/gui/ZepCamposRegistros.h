#pragma once
// Controls the transport-document, GNRE and inventory screens share: date edits (dd/mm/aaaa with a
// blank mask), amount edits in Brazilian form, and radio groups that may hold no choice.

#include "common/gui/ZepControles.h"
#include <QDate>
#include <QString>
#include <QStringList>

class QButtonGroup;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QWidget;

// A labelled date edit on a new row of the grid; blank until a date is typed.
QLineEdit* CriaEditData(QWidget* parent, QGridLayout* grid, const char* objectName, const QString& rotulo,
                        const QString& hint);
// The typed date; invalid when the edit does not hold a real date.
QDate LeData(const QLineEdit* edit);
// True when no digit has been typed.
bool EditVazio(const QLineEdit* edit);
void PoeData(QLineEdit* edit, const QDate& data);

void PoeCentavos(QLineEdit* edit, qint64 centavos);

// The digits of a text, in order.
QString Digitos(const QString& texto);

// A titled group of radio buttons, ids 0, 1, ... in the order given.
QButtonGroup* CriaGrupoOpcoes(QWidget* parent, const char* objectName, const QString& titulo, const QStringList& opcoes,
                              QGroupBox** caixa = nullptr);
// Leaves the group with no choice (-1) or checks the option of that id.
void MarcaOpcao(QButtonGroup* grupo, int id);
