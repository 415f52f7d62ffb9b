/*
 * Runs the product list screen over a list built by TClaProduto::CriaLista and shown through the
 * base class's proxy and grid. Incluir and Alterar open TFormCadNewPro through ExecuteForm,
 * Excluir asks before deleting, and Localizar moves to the first row whose code starts with the
 * typed text. The list is reloaded from the database after each change that reports success. In
 * selection mode the "&Ok" button is shown, and BtnOkClick stores the code of the current row in
 * escolhido_, which Escolhe returns.
 */
#include "documents/gui/TFormManuProd.h"

#include "common/ZepDialogs.h"
#include "common/gui/TGridProxy.h"
#include "common/gui/ZepControles.h"
#include "common/gui/ZepForms.h"
#include "db/TClaMemTable.h"
#include "db/TDMZep.h"
#include "documents/TClaProduto.h"
#include "documents/gui/TFormCadNewPro.h"
#include "documents/gui/ZepAvisoTela.h"

#include <QPushButton>
#include <QTableView>
#include <memory>

TFormManuProd::TFormManuProd(QWidget* parent, Modo modo)
    : TFormListaBase(TClaProduto::CriaLista(), Posse::DaTela, parent), selecao_(modo == Modo::Selecao) {
    setObjectName(QStringLiteral("FormManuProd"));
    setWindowTitle(QStringLiteral("Produtos"));
    resize(640, 420);

    Proxy()->setTitulo(0, QStringLiteral("Código"));
    Proxy()->setTitulo(1, QStringLiteral("Descrição"));
    Proxy()->setTitulo(2, QStringLiteral("Unidade"));
    Proxy()->setTitulo(3, QStringLiteral("NCM"));
    // Column 4 stays in the model but never in the grid.
    DBGrid1->setColumnHidden(4, true); // CODRUV is never shown
    DBGrid1->setColumnWidth(1, 300);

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
    AdicionaBotoes({BtnIncluir, BtnAlterar, BtnExcluir, BtnLocalizar, BtnOk, BtmFechar});

    connect(BtnIncluir, &QPushButton::clicked, this, &TFormManuProd::BtnIncluirClick);
    connect(BtnAlterar, &QPushButton::clicked, this, &TFormManuProd::BtnAlterarClick);
    connect(BtnExcluir, &QPushButton::clicked, this, &TFormManuProd::BtnExcluirClick);
    connect(BtnLocalizar, &QPushButton::clicked, this, &TFormManuProd::BtnLocalizarClick);
    connect(BtmFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnOk, &QPushButton::clicked, this, &TFormManuProd::BtnOkClick);
}

TFormManuProd::~TFormManuProd() = default;

void TFormManuProd::FormActivate() {
    CarregaLista();
}

void TFormManuProd::CarregaLista() {
    // A failed load is reported by Sucesso; ListaRecarregada still runs, so the grid is reset in
    // both cases.
    Sucesso(TClaProduto::Carrega(DMZep().IBCConnection(), Lista()));
    // A fresh copy starts in the database's order on the first row.
    ListaRecarregada();
}

void TFormManuProd::ExecuteForm(QObject* sender, const FabricaForm& NomeForm, int& Result) {
    Q_UNUSED(sender);
    // The unique_ptr deletes the dialog once its modal run ends, so each call builds a fresh
    // screen with the list as owner.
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
    using Editor = TFormCadNewPro::Modo;
    // While picking, a new product starts on its description like one registered from an item.
    const Editor modo = edicao ? Editor::Edicao : selecao_ ? Editor::Proposto : Editor::Novo;
    const QString produto = edicao ? TextoAtual(QStringLiteral("PRODUTO")) : QString();
    int result = 0;
    ExecuteForm(this, [modo, produto](QWidget* owner) { return new TFormCadNewPro(owner, modo, produto); }, result);
    // The list is reloaded only when the editor reports mrOk, so a cancelled editor leaves the
    // grid and its position as they were.
    if (result == mrOk)
        CarregaLista();
    return result;
}

void TFormManuProd::BtnIncluirClick() {
    executaEditor(false);
}

void TFormManuProd::BtnAlterarClick() {
    // With no current row the button does nothing; the same guard protects Excluir and Ok.
    if (LinhaAtual() < 0)
        return;
    executaEditor(true);
}

void TFormManuProd::BtnExcluirClick() {
    if (LinhaAtual() < 0)
        return;
    // The product is rebuilt from the current row, both for the question text and for the delete.
    const TProduto produto{TextoAtual(QStringLiteral("PRODUTO")), TextoAtual(QStringLiteral("DESCRICAO")),
                           TextoAtual(QStringLiteral("UNIDADE")), TextoAtual(QStringLiteral("NCM"))};
    if (ExcluiPerguntando(
            DialogKind::ConfirmNo, TClaProduto::PerguntaExclusao(produto),
            [&] { return TClaProduto::Exclui(DMZep().IBCConnection(), produto); },
            QStringLiteral("Operação realizada com sucesso")))
        CarregaLista();
}

void TFormManuProd::BtnLocalizarClick() {
    QString resposta;
    if (!InputBox(QStringLiteral("Localizar"), QStringLiteral("Código do Produto?"), resposta))
        return;
    resposta = resposta.trimmed();
    // Painting is held while the grid moves and is switched back on whether or not the code was
    // found.
    DBGrid1->setUpdatesEnabled(false);
    // The search follows the grid's current sort order and returns a row of the list itself, which
    // is then mapped to the proxy row shown. Example: with the grid sorted by description, "A1"
    // picks the first code that starts with "A1" in that order.
    const int row = TClaProduto::LocalizaPrefixo(Lista(), Proxy()->ordemLinhas(), resposta);
    if (row >= 0)
        PosicionaGrade(Proxy()->mapFromSource(Lista().index(row, 0)).row());
    DBGrid1->setUpdatesEnabled(true);
    if (row < 0)
        ShowMessageKind(DialogKind::Warning, resposta + QStringLiteral("\rCódigo Inexistente!"));
}

void TFormManuProd::BtnOkClick() {
    // Outside selection mode, double-click and Enter reach here and do nothing.
    if (!selecao_ || LinhaAtual() < 0)
        return;
    escolhido_ = TextoAtual(QStringLiteral("PRODUTO"));
    accept();
}

std::optional<QString> TFormManuProd::Escolhe() {
    // Cleared first, so a pick from an earlier run is not returned again; an accepted run with an
    // empty code also gives nothing.
    escolhido_.clear();
    if (ShowFormModalResult(*this) != QDialog::Accepted || escolhido_.isEmpty())
        return std::nullopt;
    return escolhido_;
}
