#include "manutencao/gui/TFormZEPBackup.h"

#include "common/ZepDialogs.h"
#include "common/gui/ZepControles.h"
#include "common/gui/ZepForms.h"
#include "db/TDMZep.h"
#include "manutencao/ZepCompactacao.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormZEPBackup::TFormZEPBackup(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormZEPBackup"));
    setWindowTitle(QStringLiteral("Compactar Arquivo"));
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setReadOnly(true);
    Memo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    ButtonCancelar = CriaBotao(this, "ButtonCancelar", QStringLiteral("&Sair"), QStringLiteral("Fechar janela"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo);
    AdicionaLinhaBotoes(layout, {ButtonCancelar});
    resize(560, 400);
    connect(ButtonCancelar, &QPushButton::clicked, this, &TFormZEPBackup::ButtonCancelarClick);
    AoMostrarPrimeiraVez(this, [this] { FormActivate(); });
}

void TFormZEPBackup::FormActivate() {
    executando_ = true;
    ButtonCancelar->setEnabled(false);
    SetBusyCursor(true);
    const TResultado r = ZepCompactacao::Compacta(FileNameBco, [this](const QString& linha) {
        Memo->appendPlainText(linha);
        QApplication::processEvents();
    });
    SetBusyCursor(false);
    compactou_ = r.Ok();
    MostraAviso(r.Aviso());
    ButtonCancelar->setEnabled(true);
    executando_ = false;
}

void TFormZEPBackup::ButtonCancelarClick() {
    reject();
}

void TFormZEPBackup::reject() {
    if (!executando_)
        QDialog::reject();
}

void ExecutaCompactacao(QWidget* parent) {
    TDMZep& dm = DMZep();
    const QString banco = dm.NomeBanco();
    dm.Desconecta();
    {
        TFormZEPBackup form(parent);
        form.FileNameBco = banco;
        ShowFormModal(form);
    }
    // Compaction never removes the file; reconnecting to a missing one would create it empty.
    if (QFileInfo::exists(banco))
        Sucesso(dm.ConectaBanco(banco));
}
