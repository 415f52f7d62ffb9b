/*
 * Edits the lines of one inventory. The header date is shown read-only, and the product tab holds
 * the code, description, possession entry, owner CNPJ, IE and UF, quantity and value. TFieldChecks
 * runs the product check when the code field is left, and registers the owner when the UF combo is
 * left. limpa and every fill done in code switch the checks off and then restore their earlier
 * state, so setting fields never triggers a check. Gravar validates through TClaInventario,
 * converts the amounts to cents and saves; Localizar loads a line picked in
 * TFormZepProdInvVisualiza and marks it as selected, which Excluir requires.
 */
#include "records/gui/TFormZepProdInventario.h"

#include "common/ZepDialogs.h"
#include "common/ZepUtil.h"
#include "common/gui/TFieldChecks.h"
#include "common/gui/ZepControles.h"
#include "common/gui/ZepForms.h"
#include "common/gui/ZepTeclado.h"
#include "db/TDMZep.h"
#include "documents/TClaProduto.h"
#include "documents/gui/TFormCadNewPro.h"
#include "documents/gui/TFormManuProd.h"
#include "documents/gui/ZepAvisoTela.h"
#include "records/TClaCTRC.h"
#include "records/TClaInventario.h"
#include "records/gui/TFormZepProdInvVisualiza.h"
#include "records/gui/ZepCamposRegistros.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Adds a labelled combo on the next grid row, spanning columns 1 and 2 and aligned left; the label
// is its buddy, so the label's mnemonic moves focus to the combo.
QComboBox* lista(QWidget* parent, QGridLayout* grid, const char* nome, const QString& rotulo,
                 const QStringList& itens) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(nome));
    c->addItems(itens);
    auto* l = new QLabel(rotulo, parent);
    l->setBuddy(c);
    const int linha = grid->rowCount();
    grid->addWidget(l, linha, 0);
    grid->addWidget(c, linha, 1, 1, 2, Qt::AlignLeft);
    return c;
}

} // namespace

