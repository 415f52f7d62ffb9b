#include "documents/gui/TFormManuProd.h"

#include "common/GlobalState.h"
#include "common/ZepDialogs.h"
#include "common/gui/OrdenaCampoGrid.h"
#include "common/gui/ZepControles.h"
#include "common/gui/ZepForms.h"
#include "db/TClaMemTable.h"
#include "db/TDMZep.h"
#include "documents/TClaProduto.h"
#include "documents/gui/TFormCadNewPro.h"
#include "common/gui/TGridProxy.h"
#include "common/gui/TZepNavigator.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>
#include <memory>

TFormManuProd::TFormManuProd(QWidget* parent)
    : QDialog(parent), lista_(TClaProduto::CriaLista()), selecao_(GlobalState().ChamouProduto) {
    // Selection mode holds for the one call that asked for it.
    GlobalState().ChamouProduto = false;
    setObjectName(QStringLiteral("FormManuProd"));
    setWindowTitle(QStringLiteral("Produtos"));
    resize(640, 420);
    lista_->setParent(this);

    proxy_ = new TGridProxy(this);
    proxy_->setSourceModel(lista_);
    proxy_->setTitulo(0, QStringLiteral("Código"));
    proxy_->setTitulo(1, QStringLiteral("Descrição"));
    proxy_->setTitulo(2, QStringLiteral("Unidade"));
    proxy_->setTitulo(3, QStringLiteral("NCM"));

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(proxy_);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    OrdenaCampoGrid(DBGrid1, proxy_);
    DBGrid1->setColumnHidden(4, true); // CODRUV is never shown
    DBGrid1->setColumnWidth(1, 300);

    DBNavigator1 = new TZepNavigator(DBGrid1, this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));

    auto botao = [this](const char* nome, const QString& texto, const QString& dica) {
        return CriaBotao(this, nome, texto, dica);
    };
    BtnIncluir = botao("BtnIncluir", QStringLiteral("&Incluir"), QStringLiteral("Inclui produto"));
    BtnAlterar = botao("BtnAlterar", QStringLiteral("&Alterar"), QStringLiteral("Altera produto"));
    BtnExcluir = botao("BtnExcluir", QStringLiteral("&Excluir"), QStringLiteral("Exclui produto"));
    BtnLocalizar = botao("BtnLocalizar", QStringLiteral("&Localizar"), QStringLiteral("Localiza produto"));
    BtmFechar = botao("BtmFechar", QStringLiteral("&Fechar"), QStringLiteral("Encerra janela"));
    BtnOk = botao("BtnOk", QStringLiteral("&Ok"), QStringLiteral("Identifica produto selecionado"));
    BtnOk->setVisible(selecao_);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);

    auto* barra = new QHBoxLayout;
    barra->addWidget(DBNavigator1);
    barra->addStretch();
    for (QPushButton* b : {BtnIncluir, BtnAlterar, BtnExcluir, BtnLocalizar, BtnOk, BtmFechar})
        barra->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1);
    layout->addLayout(barra);
    layout->addWidget(StatusBar1);

    connect(BtnIncluir, &QPushButton::clicked, this, &TFormManuProd::BtnIncluirClick);
    connect(BtnAlterar, &QPushButton::clicked, this, &TFormManuProd::BtnAlterarClick);
    connect(BtnExcluir, &QPushButton::clicked, this, &TFormManuProd::BtnExcluirClick);
    connect(BtnLocalizar, &QPushButton::clicked, this, &TFormManuProd::BtnLocalizarClick);
    connect(BtmFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnOk, &QPushButton::clicked, this, &TFormManuProd::BtnOkClick);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TFormManuProd::BtnOkClick);
}

TFormManuProd::~TFormManuProd() = default;

void TFormManuProd::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!ativado_) {
        ativado_ = true;
        FormActivate();
    }
}

void TFormManuProd::FormActivate() {
    CarregaLista();
}

void TFormManuProd::CarregaLista() {
    TClaProduto::Carrega(DMZep().IBCConnection(), *lista_);
    // A fresh copy starts in the database's order on the first row.
    RestauraOrdemOriginal(DBGrid1, proxy_);
    TZepNavigator::Posiciona(DBGrid1, 0);
}

int TFormManuProd::LinhaAtual() const {
    return LinhaOrigemAtual(DBGrid1, proxy_);
}

QString TFormManuProd::textoAtual(const char* campo) const {
    const int row = LinhaAtual();
    return row < 0 ? QString() : lista_->text(row, QString::fromLatin1(campo));
}

void TFormManuProd::ExecuteForm(QObject* sender, const FabricaForm& NomeForm, int& Result) {
    Q_UNUSED(sender);
    std::unique_ptr<QDialog> form(NomeForm(this));
    Result = ShowFormModalResult(*form);
}

void TFormManuProd::SoExecuteForm(QObject* sender, const FabricaForm& NomeForm) {
    int result = 0;
    ExecuteForm(sender, NomeForm, result);
}

bool TFormManuProd::Confirma(const QString& texto) {
    return ConfirmDefaultNo(texto);
}

int TFormManuProd::executaEditor(bool edicao) {
    GlobalState().EditProduto = edicao;
    // The editor proposes a code and hands the saved one back only when the list is picking.
    GlobalState().ChamouProduto = selecao_;
    int result = 0;
    ExecuteForm(
        this, [](QWidget* owner) { return new TFormCadNewPro(owner); }, result);
    GlobalState().EditProduto = false;
    GlobalState().ChamouProduto = false;
    if (result == mrOk)
        CarregaLista();
    return result;
}

void TFormManuProd::BtnIncluirClick() {
    executaEditor(false);
}

void TFormManuProd::BtnAlterarClick() {
    if (LinhaAtual() < 0)
        return;
    GlobalState().IdProduto = textoAtual("PRODUTO");
    executaEditor(true);
}

void TFormManuProd::BtnExcluirClick() {
    if (LinhaAtual() < 0)
        return;
    const TProduto produto{textoAtual("PRODUTO"), textoAtual("DESCRICAO"), textoAtual("UNIDADE"), textoAtual("NCM")};
    if (TClaProduto::Exclui(DMZep().IBCConnection(), produto) == TClaProduto::Exclusao::Excluida)
        CarregaLista();
}

void TFormManuProd::BtnLocalizarClick() {
    QString resposta;
    if (!InputBox(QStringLiteral("Localizar"), QStringLiteral("Código do Produto?"), resposta))
        return;
    resposta = resposta.trimmed();
    DBGrid1->setUpdatesEnabled(false);
    const int row = TClaProduto::LocalizaPrefixo(*lista_, proxy_->ordemLinhas(), resposta);
    if (row >= 0)
        TZepNavigator::Posiciona(DBGrid1, proxy_->mapFromSource(lista_->index(row, 0)).row());
    DBGrid1->setUpdatesEnabled(true);
    if (row < 0)
        ShowMessageKind(0, resposta + QStringLiteral("\rCódigo Inexistente!"));
}

void TFormManuProd::BtnOkClick() {
    if (!selecao_ || LinhaAtual() < 0)
        return;
    GlobalState().IdProduto = textoAtual("PRODUTO");
    accept();
}
