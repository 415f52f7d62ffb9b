/*
 * Lists the lines of one inventory in a grid over a list created by
 * TClaInventario::CriaListaLinhas, and reloads it from the database on each FormActivate. In pick
 * mode, OK or a double click with a row selected stores that row's PRODUTO column and accepts.
 * Escolhe() clears any earlier pick, runs the dialog modally and returns the stored product only
 * when the dialog was accepted with a non-empty value.
 */
#include "records/gui/TFormZepProdInvVisualiza.h"

#include "common/ZepUtil.h"
#include "common/gui/TGridProxy.h"
#include "common/gui/ZepControles.h"
#include "common/gui/ZepForms.h"
#include "db/TClaMemTable.h"
#include "db/TDMZep.h"
#include "documents/gui/ZepAvisoTela.h"
#include "records/TClaInventario.h"

#include <QPushButton>

TFormZepProdInvVisualiza::TFormZepProdInvVisualiza(QWidget* parent, int inventario, Modo modo)
    : TFormListaBase(TClaInventario::CriaListaLinhas(), Posse::DaTela, parent), inventario_(inventario),
      escolha_(modo == Modo::Escolha) {
    setObjectName(QStringLiteral("FormZepProdInvVisualiza"));
    setWindowTitle(QStringLiteral("Visualiza produtos inventário"));
    resize(900, 420);
    const QStringList titulos = {"Item",  "Produto", "Descricao", "Unidade", "Qtd",
                                 "Valor", "CNPJ",    "IE",        "UF",      "Posse"};
    for (int i = 0; i < titulos.size(); ++i)
        Proxy()->setTitulo(i, titulos.at(i));
    // Qtd and Valor arrive as whole cents in text and are shown through FormatMoney.
    Proxy()->setFormato(4, [](const QString& s) { return FormatMoney(s.toLongLong()); });
    Proxy()->setFormato(5, [](const QString& s) { return FormatMoney(s.toLongLong()); });
    BtnOk = CriaBotao(this, "BtnOk", QStringLiteral("&Ok"));
    AdicionaBotoes({BtnOk});
    connect(BtnOk, &QPushButton::clicked, this, &TFormZepProdInvVisualiza::BtnOkClick);
}

void TFormZepProdInvVisualiza::FormActivate() {
    // A failed load is reported by Sucesso, and the grid is refreshed anyway from whatever the
    // list now holds.
    Sucesso(TClaInventario::CarregaLinhas(DMZep().IBCConnection(), inventario_, Lista()));
    ListaRecarregada();
}

void TFormZepProdInvVisualiza::BtnOkClick() {
    // With no row selected (LinhaAtual() is -1) or in look-only mode, OK rejects, so Escolhe()
    // returns nothing.
    if (escolha_ && LinhaAtual() >= 0) {
        escolhido_ = TextoAtual(QStringLiteral("PRODUTO"));
        accept();
        return;
    }
    reject();
}

void TFormZepProdInvVisualiza::GradeDuploClique() {
    if (escolha_)
        BtnOkClick();
}

std::optional<QString> TFormZepProdInvVisualiza::Escolhe() {
    // Cleared so that a pick from an earlier showing of the same dialog cannot come back.
    escolhido_.clear();
    if (ShowFormModalResult(*this) != QDialog::Accepted || escolhido_.isEmpty())
        return std::nullopt;
    return escolhido_;
}
