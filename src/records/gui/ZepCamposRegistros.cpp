/*
 * Provides shared helpers for the record screens: a labelled date edit with a dd/mm/yyyy mask,
 * readers and writers between such edits and QDate or cents, a digit filter, and radio-button
 * groups whose choice can be cleared. Dates are read and written in the same dd/MM/yyyy form, so
 * an edit filled by PoeData parses back with LeData.
 */
#include "records/gui/ZepCamposRegistros.h"

#include "common/ZepUtil.h"
#include "common/gui/ZepControles.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

QLineEdit* CriaEditData(QWidget* parent, QGridLayout* grid, const char* objectName, const QString& rotulo,
                        const QString& hint) {
    QLineEdit* e = CriaEditRotulado(parent, grid, objectName, rotulo, hint, 10, false);
    // Unfilled positions show as spaces, so a partly typed date has blanks that LeData will not
    // parse.
    e->setInputMask(QStringLiteral("99/99/9999; "));
    return e;
}

QDate LeData(const QLineEdit* edit) {
    // A partly typed date, or a day that does not exist, gives an invalid QDate.
    return QDate::fromString(edit->displayText(), QStringLiteral("dd/MM/yyyy"));
}

bool EditVazio(const QLineEdit* edit) {
    // Only the digits count, so an untouched mask, which shows only slashes and spaces, is empty.
    return Digitos(edit->displayText()).isEmpty();
}

void PoeData(QLineEdit* edit, const QDate& data) {
    // An invalid date clears the edit back to its blank mask.
    if (data.isValid())
        edit->setText(data.toString(QStringLiteral("dd/MM/yyyy")));
    else
        edit->clear();
}

void PoeCentavos(QLineEdit* edit, qint64 centavos) {
    edit->setText(FormatMoney(centavos));
}

QString Digitos(const QString& texto) {
    QString d;
    for (const QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            d += c;
    return d;
}

QButtonGroup* CriaGrupoOpcoes(QWidget* parent, const char* objectName, const QString& titulo, const QStringList& opcoes,
                              QGroupBox** caixa) {
    auto* box = new QGroupBox(titulo, parent);
    box->setObjectName(QString::fromLatin1(objectName));
    auto* layout = new QVBoxLayout(box);
    auto* grupo = new QButtonGroup(box);
    grupo->setObjectName(QString::fromLatin1(objectName) + QStringLiteral("Grupo"));
    for (int i = 0; i < opcoes.size(); ++i) {
        auto* r = new QRadioButton(opcoes.at(i), box);
        // Each button is named with objectName plus its index, and its id in the group equals its
        // position in opcoes.
        r->setObjectName(QString::fromLatin1(objectName) + QString::number(i));
        grupo->addButton(r, i);
        layout->addWidget(r);
    }
    // The box goes back through caixa only when the caller wants to place or hide it.
    if (caixa)
        *caixa = box;
    return grupo;
}

void MarcaOpcao(QButtonGroup* grupo, int id) {
    // An id of -1, or one with no button, falls through to clearing every choice.
    if (id >= 0 && grupo->button(id)) {
        grupo->button(id)->setChecked(true);
        return;
    }
    // An exclusive group keeps one button checked; no choice needs it briefly open.
    grupo->setExclusive(false);
    for (QAbstractButton* b : grupo->buttons())
        b->setChecked(false);
    // Exclusivity is restored, so the next user click still leaves a single choice.
    grupo->setExclusive(true);
}
