#include "manutencao/gui/TFormPastaCopia.h"

#include "common/GlobalState.h"
#include "common/TClaPath.h"
#include "common/ZepDialogs.h"
#include "common/gui/TFieldChecks.h"
#include "common/gui/ZepControles.h"
#include "common/gui/ZepForms.h"
#include "db/TDMZep.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TFormPastaCopia::TFormPastaCopia(QWidget* parent, const QString& rotuloPasta) : QDialog(parent) {
    DirectoryEdit = new QLineEdit(this);
    DirectoryEdit->setObjectName(QStringLiteral("DirectoryEdit"));
    if (TClaPath* path = TClaPath::Instance()) {
        QDir().mkpath(path->BackupPath);
        DirectoryEdit->setText(QDir::toNativeSeparators(path->BackupPath));
    }
    DirectoryEditButton = new QToolButton(this);
    DirectoryEditButton->setObjectName(QStringLiteral("DirectoryEditButton"));
    DirectoryEditButton->setText(QStringLiteral("..."));
    GaugeFile = new QProgressBar(this);
    GaugeFile->setObjectName(QStringLiteral("GaugeFile"));
    ButtonOK = CriaBotao(this, "ButtonOK", QStringLiteral("&OK"));

    campos_ = new QVBoxLayout;
    campos_->addWidget(CriaRotulo(rotuloPasta));
    auto* pasta = new QHBoxLayout;
    pasta->addWidget(DirectoryEdit, 1);
    pasta->addWidget(DirectoryEditButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(campos_);
    layout->addLayout(pasta);
    layout->addWidget(GaugeFile);
    AdicionaLinhaBotoes(layout, {ButtonOK});
    setTabOrder(DirectoryEdit, DirectoryEditButton);
    setTabOrder(DirectoryEditButton, ButtonOK);
    resize(460, minimumSizeHint().height());

    checks_ = new TFieldChecks(this);
    checks_->addCheck(DirectoryEdit, [this] { return ChecaPasta(); });
    connect(DirectoryEditButton, &QToolButton::clicked, this, &TFormPastaCopia::DirectoryEditButtonClick);
    AoMostrarPrimeiraVez(this, [this] { FormActivate(); });
}

QLabel* TFormPastaCopia::CriaRotulo(const QString& texto) {
    auto* rotulo = new QLabel(texto, this);
    rotulo->setBuddy(DirectoryEdit);
    return rotulo;
}

void TFormPastaCopia::FormActivate() {
    GaugeFile->hide();
    ButtonOK->setEnabled(true);
    DirectoryEdit->setFocus();
}

void TFormPastaCopia::DirectoryEditButtonClick() {
    FileDialogRequest r;
    r.caption = QStringLiteral("Selecionar pasta");
    r.directory = DirectoryEdit->text();
    const QString pasta = SelectFolderDialog(r);
    if (!pasta.isEmpty())
        DirectoryEdit->setText(QDir::toNativeSeparators(pasta));
}

bool TFormPastaCopia::ChecaPasta() {
    if (!DirectoryEdit->text().trimmed().isEmpty())
        return true;
    ShowMessageKind(DialogKind::Warning, QStringLiteral("Drive e pasta requerido."));
    return false;
}

QString TFormPastaCopia::ArquivoBanco() {
    const QString aberto = DMZep().NomeBanco();
    if (!aberto.isEmpty())
        return aberto;
    const auto& g = GlobalState();
    TClaPath* path = TClaPath::Instance();
    return path ? path->NomeBancoInformante(g.UF, g.CNPJ, g.IE) : QString();
}

TAcompanhamentoCopia TFormPastaCopia::Acompanhamento() {
    TAcompanhamentoCopia a;
    a.inicio = [this](int maximo) {
        GaugeFile->setRange(0, maximo);
        GaugeFile->setValue(0);
        GaugeFile->show();
        QApplication::processEvents();
    };
    a.avanca = [this] {
        GaugeFile->setValue(qMin(GaugeFile->value() + 1, GaugeFile->maximum()));
        QApplication::processEvents();
    };
    return a;
}

void TFormPastaCopia::Desconecta() {
    DMZep().Desconecta();
}

void TFormPastaCopia::Reconecta(const QString& banco) {
    // Neither screen removes the database; reconnecting to a missing file would create it empty.
    if (QFileInfo::exists(banco))
        Sucesso(DMZep().ConectaBanco(banco));
}
