#include "manutencao/gui/TFZepPeriodos.h"

#include "common/ZepDialogs.h"
#include "common/gui/TFieldChecks.h"
#include "common/gui/ZepControles.h"
#include "db/TDMZep.h"
#include "manutencao/ZepLimpeza.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

TFZepPeriodos::TFZepPeriodos(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FZepPeriodos"));
    setWindowTitle(QStringLiteral("Períodos Disponíveis"));
    GroupBox1 = new QGroupBox(QStringLiteral("Selecione o período correspondente"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    ComboBox1 = new QComboBox(GroupBox1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setToolTip(QStringLiteral("Período"));
    auto* grupo = new QVBoxLayout(GroupBox1);
    grupo->addWidget(ComboBox1);
    ButtonOK = CriaBotao(this, "ButtonOK", QStringLiteral("&OK"));
    ButtonFechar = CriaBotao(this, "ButtonFechar", QStringLiteral("&Fechar"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    AdicionaLinhaBotoes(layout, {ButtonOK, ButtonFechar});
    resize(252, 109);
    checks_ = new TFieldChecks(this);
    connect(ButtonOK, &QPushButton::clicked, this, &TFZepPeriodos::ButtonOKClick);
    connect(ButtonFechar, &QPushButton::clicked, this, &TFZepPeriodos::ButtonFecharClick);
    PreencheLista();
}

void TFZepPeriodos::PreencheLista() {
    ComboBox1->clear();
    TResultado erro;
    ComboBox1->addItems(ZepLimpeza::PeriodosDisponiveis(DMZep().IBCConnection(), &erro));
    if (!erro)
        MostraAviso(erro.Aviso());
}

void TFZepPeriodos::ButtonOKClick() {
    const QString escolha = ComboBox1->currentText();
    if (escolha.isEmpty()) {
        ComboBox1->setFocus(); // nothing stored, nothing to remove
        return;
    }
    const QStringList perguntas = ZepLimpeza::PerguntasLimpezaParcial(escolha);
    if (!ConfirmDefaultNo(perguntas.at(0)) || !ConfirmDefaultNo(perguntas.at(1)))
        return;
    SetBusyCursor(true);
    const TResultado r = ZepLimpeza::LimpezaParcial(DMZep().IBCConnection(), escolha);
    SetBusyCursor(false);
    if (!r) {
        MostraAviso(r.Aviso());
        return;
    }
    ShowMessageKind(DialogKind::Information, QStringLiteral("Operação realizada com sucesso!"));
    // What was removed is no longer offered.
    PreencheLista();
}

void TFZepPeriodos::ButtonFecharClick() {
    reject();
}

void ExecutaLimpezaTotal() {
    if (!ConfirmDefaultNo(ZepLimpeza::kPerguntaLimpezaTotal) || !ConfirmDefaultNo(ZepLimpeza::kAvisoLimpeza))
        return;
    SetBusyCursor(true);
    const TResultado r = ZepLimpeza::LimpezaTotal(DMZep().IBCConnection());
    SetBusyCursor(false);
    if (!r)
        MostraAviso(r.Aviso());
}
