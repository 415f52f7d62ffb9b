/*
 * Runs the product editor: builds its four boxes and two buttons, fills them on first show
 * according to the mode, and saves through TClaProduto on OK. modo_ and produto_ come from the
 * constructor, and ConfereCodigoNovo can change both when a typed code is already stored, turning
 * a new product into a change of the stored one. ConfereCodigoNovo runs when the code box is left
 * and again from ButtonOKClick; recusado_ and abertoAgora_ carry its outcome into the click, so
 * one click neither asks twice nor saves the product it has just opened. Escolhe runs the dialog
 * modally and returns gravado_, which is set only after a successful save.
 */
#include "documents/gui/TFormCadNewPro.h"

#include "common/gui/TFieldChecks.h"
#include "common/gui/TValidadorMaiusculas.h"
#include "common/gui/ZepControles.h"
#include "common/gui/ZepForms.h"
#include "common/gui/ZepTeclado.h"
#include "db/TDMZep.h"
#include "documents/TClaProduto.h"
#include "documents/gui/ZepAvisoTela.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFormCadNewPro::TFormCadNewPro(QWidget* parent, Modo modo, const QString& produto)
    : QDialog(parent), modo_(modo), produto_(produto) {
    setObjectName(QStringLiteral("FormCadNewPro"));
    setWindowTitle(QStringLiteral("Cadastramento de Produto"));

    auto* grid = new QGridLayout(this);
    auto edit = [this, grid](const char* nome, const QString& rotulo, const QString& dica, int tamanho) {
        return CriaEditRotulado(this, grid, nome, rotulo, dica, tamanho);
    };
    EditProduto = edit("EditProduto", QStringLiteral("Produto:"), QStringLiteral("Código do produto"), 14);
    EditDescricao = edit("EditDescricao", QStringLiteral("Descrição:"), QStringLiteral("Descrição do produto"), 53);
    EditUnidade = edit("EditUnidade", QStringLiteral("Unidade:"), QStringLiteral("Unidade referente ao produto"), 6);
    EditNCM = edit("EditNCM", QStringLiteral("NCM"), QStringLiteral("Código NCM"), 8);
    EditDescricao->setMinimumWidth(360);

    ButtonOK = CriaBotao(this, "ButtonOK", QStringLiteral("&OK"), QStringLiteral("Salvar produto"));
    ButtonCancela = CriaBotao(this, "ButtonCancela", QStringLiteral("&Cancelar"), QStringLiteral("Encerra janela"));
    AdicionaLinhaBotoes(grid, {ButtonOK, ButtonCancela});

    checks_ = new TFieldChecks(this);
    checks_->setEnterAsTab(true);
    checks_->setSkipButtons({ButtonCancela});
    // Only the code box has a leave check; the other boxes are checked together by
    // TClaProduto::Valida when OK is pressed.
    checks_->addCheck(EditProduto, [this] { return ConfereCodigoNovo(); });
    guarda_ = new TGuardaDigitacao(this);

    connect(ButtonOK, &QPushButton::clicked, this, &TFormCadNewPro::ButtonOKClick);
    connect(ButtonCancela, &QPushButton::clicked, this, &QDialog::reject);
    // FormActivate runs on the first show rather than here, so the mode-dependent filling and
    // focus happen once the dialog is on screen.
    AoMostrarPrimeiraVez(this, [this] { FormActivate(); });
}

void TFormCadNewPro::FormActivate() {
    for (QLineEdit* e : {EditProduto, EditDescricao, EditUnidade, EditNCM})
        e->clear();
    QWidget* foco = EditProduto;
    // Example: Proposto with "abc12" shows "ABC12" and puts the focus on the description; Novo
    // leaves every box empty with the focus on the code.
    if (modo_ == Modo::Proposto) {
        EditProduto->setText(produto_.toUpper());
        foco = EditDescricao;
    }
    if (modo_ == Modo::Edicao) {
        carregaProduto();
        foco = EditDescricao;
    }
    // The snapshot is taken after the boxes are filled, so loaded or proposed values do not count
    // as typed.
    guarda_->Marca();
    foco->setFocus(Qt::OtherFocusReason);
}

