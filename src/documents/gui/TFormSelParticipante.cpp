#include "documents/gui/TFormSelParticipante.h"

#include "common/GlobalState.h"
#include "common/gui/OrdenaCampoGrid.h"
#include "common/gui/TValidadorMaiusculas.h"
#include "common/gui/ZepControles.h"
#include "common/gui/ZepForms.h"
#include "db/TClaMemTable.h"
#include "db/TDMZep.h"
#include "documents/TClaParticipante.h"
#include "documents/gui/TFormZepParticipante.h"
#include "common/gui/TGridProxy.h"
#include "common/gui/TZepNavigator.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

namespace {
enum Coluna { cCNPJ = 0, cIE = 1, cCPF = 2, cUF = 3, cNOME = 4, cORIGEM = 5 };
}

TFormSelParticipante::TFormSelParticipante(QWidget* parent)
    : QDialog(parent), lista_(TClaParticipante::CriaLista()), consulta_(GlobalState().CsParticipante) {
    // View-only holds for the one call that asked for it; the chosen keys start empty.
    GlobalState().CsParticipante = false;
    GlobalState().Participante = TParticipanteAtual{};
    setObjectName(QStringLiteral("FormSelParticipante"));
    setWindowTitle(QStringLiteral("Localizar Participantes"));
    resize(760, 460);
    lista_->setParent(this);

    RadioGroup1 = new QGroupBox(QStringLiteral("Localizar por:"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    auto* radios = new QGridLayout(RadioGroup1);
    itens_ = new QButtonGroup(this);
    const QString itens[] = {QStringLiteral("CNPJ/CPF"), QStringLiteral("IE"), QStringLiteral("Razão Social")};
    for (int i = 0; i < 3; ++i) {
        auto* radio = new QRadioButton(itens[i], RadioGroup1);
        radio->setObjectName(QStringLiteral("RadioGroup1Item%1").arg(i));
        itens_->addButton(radio, i);
        radios->addWidget(radio, 0, i); // four columns: the fourth stays empty
    }
    radios->setColumnStretch(3, 1);
    itens_->button(0)->setChecked(true);

    edLocalizar = new QLineEdit(this);
    edLocalizar->setObjectName(QStringLiteral("edLocalizar"));
    edLocalizar->setToolTip(QStringLiteral("Localizar empresa"));
    edLocalizar->setMaxLength(14);
    TValidadorMaiusculas::Aplica(edLocalizar);

    proxy_ = new TGridProxy(this);
    proxy_->setSourceModel(lista_);
    proxy_->setTitulo(cCNPJ, QStringLiteral("CNPJ"));
    proxy_->setTitulo(cIE, QStringLiteral("Inscrição Estadual"));
    proxy_->setTitulo(cCPF, QStringLiteral("CPF"));
    proxy_->setTitulo(cUF, QStringLiteral("UF"));
    proxy_->setTitulo(cNOME, QStringLiteral("Razão Social"));
    proxy_->setFormato(cCNPJ, &TClaParticipante::MascaraCNPJ);
    proxy_->setFormato(cCPF, &TClaParticipante::MascaraCPF);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setToolTip(QStringLiteral("Participantes selecionados"));
    DBGrid1->setModel(proxy_);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    OrdenaCampoGrid(DBGrid1, proxy_);
    DBGrid1->setColumnHidden(cORIGEM, true);
    DBGrid1->setColumnWidth(cCNPJ, 130);
    DBGrid1->setColumnWidth(cIE, 120);
    DBGrid1->setColumnWidth(cCPF, 110);
    DBGrid1->setColumnWidth(cUF, 40);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);

    DBNavigator1 = new TZepNavigator(DBGrid1, this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));

    auto botao = [this](const char* nome, const QString& texto, const QString& dica) {
        return CriaBotao(this, nome, texto, dica);
    };
    BitBtnOK = botao("BitBtnOK", QStringLiteral("&OK"), QStringLiteral("OK"));
    ButtonIncluir = botao("ButtonIncluir", QStringLiteral("&Novo"), QStringLiteral("Nova empresa"));
    ButtonAlterar = botao("ButtonAlterar", QStringLiteral("&Alterar"), QStringLiteral("Alterar participante"));
    ButtonCancelar = botao("ButtonCancelar", QStringLiteral("&Cancelar"), QStringLiteral("Cancelar"));
    if (consulta_) {
        BitBtnOK->setVisible(false);
        ButtonIncluir->setVisible(false);
        ButtonAlterar->setVisible(false);
        ButtonCancelar->setText(QStringLiteral("&Fechar"));
    }

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);

    auto* topo = new QHBoxLayout;
    topo->addWidget(RadioGroup1, 1);
    topo->addWidget(edLocalizar, 1);
    auto* barra = new QHBoxLayout;
    barra->addWidget(DBNavigator1);
    barra->addStretch();
    for (QPushButton* b : {BitBtnOK, ButtonIncluir, ButtonAlterar, ButtonCancelar})
        barra->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addWidget(DBGrid1);
    layout->addLayout(barra);
    layout->addWidget(StatusBar1);

    connect(edLocalizar, &QLineEdit::textChanged, this, &TFormSelParticipante::Selecionar);
    connect(BitBtnOK, &QPushButton::clicked, this, &TFormSelParticipante::BitBtnOKClick);
    connect(ButtonIncluir, &QPushButton::clicked, this, &TFormSelParticipante::ButtonIncluirClick);
    connect(ButtonAlterar, &QPushButton::clicked, this, &TFormSelParticipante::ButtonAlterarClick);
    connect(ButtonCancelar, &QPushButton::clicked, this, [this] { done(mrClose); });
    connect(DBGrid1, &QTableView::doubleClicked, this, &TFormSelParticipante::DBGrid1DblClick);
}

