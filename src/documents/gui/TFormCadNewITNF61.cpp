#include "documents/gui/TFormCadNewITNF61.h"

#include "common/ZepDialogs.h"
#include "common/gui/TFieldChecks.h"
#include "common/gui/ZepControles.h"
#include "common/gui/ZepForms.h"
#include "common/gui/ZepTeclado.h"
#include "db/TDMZep.h"
#include "documents/TClaProduto.h"
#include "documents/gui/TFormCadNewPro.h"
#include "documents/gui/TFormManuProd.h"
#include "documents/gui/ZepAvisoTela.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

TFormCadNewITNF61::TFormCadNewITNF61(QWidget* parent, const TItemNF61* alterar) : QDialog(parent) {
    setObjectName(QStringLiteral("FormCadNewITNF61"));
    setWindowTitle(QStringLiteral("Itens da Nota Fiscal - Consumidor"));
    auto* grid = new QGridLayout(this);
    auto edit = [this, grid](const char* nome, const QString& rotulo, const QString& dica, int tamanho) {
        return CriaEditRotulado(this, grid, nome, rotulo, dica, tamanho);
    };
    auto valor = [this, grid](const char* nome, const QString& rotulo, const QString& dica) {
        return CriaEditValor(this, grid, nome, rotulo, dica);
    };
    EditProduto = edit("EditProduto", QStringLiteral("Produto:"), QStringLiteral("Código do produto"), 14);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton1->setToolTip(QStringLiteral("Lista de produtos"));
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(SpeedButton1, grid->rowCount() - 1, 2);
    EditDescricao = edit("EditDescricao", QStringLiteral("Descrição:"), QString(), 53);
    editUnidade = edit("editUnidade", QStringLiteral("Unidade"), QString(), 6);
    EditDescricao->setReadOnly(true);
    editUnidade->setReadOnly(true);
    EditDescricao->setFocusPolicy(Qt::NoFocus);
    editUnidade->setFocusPolicy(Qt::NoFocus);
    EditQuantidade = valor("EditQuantidade", QStringLiteral("Quantidade"), QString());
    EditValor = valor("EditValor", QStringLiteral("Vr. Produto"),
                      QStringLiteral("Valor Bruto do Produto (Valor Unitário \r\nmultiplicado pela quantidade)"));
    EditDesconto = valor("EditDesconto", QStringLiteral("Vr.Desc."), QStringLiteral("Valor Desconto"));
    EditAliqIcms = valor("EditAliqIcms", QStringLiteral("Aliq. Icms"), QStringLiteral("Aliquota ICMS"));
    // The item's ICMS base: proposed as the value less the discount while the rate taxes the item,
    // until the user types a base of its own.
    EditBcIcms = valor("EditBcIcms", QStringLiteral("Vr.Bc.Icms"), QStringLiteral("Valor Base Cálculo"));
    EditIsenta =
        valor("EditIsenta", QStringLiteral("Vr. Isenta"), QStringLiteral("Vr Isenta - Valor Amparado\r\npor isenção"));
    EditOutras = valor("EditOutras", QStringLiteral("Vr.Outras"),
                       QStringLiteral("Valor Outras - Valor que não confira debito ou \r\ncrédito do ICMS."));
    edNaoTributada = valor("edNaoTributada", QStringLiteral("Vr.Ñ.Trib."),
                           QStringLiteral("Valor não tributado - Valor amparado\r\npor não incidência"));

    ButtonOK = CriaBotao(this, "ButtonOK", QStringLiteral("&OK"));
    ButtonCancela = CriaBotao(this, "ButtonCancela", QStringLiteral("&Cancelar"));
    AdicionaLinhaBotoes(grid, {ButtonOK, ButtonCancela});

    checks_ = new TFieldChecks(this);
    checks_->setSkipButtons({ButtonCancela});
    checks_->addCheck(EditProduto, [this] { return EditProdutoExit(); });
    checks_->addCheck(EditAliqIcms, [this] { return EditAliqIcmsExit(); });

    if (alterar) {
        alterando_ = true;
        item_ = *alterar;
        EditProduto->setText(item_.produto);
        EditDescricao->setText(item_.descricao);
        editUnidade->setText(item_.unidade);
        EditProduto->setEnabled(false);
        SpeedButton1->setEnabled(false);
        EditQuantidade->setText(NotaConsumidor::TextoValor(item_.qtd));
        EditValor->setText(NotaConsumidor::TextoValor(item_.vlrProd));
        EditDesconto->setText(NotaConsumidor::TextoValor(item_.desc));
        EditAliqIcms->setText(NotaConsumidor::TextoValor(item_.aliq));
        EditIsenta->setText(NotaConsumidor::TextoValor(item_.isenta));
        EditOutras->setText(NotaConsumidor::TextoValor(item_.outras));
        edNaoTributada->setText(NotaConsumidor::TextoValor(item_.ntrib));
        EditBcIcms->setText(NotaConsumidor::TextoValor(item_.bc));
        // A stored base is the user's; an item stored without one takes the proposal.
        baseDigitada_ = item_.bc != 0;
        propoeBase();
    }
    for (QLineEdit* e : {EditValor, EditDesconto, EditAliqIcms})
        connect(e, &QLineEdit::editingFinished, this, &TFormCadNewITNF61::propoeBase);
    connect(EditBcIcms, &QLineEdit::textEdited, this, [this] { baseDigitada_ = true; });

    connect(SpeedButton1, &QToolButton::clicked, this, &TFormCadNewITNF61::SpeedButton1Click);
    connect(ButtonOK, &QPushButton::clicked, this, &TFormCadNewITNF61::ButtonOKClick);
    connect(ButtonCancela, &QPushButton::clicked, this, &QDialog::reject);
    AoMostrarPrimeiraVez(this, [this] { (alterando_ ? EditQuantidade : EditProduto)->setFocus(Qt::OtherFocusReason); });
    new TGuardaDigitacao(this);
}

