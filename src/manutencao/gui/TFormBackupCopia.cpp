#include "manutencao/gui/TFormBackupCopia.h"

#include "common/TClaPath.h"
#include "common/ZepDialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TFormBackupCopia::TFormBackupCopia(QWidget* parent)
    : TFormPastaCopia(parent, QStringLiteral("Drive e pasta onde a cópia será gravada")) {
    setObjectName(QStringLiteral("FormBackupCopia"));
    setWindowTitle(QStringLiteral("Cópia de Segurança"));
    auto* aviso = new QLabel(QStringLiteral("A cópia de segurança será gerada na pasta indicada abaixo."), this);
    aviso->setObjectName(QStringLiteral("LabelAviso"));
    QFont negrito = aviso->font();
    negrito.setBold(true);
    aviso->setFont(negrito);
    campos_->insertWidget(0, aviso);
    ButtonOK->setToolTip(QStringLiteral("Realizar backup de segurança"));
    connect(ButtonOK, &QPushButton::clicked, this, &TFormBackupCopia::ButtonOKClick);
}

void TFormBackupCopia::ButtonOKClick() {
    if (!ChecaPasta()) {
        DirectoryEdit->setFocus();
        return;
    }
    const QString banco = ArquivoBanco();
    TClaPath* path = TClaPath::Instance();
    const QString dados = path ? path->DadosPath : QFileInfo(banco).absolutePath();
    Desconecta();
    ButtonOK->setEnabled(false);
    TAcompanhamentoCopia acompanha = Acompanhamento();
    acompanha.substituir = [](const QString& copia) {
        return ConfirmDefaultNo(QStringLiteral("Já existe uma cópia de segurança com este nome:\r\r") +
                                QDir::toNativeSeparators(copia) + QStringLiteral("\r\rDeseja substituí-la?"));
    };
    QString erro;
    const TResultadoCopia r = ZepCopiaSeguranca::Grava(
        dados, banco, QDir::fromNativeSeparators(DirectoryEdit->text().trimmed()), acompanha, erro);
    GaugeFile->hide();
    Reconecta(banco);
    ButtonOK->setEnabled(true);
    switch (r) {
    case TResultadoCopia::Feita:
        ShowMessageKind(DialogKind::Information, QStringLiteral("Operação realizada com sucesso!"));
        accept();
        return;
    case TResultadoCopia::Cancelada:
        DirectoryEdit->setFocus(); // another folder may be chosen
        return;
    case TResultadoCopia::NaoEncontrada:
        ShowMessageKind(DialogKind::Warning, QStringLiteral("Banco de dados não encontrado na pasta de dados:\r\r") +
                                                 QDir::toNativeSeparators(banco));
        return;
    case TResultadoCopia::Falhou:
        ShowMessageKind(DialogKind::Error, QStringLiteral("Não foi possível gravar a cópia de segurança.\r\r") + erro);
        return;
    }
}
