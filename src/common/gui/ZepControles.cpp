/*
 * Helpers build the screens' standard controls: buttons that never become the automatic default,
 * labelled edits appended as a new row of a grid layout, and rows of buttons pushed to the right
 * by a stretch. Each edit gets a fixed width computed by LarguraEdit from its maximum length, so a
 * form's layout follows the sizes of its fields.
 */
#include "common/gui/ZepControles.h"

#include "common/ZepUtil.h"
#include "common/gui/TEditValor.h"
#include "common/gui/TValidadorMaiusculas.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// Below this an edit is hard to click and its text cramped; above it a form grows past a screen.
constexpr int kMinimoCaracteres = 3;
constexpr int kMaximoCaracteres = 60;

QHBoxLayout* linhaBotoes(const QList<QPushButton*>& botoes) {
    auto* linha = new QHBoxLayout;
    linha->addStretch(1);
    for (QPushButton* b : botoes)
        linha->addWidget(b);
    return linha;
}

} // namespace

QPushButton* CriaBotao(QWidget* parent, const char* objectName, const QString& caption, const QString& hint) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(objectName));
    if (!hint.isEmpty())
        b->setToolTip(hint);
    // Not auto-default, so Enter never presses a button just because the dialog has one; Enter on
    // a focused button is handled by TFieldChecks.
    b->setAutoDefault(false);
    return b;
}

QLineEdit* CriaEditRotulado(QWidget* parent, QGridLayout* grid, const char* objectName, const QString& rotulo,
                            const QString& hint, int maxLength, bool maiusculas) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(objectName));
    e->setToolTip(hint);
    // The length is set before the width is computed, because the width is derived from it.
    e->setMaxLength(maxLength);
    AjustaLarguraEdit(e);
    if (maiusculas)
        TValidadorMaiusculas::Aplica(e);
    // Using the current row count appends the label and edit below anything already in the grid.
    const int row = grid->rowCount();
    auto* label = new QLabel(rotulo, parent);
    // The buddy lets the label's mnemonic move the focus to the edit.
    label->setBuddy(e);
    grid->addWidget(label, row, 0);
    grid->addWidget(e, row, 1, Qt::AlignLeft);
    return e;
}

int LarguraEdit(const QLineEdit* edit, int caracteres) {
    const QFontMetrics fm = edit->fontMetrics();
    // Codes and documents are digits and capitals, a little wider than the font's average.
    const int porCaractere = qMax(fm.averageCharWidth(), fm.horizontalAdvance(QLatin1Char('0')));
    // For example a maxLength of 2 gives room for 3 + 1 = 4 characters, and an edit left at a huge
    // length gives 60 + 1 = 61.
    const int n = qBound(kMinimoCaracteres, caracteres, kMaximoCaracteres) + 1; // room for the cursor
    QStyleOptionFrame opcao;
    opcao.initFrom(edit);
    // The frame width is counted only for framed edits; frameless ones take none.
    opcao.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcao, edit) : 0;
    const QMargins m = edit->textMargins();
    // The edit keeps two pixels of its own on each side of the text.
    const QSize texto(porCaractere * n + m.left() + m.right() + 4, fm.height());
    // The style adds its own frame and padding around the text size, so the width matches what it
    // draws.
    return edit->style()->sizeFromContents(QStyle::CT_LineEdit, &opcao, texto, edit).width();
}

void AjustaLarguraEdit(QLineEdit* edit) {
    edit->setFixedWidth(LarguraEdit(edit, edit->maxLength()));
}

void AdicionaLinhaBotoes(QBoxLayout* layout, const QList<QPushButton*>& botoes) {
    layout->addLayout(linhaBotoes(botoes));
}

void AdicionaLinhaBotoes(QGridLayout* grid, const QList<QPushButton*>& botoes) {
    // The row spans every column, at least two, so even a grid with one column yet spans the label
    // and edit columns.
    grid->addLayout(linhaBotoes(botoes), grid->rowCount(), 0, 1, grid->columnCount() > 1 ? grid->columnCount() : 2);
}

TEditValor* CriaEditValor(QWidget* parent, QGridLayout* grid, const char* objectName, const QString& rotulo,
                          const QString& hint, int casas) {
    auto* e = new TEditValor(parent, casas);
    e->setObjectName(QString::fromLatin1(objectName));
    e->setToolTip(hint);
    // A length of 18 makes the edit wide enough for 19 characters.
    e->setMaxLength(18);
    AjustaLarguraEdit(e);
    const int row = grid->rowCount();
    auto* label = new QLabel(rotulo, parent);
    label->setBuddy(e);
    grid->addWidget(label, row, 0);
    grid->addWidget(e, row, 1, Qt::AlignLeft);
    return e;
}