int TFormSelParticipante::ItemIndex() const {
    return itens_->checkedId();
}

void TFormSelParticipante::SetItemIndex(int index) {
    if (QAbstractButton* b = itens_->button(index))
        b->setChecked(true);
}

void TFormSelParticipante::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!ativado_) {
        ativado_ = true;
        FormActivate();
    }
}

void TFormSelParticipante::FormActivate() {
    Selecionar();
}

void TFormSelParticipante::Selecionar() {
    const int item = qMax(0, ItemIndex());
    TClaParticipante::Seleciona(DMZep().IBCConnection(), static_cast<TClaParticipante::Busca>(item),
                                edLocalizar->text(), *lista_);
    RestauraOrdemOriginal(DBGrid1, proxy_);
    TZepNavigator::Posiciona(DBGrid1, 0);
}

int TFormSelParticipante::LinhaAtual() const {
    return LinhaOrigemAtual(DBGrid1, proxy_);
}

void TFormSelParticipante::copiaChave() {
    const int row = LinhaAtual();
    TParticipanteAtual& chave = GlobalState().Participante;
    chave.CNPJ = row < 0 ? QString() : lista_->text(row, QStringLiteral("CNPJ"));
    chave.CPF = row < 0 ? QString() : lista_->text(row, QStringLiteral("CPF"));
    chave.IE = row < 0 ? QString() : lista_->text(row, QStringLiteral("IE"));
    chave.UF = row < 0 ? QString() : lista_->text(row, QStringLiteral("UF"));
}

void TFormSelParticipante::BitBtnOKClick() {
    // With nothing listed there is nothing to pick.
    if (LinhaAtual() < 0)
        return;
    copiaChave();
    done(mrOk);
}

void TFormSelParticipante::DBGrid1DblClick() {
    BitBtnOKClick();
}

void TFormSelParticipante::abreEditor(bool novo) {
    GlobalState().Participante.Insere = novo;
    TFormZepParticipante editor(this);
    const int row = LinhaAtual();
    if (!novo && row >= 0)
        editor.NomeChave = lista_->text(row, QStringLiteral("NOME"));
    ShowFormModalResult(editor);
    Selecionar();
}

void TFormSelParticipante::ButtonIncluirClick() {
    abreEditor(true);
}

void TFormSelParticipante::ButtonAlterarClick() {
    if (LinhaAtual() < 0)
        return;
    copiaChave();
    abreEditor(false);
}
