#include "manutencao/gui/TFormRestaurar.h"

#include "common/GlobalState.h"
#include "common/ZepDialogs.h"
#include "db/TDMZep.h"
#include "db/ZepCriTab.h"

#include <QDir>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

TFormRestaurar::TFormRestaurar(QWidget* parent)
    : TFormPastaCopia(parent, QStringLiteral("Local onde foi realizado a cópia de segurança")) {
    setObjectName(QStringLiteral("FormRestaurar"));
    setWindowTitle(QStringLiteral("Restauração da Cópia de Segurança"));
    connect(ButtonOK, &QPushButton::clicked, this, &TFormRestaurar::ButtonOKClick);
}

void TFormRestaurar::ButtonOKClick() {
    if (!ChecaPasta()) {
        DirectoryEdit->setFocus();
        return;
    }
    if (!ConfirmDefaultNo(kPerguntaRestauracao))
        return;
    const QString banco = ArquivoBanco();
    const auto& g = GlobalState();
    TChaveInformante chave;
    chave.UF = g.UF;
    chave.CNPJ = g.CNPJ;
    chave.IE = g.IE;
    Desconecta();
    ButtonOK->setEnabled(false);
    QString erro;
    const TResultadoCopia r = ZepCopiaSeguranca::Restaura(QDir::fromNativeSeparators(DirectoryEdit->text().trimmed()),
                                                          banco, chave, Acompanhamento(), erro);
    switch (r) {
    case TResultadoCopia::Feita:
        ShowMessageKind(DialogKind::Information, QStringLiteral("Operação realizada com sucesso!"));
        break;
    case TResultadoCopia::NaoEncontrada:
    case TResultadoCopia::Cancelada:
        ShowMessageKind(DialogKind::Information, QStringLiteral("Cópia de segurança não foi encontrada!"));
        break;
    case TResultadoCopia::Falhou:
        ShowMessageKind(DialogKind::Error,
                        QStringLiteral("A cópia de segurança não pôde ser restaurada; o banco de dados não foi "
                                       "alterado.\r\r") +
                            erro);
        break;
    }
    GaugeFile->hide();
    Reconecta(banco);
    // A copy made before the last upgrade gets the tables and columns the screens expect.
    if (r == TResultadoCopia::Feita && DMZep().Conectado())
        Sucesso(ZepCriTab::Executa(banco));
    ButtonOK->setEnabled(true);
    accept();
}