void TFormCadNewITNF61::mostraProduto(const QString& codigo) {
    TResultado leitura;
    if (const auto p = TClaProduto::Busca(DMZep().IBCConnection(), codigo, &leitura)) {
        EditProduto->setText(p->Produto);
        EditDescricao->setText(p->Descricao);
        editUnidade->setText(p->Unidade);
    }
    Sucesso(leitura);
}

bool TFormCadNewITNF61::EditProdutoExit() {
    const QString codigo = EditProduto->text().trimmed();
    if (codigo.isEmpty()) {
        ShowMessageKind(DialogKind::Warning, QStringLiteral("Produto é obrigatório."));
        return false;
    }
    TResultado leitura;
    if (TClaProduto::Busca(DMZep().IBCConnection(), codigo, &leitura)) {
        mostraProduto(codigo);
        return true;
    }
    if (!Sucesso(leitura))
        return false;
    if (!ConfirmDefaultYes(QStringLiteral("Produto não existente. Deseja cadastrar?")))
        return false;
    TFormCadNewPro cadastro(this, TFormCadNewPro::Modo::Proposto, codigo);
    const auto gravado = cadastro.Escolhe();
    if (!gravado && !TClaProduto::Busca(DMZep().IBCConnection(), codigo))
        return false;
    mostraProduto(gravado.value_or(codigo));
    return true;
}

bool TFormCadNewITNF61::EditAliqIcmsExit() {
    qint64 aliq = 0;
    if (!LeValorDigitado(EditAliqIcms->text(), aliq) || aliq < 0 || aliq > 9900) {
        ShowMessageKind(DialogKind::Warning, QStringLiteral("Aliquota com valor inválido."));
        return false;
    }
    return true;
}

void TFormCadNewITNF61::propoeBase() {
    if (baseDigitada_)
        return;
    qint64 valor = 0, desconto = 0, aliq = 0;
    if (!LeValorDigitado(EditValor->text(), valor) || !LeValorDigitado(EditDesconto->text(), desconto) ||
        !LeValorDigitado(EditAliqIcms->text(), aliq))
        return;
    EditBcIcms->setText(NotaConsumidor::TextoValor(aliq > 0 ? qMax<qint64>(valor - desconto, 0) : 0));
}

void TFormCadNewITNF61::SpeedButton1Click() {
    TFormManuProd lista(this, TFormManuProd::Modo::Selecao);
    if (const auto escolhido = lista.Escolhe())
        mostraProduto(*escolhido);
}

void TFormCadNewITNF61::ButtonOKClick() {
    propoeBase(); // the rate or value typed last may not have been left yet
    if (EditProduto->text().trimmed().isEmpty()) {
        ShowMessageKind(DialogKind::Warning, QStringLiteral("Produto é obrigatório"));
        checks_->refocus(EditProduto);
        return;
    }
    TItemNF61 it = item_;
    it.produto = EditProduto->text().trimmed();
    it.descricao = EditDescricao->text();
    it.unidade = editUnidade->text();
    const struct {
        QLineEdit* edit;
        qint64* valor;
    } valores[] = {{EditQuantidade, &it.qtd}, {EditValor, &it.vlrProd},   {EditBcIcms, &it.bc},
                   {EditDesconto, &it.desc},  {EditAliqIcms, &it.aliq},   {EditIsenta, &it.isenta},
                   {EditOutras, &it.outras},  {edNaoTributada, &it.ntrib}};
    for (const auto& v : valores)
        if (!LeValorDigitado(v.edit->text(), *v.valor)) {
            ShowMessageKind(DialogKind::Warning, QStringLiteral("Valor inválido"));
            checks_->refocus(v.edit);
            return;
        }
    if (!EditAliqIcmsExit()) {
        checks_->refocus(EditAliqIcms);
        return;
    }
    // A taxed item carries its base: registers 61 and 61R never show ICMS over a base of 0.
    if (it.aliq > 0 && it.bc <= 0) {
        ShowMessageKind(DialogKind::Warning, QStringLiteral("Base de cálculo do ICMS requerida para item com "
                                                            "alíquota de ICMS."));
        checks_->refocus(EditBcIcms);
        return;
    }
    item_ = it;
    accept();
}