void TFormCadNewPro::carregaProduto() {
    TResultado leitura;
    // When nothing is found the boxes keep what they had; a read failure is reported by Sucesso.
    // The code box is locked in both cases.
    if (const auto produto = TClaProduto::Busca(DMZep().IBCConnection(), produto_, &leitura)) {
        EditProduto->setText(produto->Produto);
        EditDescricao->setText(produto->Descricao);
        EditUnidade->setText(produto->Unidade);
        EditNCM->setText(produto->Ncm);
    }
    Sucesso(leitura);
    EditProduto->setEnabled(false);
}

bool TFormCadNewPro::ConfereCodigoNovo() {
    if (modo_ == Modo::Edicao)
        return true;
    TResultado leitura;
    const std::optional<TAviso> existe =
        TClaProduto::ConfereNovo(DMZep().IBCConnection(), EditProduto->text(), &leitura);
    if (!Sucesso(leitura))
        return false;
    // Cleared on every successful lookup, so a refusal of an earlier code cannot block OK for a
    // different one.
    recusado_.clear();
    if (!existe)
        return true;
    if (!MostraAviso(*existe)) {
        recusado_ = EditProduto->text();
        return false;
    }
    // The stored product is opened for change; what was typed for the new one is dropped.
    modo_ = Modo::Edicao;
    produto_ = EditProduto->text().trimmed();
    // The checks are switched off while the stored product is loaded, so filling the boxes
    // triggers no leave checks; their previous state is restored afterwards.
    const bool ativos = checks_->isEnabled();
    checks_->setEnabled(false);
    carregaProduto();
    guarda_->Marca();
    abertoAgora_ = true;
    checks_->setEnabled(ativos);
    checks_->refocus(EditDescricao);
    return true;
}

void TFormCadNewPro::ButtonOKClick() {
    // Only the first OK after the stored product was opened gets here. If nothing was typed since
    // the load, that click ends without saving; if something was typed, it saves as a change.
    if (abertoAgora_) {
        abertoAgora_ = false;
        if (!guarda_->Alterado())
            return; // the stored product is on screen now, unchanged
    }
    if (modo_ != Modo::Edicao && !recusado_.isEmpty() && recusado_ == EditProduto->text()) {
        checks_->refocus(EditProduto); // leaving the code has just asked, and the user said no
        return;
    }
    // An empty code skips this question and is left to TClaProduto::Valida below.
    if (modo_ != Modo::Edicao && !EditProduto->text().trimmed().isEmpty()) {
        // A click on OK straight from the code: the same question as leaving it.
        const bool ativos = checks_->isEnabled();
        checks_->setEnabled(false);
        const bool livre = ConfereCodigoNovo();
        checks_->setEnabled(ativos);
        if (!livre) {
            checks_->refocus(EditProduto);
            return;
        }
        // The check has just opened the stored product, so this click only shows it.
        if (modo_ == Modo::Edicao) {
            abertoAgora_ = false;
            return; // the stored product was opened: the user changes it and presses OK again
        }
    }
    const TProduto produto{EditProduto->text(), EditDescricao->text(), EditUnidade->text(), EditNCM->text()};
    if (const std::optional<TAviso> falha = TClaProduto::Valida(produto)) {
        MostraAviso(*falha);
        const QHash<QString, QLineEdit*> campos = {{QStringLiteral("PRODUTO"), EditProduto},
                                                   {QStringLiteral("DESCRICAO"), EditDescricao},
                                                   {QStringLiteral("UNIDADE"), EditUnidade},
                                                   {QStringLiteral("NCM"), EditNCM}};
        // The failing field's name picks the box that gets the focus; a name not in the table
        // falls back to the code box.
        checks_->refocus(campos.value(falha->campo, EditProduto));
        return;
    }
    // The last argument is true for Novo and Proposto and false for Edicao. A failed save keeps
    // the dialog open.
    if (!Sucesso(TClaProduto::Grava(DMZep().IBCConnection(), produto, modo_ != Modo::Edicao)))
        return;
    gravado_ = produto.Produto.trimmed();
    accept();
}

std::optional<QString> TFormCadNewPro::Escolhe() {
    if (ShowFormModalResult(*this) != QDialog::Accepted)
        return std::nullopt;
    return gravado_;
}
