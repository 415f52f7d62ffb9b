/*
 * Lists the product inventories, with their ID in hidden column 0. Incluir either adds products to
 * the selected inventory or creates a new header through TFormZepNewInventario and then opens
 * product entry for it. Alterar reopens the header of the current row, and Visualizar opens
 * TFormZepProdInvVisualiza on it. The list is loaded once in the constructor and reloaded after a
 * header is created or changed or an inventory is deleted. Activation only moves focus to the
 * grid.
 */
#include "records/gui/TFormZepInventario.h"

#include "common/ZepDialogs.h"
#include "common/gui/TGridProxy.h"
#include "common/gui/ZepControles.h"
#include "common/gui/ZepForms.h"
#include "db/TClaMemTable.h"
#include "db/TDMZep.h"
#include "documents/gui/ZepAvisoTela.h"
#include "records/TClaInventario.h"
#include "records/gui/TFormZepNewInventario.h"
#include "records/gui/TFormZepProdInvVisualiza.h"
#include "records/gui/TFormZepProdInventario.h"

#include <QDate>
#include <QPushButton>
#include <QTableView>

TFormZepInventario::TFormZepInventario(QWidget* parent)
    : TFormListaBase(TClaInventario::CriaLista(), Posse::DaTela, parent) {
    setObjectName(QStringLiteral("FormZepInventario"));
    setWindowTitle(QStringLiteral("Inventário de produtos"));
    resize(640, 420);
    // Column 0 is the hidden ID, so the titles start at column 1.
    Proxy()->setTitulo(1, QStringLiteral("Data"));
    Proxy()->setTitulo(2, QStringLiteral("Incluir o reg. de inventário no seguinte período de apuração"));
    Proxy()->setTitulo(3, QStringLiteral("Enviado"));
    Proxy()->setFormato(
        1, [](const QString& s) { return QDate::fromString(s, Qt::ISODate).toString(QStringLiteral("dd/MM/yyyy")); });
    DBGrid1->setColumnHidden(0, true);
    DBGrid1->setColumnWidth(2, 380);

    BtnIncluir = CriaBotao(this, "BtnIncluir", QStringLiteral("&Incluir"), QStringLiteral("Incluir Inventário"));
    BtnExcluir = CriaBotao(this, "BtnExcluir", QStringLiteral("&Excluir"), QStringLiteral("Excluir inventário"));
    BtnAlterar = CriaBotao(this, "BtnAlterar", QStringLiteral("&Alterar"), QStringLiteral("Alterar Inventário"));
    BtnVisualizar = CriaBotao(this, "BtnVisualizar", QStringLiteral("&Visualizar"),
                              QStringLiteral("Visualizar produtos do inventário"));
    BtnFechar = CriaBotao(this, "BtnFechar", QStringLiteral("&Fechar"), QStringLiteral("Encerrar janela"));
    AdicionaBotoes({BtnIncluir, BtnExcluir, BtnAlterar, BtnVisualizar, BtnFechar});

    connect(BtnIncluir, &QPushButton::clicked, this, &TFormZepInventario::BtnIncluirClick);
    connect(BtnExcluir, &QPushButton::clicked, this, &TFormZepInventario::BtnExcluirClick);
    connect(BtnAlterar, &QPushButton::clicked, this, &TFormZepInventario::BtnAlterarClick);
    connect(BtnVisualizar, &QPushButton::clicked, this, &TFormZepInventario::BtnVisualizarClick);
    connect(BtnFechar, &QPushButton::clicked, this, &QDialog::reject);

    CarregaLista();
}

void TFormZepInventario::FormActivate() {
    DBGrid1->setFocus(Qt::OtherFocusReason);
}

void TFormZepInventario::CarregaLista() {
    Sucesso(TClaInventario::CarregaLista(DMZep().IBCConnection(), Lista()));
    ListaRecarregada();
}

// Returns 0 when there is no current row. ID text that is not a number also gives 0.
int TFormZepInventario::idAtual() const {
    return LinhaAtual() < 0 ? 0 : TextoAtual(QStringLiteral("ID")).toInt();
}

void TFormZepInventario::BtnIncluirClick() {
    // The choice has two steps. With a row selected and a Yes, products are added to that
    // inventory and nothing else happens. A No, or having no row, falls through to the question
    // about a new inventory.
    if (LinhaAtual() >= 0 &&
        ConfirmDefaultNo(QStringLiteral("Deseja realizar a inclusão de produtos para inventário selecionado?"))) {
        TFormZepProdInventario linhas(this, idAtual());
        ShowFormModalResult(linhas);
        return;
    }
    if (!ConfirmDefaultNo(QStringLiteral("Deseja realizar a inclusão de um novo inventário?")))
        return;
    // novo stays 0 unless the header dialog closes with OK.
    int novo = 0;
    {
        // The inner scope destroys the header dialog before the list reload and the product
        // dialog, so only one of them is open at a time.
        TFormZepNewInventario cabecalho(this);
        if (ShowFormModalResult(cabecalho) == mrOk)
            novo = cabecalho.IdInventario();
    }
    // The list is reloaded before product entry, so the new header already shows in the grid.
    CarregaLista();
    // An IdInventario of 0 is taken as no inventory created, and no product entry follows.
    if (novo != 0) {
        TFormZepProdInventario linhas(this, novo);
        ShowFormModalResult(linhas);
    }
}

void TFormZepInventario::BtnAlterarClick() {
    if (LinhaAtual() < 0)
        return;
    {
        // The header is opened on the current row's ID for change. The list is reloaded whatever
        // its result.
        TFormZepNewInventario cabecalho(this, idAtual());
        ShowFormModalResult(cabecalho);
    }
    CarregaLista();
}

void TFormZepInventario::BtnVisualizarClick() {
    if (LinhaAtual() < 0)
        return;
    TFormZepProdInvVisualiza linhas(this, idAtual());
    ShowFormModalResult(linhas);
}

void TFormZepInventario::BtnExcluirClick() {
    if (LinhaAtual() < 0)
        return;
    // The lambda reads idAtual() only when ExcluiPerguntando calls it after the confirmation. The
    // list is reloaded only when that call reports success.
    if (ExcluiPerguntando(
            DialogKind::ConfirmNo, QStringLiteral("Tem certeza da exclusão deste inventário"),
            [this] { return TClaInventario::Exclui(DMZep().IBCConnection(), idAtual()); },
            QStringLiteral("Operação realizada com sucesso")))
        CarregaLista();
}