TFormZepProdInventario::TFormZepProdInventario(QWidget* parent, int inventario)
    : QDialog(parent), inventario_(inventario) {
    setObjectName(QStringLiteral("FormZepProdInventario"));
    setWindowTitle(QStringLiteral("Produtos do Inventário"));
    auto* principal = new QVBoxLayout(this);

    auto* grupo = new QGroupBox(QStringLiteral("Inventário"), this);
    grupo->setObjectName(QStringLiteral("GroupBoxInventario"));
    // The group is disabled because the inventory date is only shown here and is never edited.
    grupo->setEnabled(false);
    auto* linhaGrupo = new QGridLayout(grupo);
    LabelData = new QLabel(grupo);
    LabelData->setObjectName(QStringLiteral("LabelData"));
    linhaGrupo->addWidget(new QLabel(QStringLiteral("Data Inventário"), grupo), 0, 0);
    linhaGrupo->addWidget(LabelData, 0, 1);
    principal->addWidget(grupo);

    auto* abas = new QTabWidget(this);
    auto* pagina = new QWidget(abas);
    abas->addTab(pagina, QStringLiteral("Produtos"));
    principal->addWidget(abas);
    auto* grid = new QGridLayout(pagina);
    EditProduto = CriaEditRotulado(pagina, grid, "EditProduto", QStringLiteral("Produto"), QString(), 14);
    SpeedButton1 = CriaBotao(pagina, "SpeedButton1", QStringLiteral("..."), QStringLiteral("Lista de produtos"));
    // rowCount() - 1 is the row just used for the product code, so the "..." button sits beside
    // that field.
    grid->addWidget(SpeedButton1, grid->rowCount() - 1, 2);
    EditDescricaoProduto = CriaEditRotulado(pagina, grid, "EditDescricaoProduto", QString(), QString(), 53, false);
    EditDescricaoProduto->setEnabled(false);
    // An entry's index in this combo is the "entrada" that ValidaLinha, CodigoPosse and
    // EntradaPosse work with; PosseEscolhida treats entry 0 as the informant's own goods.
    QStringList posses = TClaInventario::TextosPosse();
    cbPosse = lista(pagina, grid, "cbPosse", QStringLiteral("Cód. Posse"), posses);
    edCNPJ = CriaEditRotulado(pagina, grid, "edCNPJ", QStringLiteral("CNPJ Posse"), QString(), 14, false);
    edIE = CriaEditRotulado(pagina, grid, "edIE", QStringLiteral("IE Posse"), QString(), 14);
    TValidadorDocumento::Aplica(edCNPJ);
    TValidadorDocumento::Aplica(edIE);
    // The empty first entry lets the user go back to no UF after choosing one.
    QStringList ufs{QString()};
    ufs << UFList();
    cbUfs = lista(pagina, grid, "cbUfs", QStringLiteral("UF Posse"), ufs);
    edQtd = CriaEditValor(pagina, grid, "edQtd", QStringLiteral("Quantid."));
    edVrProduto = CriaEditValor(pagina, grid, "edVrProduto", QStringLiteral("Valor:"));

    Button3 = CriaBotao(this, "Button3", QStringLiteral("&Excluir"), QStringLiteral("Exclui produto do inventário"));
    BtnIncluir =
        CriaBotao(this, "BtnIncluir", QStringLiteral("&Gravar"), QStringLiteral("Salva produto no inventário"));
    Button1 =
        CriaBotao(this, "Button1", QStringLiteral("&Localizar"), QStringLiteral("Localiza produto no inventário"));
    Button2 = CriaBotao(this, "Button2", QStringLiteral("&Fechar"), QStringLiteral("Encerra janela"));
    // The save button comes first: Enter after the value lands on it, never on "&Excluir".
    AdicionaLinhaBotoes(principal, {BtnIncluir, Button3, Button1, Button2});
    // Tab order follows the button row, so leaving the value field lands on Gravar.
    setTabOrder(edVrProduto, BtnIncluir);
    setTabOrder(BtnIncluir, Button3);
    setTabOrder(Button3, Button1);
    setTabOrder(Button1, Button2);

    checks_ = new TFieldChecks(this);
    checks_->setSkipButtons({Button1, Button2});
    // A failed product check clears the code and puts focus back on it.
    checks_->addCheck(EditProduto, [this] { return ChecaProduto(); }, TFieldChecks::OnFailure::ClearAndRefocus);
    checks_->addCheck(cbUfs, [this] {
        // Registered once the owner or holder is fully named.
        if (!edIE->text().trimmed().isEmpty() && !cbUfs->currentText().isEmpty())
            Sucesso(TClaInventario::RegistraPossuidor(DMZep().IBCConnection(), edCNPJ->text(), edIE->text(),
                                                      cbUfs->currentText()));
        // Always passes: registering the owner is reported by Sucesso but never stops focus
        // leaving the UF.
        return true;
    });

    // activated is emitted only when the user picks an entry, so index changes made in code
    // (limpa, Button1Click) do not clear the owner fields; ChecaProduto calls PosseEscolhida
    // itself for that reason.
    connect(cbPosse, &QComboBox::activated, this, &TFormZepProdInventario::PosseEscolhida);
    connect(SpeedButton1, &QPushButton::clicked, this, &TFormZepProdInventario::SpeedButton1Click);
    connect(BtnIncluir, &QPushButton::clicked, this, &TFormZepProdInventario::BtnIncluirClick);
    connect(Button1, &QPushButton::clicked, this, &TFormZepProdInventario::Button1Click);
    connect(Button3, &QPushButton::clicked, this, &TFormZepProdInventario::Button3Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    limpa();
    QDate dia;
    QString periodo;
    bool achou = false;
    // A failed load is reported; the label stays blank when no valid date came back, whether or
    // not the header was found.
    Sucesso(TClaInventario::CarregaCabecalho(DMZep().IBCConnection(), inventario_, dia, periodo, achou));
    LabelData->setText(dia.isValid() ? dia.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    guarda_ = new TGuardaDigitacao(this);
    AoMostrarPrimeiraVez(this, [this] { EditProduto->setFocus(Qt::OtherFocusReason); });
}

void TFormZepProdInventario::limpa() {
    // The previous state is restored rather than forcing the checks on, so a call made while the
    // checks are off leaves them off.
    const bool ativos = checks_->isEnabled();
    checks_->setEnabled(false);
    for (QLineEdit* e : {EditProduto, EditDescricaoProduto, edCNPJ, edIE})
        e->clear();
    // Index -1 leaves both combos with no entry chosen, which gives an empty currentText.
    cbPosse->setCurrentIndex(-1);
    cbUfs->setCurrentIndex(-1);
    // Both amount fields show zero in money form.
    PoeCentavos(edQtd, 0);
    PoeCentavos(edVrProduto, 0);
    checks_->setEnabled(ativos);
}

bool TFormZepProdInventario::ChecaProduto() {
    const QString codigo = EditProduto->text();
    if (codigo.trimmed().isEmpty()) {
        ShowMessageKind(DialogKind::Warning, QStringLiteral("Produto é obrigatório."));
        return false;
    }
    TResultado leitura;
    // Busca returns the product or nothing; leitura tells a read error apart from a code that does
    // not exist.
    if (const auto produto = TClaProduto::Busca(DMZep().IBCConnection(), codigo, &leitura)) {
        EditDescricaoProduto->setText(produto->Descricao);
        // A found product always resets possession to entry 0 and applies it: fourteen zeros in
        // the CNPJ field, blank IE and UF, and focus moving to the quantity.
        cbPosse->setCurrentIndex(0);
        PosseEscolhida(0);
        return true;
    }
    // A read error is reported and ends the check without offering to register the product.
    if (!Sucesso(leitura))
        return false;
    if (ConfirmDefaultYes(QStringLiteral("Produto não existente. Deseja cadastrar?"))) {
        // The product editor opens with the typed code proposed; if it returns a saved code, that
        // code replaces the field and the check runs again to fill the description from the stored
        // product.
        TFormCadNewPro editor(this, TFormCadNewPro::Modo::Proposto, codigo);
        if (const auto gravado = editor.Escolhe()) {
            EditProduto->setText(*gravado);
            return ChecaProduto();
        }
    }
    ShowMessageKind(DialogKind::Warning, QStringLiteral("Produto é obrigatório."));
    return false;
}

void TFormZepProdInventario::PosseEscolhida(int entrada) {
    edCNPJ->clear();
    edIE->clear();
    // Only entry 0 fills anything; any other entry leaves CNPJ and IE empty for typing.
    if (entrada == 0) {
        // Goods of the informant in its own hands: no owner or holder to name.
        edCNPJ->setText(PadLeft(QString(), 14, QLatin1Char('0')));
        cbUfs->setCurrentIndex(-1);
        // Focus is moved from the event loop, after the combo's activation or the field check that
        // called this has finished its own focus handling; tying the call to edQtd drops it if
        // that edit is gone.
        QTimer::singleShot(0, edQtd, [this] { edQtd->setFocus(Qt::OtherFocusReason); });
    }
}

void TFormZepProdInventario::SpeedButton1Click() {
    std::optional<QString> escolhido;
    {
        TFormManuProd produtos(this, TFormManuProd::Modo::Selecao);
        escolhido = produtos.Escolhe();
    }
    if (escolhido) {
        const bool ativos = checks_->isEnabled();
        // The checks are off while the code is set, so the product check runs once, below, and not
        // also from the field.
        checks_->setEnabled(false);
        EditProduto->setText(*escolhido);
        checks_->setEnabled(ativos);
        if (!ChecaProduto())
            checks_->refocus(EditProduto, true);
    }
}

void TFormZepProdInventario::BtnIncluirClick() {
    TLinhaInventario l;
    l.Produto = EditProduto->text();
    l.CNPJ = edCNPJ->text();
    l.IE = edIE->text();
    l.UF = cbUfs->currentText();
    const int entrada = cbPosse->currentIndex();
    // ValidaLinha gets the possession index. Every warning is shown, and focus goes to the field
    // of the first one; a field name not in the table falls back to the product code.
    if (const QList<TAviso> falhas = TClaInventario::ValidaLinha(l, entrada); !falhas.isEmpty()) {
        for (const TAviso& falha : falhas)
            MostraAviso(falha);
        const QHash<QString, QWidget*> campos = {{QStringLiteral("PRODUTO"), EditProduto},
                                                 {QStringLiteral("UFPOSSE"), cbUfs},
                                                 {QStringLiteral("CNPJPOSSE"), edCNPJ},
                                                 {QStringLiteral("IEPOSSE"), edIE}};
        checks_->refocus(campos.value(falhas.first().campo, EditProduto));
        return;
    }
    // The stored possession code is derived from the entry index only once the line has passed
    // validation.
    l.CodPosse = TClaInventario::CodigoPosse(entrada);
    // Both amounts must convert to cents; if either one fails, a single warning is shown and focus
    // goes to the quantity.
    if (!TextoParaCentavos(edQtd->text(), l.Qtd) || !TextoParaCentavos(edVrProduto->text(), l.Valor)) {
        ShowMessageKind(DialogKind::Warning, QStringLiteral("Valor incorreto!"));
        checks_->refocus(edQtd);
        return;
    }
    // On failure the typed values stay on screen so the save can be tried again.
    if (!Sucesso(TClaInventario::GravaLinha(DMZep().IBCConnection(), inventario_, l)))
        return;
    // After a save, the form is cleared and guarda_ is marked. The same pairing follows a load and
    // a delete.
    limpa();
    guarda_->Marca();
    checks_->refocus(EditProduto);
}

void TFormZepProdInventario::Button1Click() {
    std::optional<QString> produto;
    {
        // The line list is opened in pick mode and destroyed before the chosen line is read.
        TFormZepProdInvVisualiza linhas(this, inventario_, TFormZepProdInvVisualiza::Modo::Escolha);
        produto = linhas.Escolhe();
    }
    if (!produto)
        return;
    TResultado leitura;
    // Nothing comes back both on a read error and on a missing line; Sucesso reports whichever one
    // leitura holds.
    const auto l = TClaInventario::CarregaLinha(DMZep().IBCConnection(), inventario_, *produto, &leitura);
    if (!l) {
        Sucesso(leitura);
        return;
    }
    const bool ativos = checks_->isEnabled();
    checks_->setEnabled(false);
    EditProduto->setText(l->Produto);
    EditDescricaoProduto->setText(l->Descricao);
    // EntradaPosse maps the stored possession code back to a combo index, the reverse of
    // CodigoPosse in BtnIncluirClick.
    cbPosse->setCurrentIndex(TClaInventario::EntradaPosse(l->CodPosse));
    edCNPJ->setText(l->CNPJ);
    edIE->setText(l->IE);
    // A blank UF selects no entry; otherwise findText is used, which also gives -1 for a UF that
    // is not in the list.
    cbUfs->setCurrentIndex(l->UF.trimmed().isEmpty() ? -1 : cbUfs->findText(l->UF.trimmed()));
    PoeCentavos(edQtd, l->Qtd);
    PoeCentavos(edVrProduto, l->Valor);
    // Only a line loaded here enables Excluir.
    haProdSelecionado_ = true;
    guarda_->Marca();
    checks_->setEnabled(ativos);
}

void TFormZepProdInventario::Button3Click() {
    if (!haProdSelecionado_)
        return;
    // The confirmation defaults to No. The deletion removes the line for the code now in the
    // product field, and the form is cleared only when ExcluiPerguntando reports that it went
    // through.
    if (!ExcluiPerguntando(
            DialogKind::ConfirmNo, QStringLiteral("Tem certeza da exclusão deste item do inventário selecionado?"),
            [this] { return TClaInventario::ExcluiLinha(DMZep().IBCConnection(), inventario_, EditProduto->text()); },
            QStringLiteral("Operação realizada com sucesso!")))
        return;
    limpa();
    guarda_->Marca();
    checks_->refocus(EditProduto);
}
