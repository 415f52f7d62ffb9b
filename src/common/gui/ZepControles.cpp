#include "common/gui/ZepControles.h"

#include "common/gui/TValidadorMaiusculas.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

QPushButton* CriaBotao(QWidget* parent, const char* objectName, const QString& caption, const QString& hint) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(objectName));
    if (!hint.isEmpty())
        b->setToolTip(hint);
    b->setAutoDefault(false);
    return b;
}

QLineEdit* CriaEditRotulado(QWidget* parent, QGridLayout* grid, const char* objectName, const QString& rotulo,
                            const QString& hint, int maxLength, bool maiusculas) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(objectName));
    e->setToolTip(hint);
    e->setMaxLength(maxLength);
    if (maiusculas)
        TValidadorMaiusculas::Aplica(e);
    const int row = grid->rowCount();
    auto* label = new QLabel(rotulo, parent);
    label->setBuddy(e);
    grid->addWidget(label, row, 0);
    grid->addWidget(e, row, 1);
    return e;
}

static QHBoxLayout* linhaBotoes(const QList<QPushButton*>& botoes) {
    auto* linha = new QHBoxLayout;
    linha->addStretch(1);
    for (QPushButton* b : botoes)
        linha->addWidget(b);
    return linha;
}

void AdicionaLinhaBotoes(QBoxLayout* layout, const QList<QPushButton*>& botoes) {
    layout->addLayout(linhaBotoes(botoes));
}

void AdicionaLinhaBotoes(QGridLayout* grid, const QList<QPushButton*>& botoes) {
    grid->addLayout(linhaBotoes(botoes), grid->rowCount(), 0, 1, grid->columnCount() > 1 ? grid->columnCount() : 2);
}
