#include "app/gui/TFormAbout.h"

#include "app/gui/TFormMain.h"
#include "common/GlobalState.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFormAbout::TFormAbout(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormAbout"));
    setWindowTitle(QStringLiteral("Sobre"));
    auto* layout = new QVBoxLayout(this);
    // Fixed size, exactly as large as what it shows: no resizing and no empty strip below.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* titulo = new QLabel(TFormMain::LongTitle(), this);
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    LabelVersao = new QLabel(QStringLiteral("Versão ") + GlobalState().Versao4, this);
    LabelVersao->setObjectName(QStringLiteral("LabelVersao"));
    layout->addWidget(titulo);
    layout->addWidget(LabelVersao);
    layout->addWidget(new QLabel(
        QStringLiteral("Este programa utiliza as regras de validação do Validador Nacional Sintegra"), this));
    layout->addWidget(new QLabel(GlobalState().RUVName + QStringLiteral(" - atendimento ao contribuinte"), this));
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("ButtonOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignRight);
}
