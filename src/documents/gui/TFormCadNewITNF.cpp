#include "documents/gui/TFormCadNewITNF.h"

#include "common/TClaPath.h"
#include "common/ZepDialogs.h"
#include "common/ZepUtil.h"
#include "common/gui/TFieldChecks.h"
#include "common/gui/ZepControles.h"
#include "common/gui/ZepForms.h"
#include "common/gui/ZepTeclado.h"
#include "db/TDMZep.h"
#include "documents/gui/TFormCadNewPro.h"
#include "documents/gui/TFormManuProd.h"
#include "documents/gui/ZepAvisoTela.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

QString pastaTabelas() {
    return TClaPath::Instance() ? TClaPath::Instance()->TabPath : QString();
}

// Digits only once dots and commas are removed.
bool numerico(QString texto) {
    texto.remove(QLatin1Char('.')).remove(QLatin1Char(','));
    return !texto.isEmpty() && IsNumericText(texto);
}

} // namespace

TFormCadNewITNF::TFormCadNewITNF(QWidget* parent, const TChaveNF& nota, const TItemNF* alterar, const TCfopCst* repetir)
    : QDialog(parent), cfop_(CarregaTabela<TClaCFOP>(pastaTabelas())), cst_(CarregaTabela<TClaCST>(pastaTabelas())),
      nota_(nota) {
    if (repetir)
        repetir_ = *repetir;
    setObjectName(QStringLiteral("FormCadNewITNF"));
    setWindowTitle(QStringLiteral("Itens da Nota Fiscal"));
    auto* grid = new QGridLayout(this);
    auto edit = [this, grid](const char* nome, const QString& rotulo, const QString& dica, int tamanho) {
        return CriaEditRotulado(this, grid, nome, rotulo, dica, tamanho);
    };
    auto valor = [this, grid](const char* nome, const QString& rotulo, const QString& dica) {
        return CriaEditValor(this, grid, nome, rotulo, dica);
    };
    EditProduto = edit("EditProduto", QStringLiteral("Produto:"), QStringLiteral("Produto"), 14);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton1->setToolTip(QStringLiteral("Localiza Nota Fiscal"));
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(SpeedButton1, grid->rowCount() - 1, 2);
    EditDescricao = edit("EditDescricao", QStringLiteral("Descrição:"), QStringLiteral("Descrição do produto"), 75);
    editUnidade = edit("editUnidade", QStringLiteral("Unidade"), QStringLiteral("Unidade produto"), 5);
    EditCfop = edit("EditCfop", QStringLiteral("CFOP"), QStringLiteral("CFOP"), 6);
    EdDescCfop = new QLineEdit(this);
    EdDescCfop->setObjectName(QStringLiteral("EdDescCfop"));
    EdDescCfop->setToolTip(QStringLiteral("Descrição CFOP"));
    grid->addWidget(EdDescCfop, grid->rowCount() - 1, 2);
    EditCST = edit("EditCST", QStringLiteral("CST"), QStringLiteral("CST"), 3);
    for (QLineEdit* e : {EditDescricao, editUnidade, EdDescCfop})
        e->setEnabled(false);
    EditQuantidade = valor("EditQuantidade", QStringLiteral("Quantidade"), QStringLiteral("Quantidade"));
    EditValor = valor("EditValor", QStringLiteral("Vr. Produto"),
                      QStringLiteral("Valor Bruto do Produto (Valor Unitário \r\nmultiplicado pela quantidade)"));
    EditBcIcms = valor("EditBcIcms", QStringLiteral("Vr.Bc.Icms"), QStringLiteral("Valor Base Cálculo"));
    EditBcST = valor("EditBcST", QStringLiteral("Vr.Bc-ST"), QStringLiteral("Valor Base Cálculo ST"));
    EditAliqIcms = valor("EditAliqIcms", QStringLiteral("Aliq. Icms"), QStringLiteral("Aliquota ICMS"));
    EditVrIPI = valor("EditVrIPI", QStringLiteral("Vr. Ipi"), QStringLiteral("Valor IPI"));
    EditDesconto = valor("EditDesconto", QStringLiteral("Desconto"), QStringLiteral("Valor Desconto"));

    ButtonOK = CriaBotao(this, "ButtonOK", QStringLiteral("&OK"), QStringLiteral("Cadastrar"));
    ButtonCancela = CriaBotao(this, "ButtonCancela", QStringLiteral("&Cancelar"), QStringLiteral("Cancelar"));
    AdicionaLinhaBotoes(grid, {ButtonOK, ButtonCancela});

    checks_ = new TFieldChecks(this);
    checks_->setSkipButtons({ButtonCancela});
    checks_->addCheck(EditProduto, [this] { return EditProdutoExit(); });
    checks_->addCheck(EditCfop, [this] { return EditCfopExit(); });
    checks_->addCheck(EditCST, [this] { return EditCSTExit(); });
    checks_->addCheck(EditAliqIcms, [this] { return EditAliqIcmsExit(); });

    if (alterar) {
        alterando_ = true;
        item_ = *alterar;
        EditProduto->setText(item_.produto);
        EditDescricao->setText(item_.descricao);
        editUnidade->setText(item_.unidade);
        EditCfop->setText(item_.cfop);
        EdDescCfop->setText(cfop_.GetDescricao(item_.cfop.trimmed()));
        EditCST->setText(item_.cst);
        const struct {
            QLineEdit* edit;
            qint64 valor;
        } valores[] = {{EditQuantidade, item_.qtd}, {EditValor, item_.vlrProd},     {EditBcIcms, item_.bc},
                       {EditBcST, item_.bcst},      {EditAliqIcms, item_.aliqIcms}, {EditVrIPI, item_.vlrIpi},
                       {EditDesconto, item_.desc}};
        for (const auto& v : valores)
            v.edit->setText(FormatMoney(v.valor));
        EditProduto->setEnabled(false);
        SpeedButton1->setEnabled(false);
    }

    connect(SpeedButton1, &QToolButton::clicked, this, &TFormCadNewITNF::SpeedButton1Click);
    connect(ButtonOK, &QPushButton::clicked, this, &TFormCadNewITNF::ButtonOKClick);
    connect(ButtonCancela, &QPushButton::clicked, this, &QDialog::reject);
    AoMostrarPrimeiraVez(this, [this] { (alterando_ ? EditQuantidade : EditProduto)->setFocus(Qt::OtherFocusReason); });
    new TGuardaDigitacao(this);
}

bool TFormCadNewITNF::mostraProduto(const QString& codigo) {
    QString descricao, unidade, armazenado;
    bool achou = false;
    if (!Sucesso(NotaFiscal::Produto(DMZep().IBCConnection(), codigo, descricao, unidade, achou, &armazenado)) ||
        !achou)
        return false;
    EditProduto->setText(armazenado.isEmpty() ? codigo : armazenado);
    EditDescricao->setText(descricao);
    editUnidade->setText(unidade);
    return true;
}

void TFormCadNewITNF::repeteCfopCst() {
    if (!repetir_ || repetir_->Cfop.trimmed().isEmpty())
        return;
    EditCfop->setText(repetir_->Cfop.trimmed());
    EditCfopExit();
    EditCST->setText(repetir_->Cst.trimmed());
}

bool TFormCadNewITNF::EditProdutoExit() {
    const QString codigo = EditProduto->text().trimmed().toUpper();
    if (codigo.isEmpty()) {
        ShowMessageKind(DialogKind::Warning, QStringLiteral("Produto é obrigatório."));
        return false;
    }
    if (mostraProduto(codigo)) {
        repeteCfopCst();
        return true;
    }
    if (!ConfirmDefaultYes(QStringLiteral("Produto não existente. Deseja cadastrar?"))) {
        ShowMessageKind(DialogKind::Warning, QStringLiteral("Produto é obrigatório."));
        return false;
    }
    TFormCadNewPro cadastro(this, TFormCadNewPro::Modo::Proposto, codigo);
    const auto gravado = cadastro.Escolhe();
    if (!gravado || !mostraProduto(*gravado)) {
        ShowMessageKind(DialogKind::Warning, QStringLiteral("Produto é obrigatório."));
        return false;
    }
    repeteCfopCst();
    return true;
}

bool TFormCadNewITNF::EditCfopExit() {
    const QString cfop = EditCfop->text().trimmed();
    QString erro;
    if (cfop.isEmpty())
        erro = QStringLiteral("CFOP requerido.");
    else if (!numerico(cfop))
        erro = QStringLiteral("CFOP inválido: ") + cfop;
    else if (!cfop_.Data().Contains(cfop) && !cfop_.DataO().Contains(cfop))
        erro = QStringLiteral("CFOP requerido.");
    if (!erro.isEmpty()) {
        ShowMessageKind(DialogKind::Warning, erro);
        return false;
    }
    EdDescCfop->setText(cfop_.GetDescricao(cfop));
    return true;
}

bool TFormCadNewITNF::EditCSTExit() {
    const QString cst = EditCST->text().trimmed();
    if (cst.isEmpty()) {
        ShowMessageKind(DialogKind::Warning, QStringLiteral("CST requerido."));
        return false;
    }
    const QString erro =
        NotaFiscal::ConfereCst(cst, nota_.modelo, nota_.emissao, cst_.CheckCST(cst), cst_.CheckCson(cst));
    if (!erro.isEmpty()) {
        ShowMessageKind(DialogKind::Warning, erro);
        return false;
    }
    return true;
}

bool TFormCadNewITNF::EditAliqIcmsExit() {
    qint64 aliq = 0;
    if (!LeValorDigitado(EditAliqIcms->text(), aliq) || aliq > 9900) {
        ShowMessageKind(DialogKind::Error, QStringLiteral("Aliquota com valor inválido."));
        return false;
    }
    return true;
}

void TFormCadNewITNF::SpeedButton1Click() {
    if (alterando_)
        return;
    TFormManuProd lista(this, TFormManuProd::Modo::Selecao);
    const auto escolhido = lista.Escolhe();
    if (escolhido && mostraProduto(*escolhido)) {
        repeteCfopCst();
        EditCfop->setFocus(Qt::OtherFocusReason);
    }
}

void TFormCadNewITNF::ButtonOKClick() {
    if (!EditAliqIcmsExit()) {
        checks_->refocus(EditAliqIcms);
        return;
    }
    if (EditCfop->text().trimmed().isEmpty()) {
        ShowMessageKind(DialogKind::Warning, QStringLiteral("CFOP requerido."));
        checks_->refocus(EditCfop);
        return;
    }
    if (EditCST->text().trimmed().isEmpty()) {
        ShowMessageKind(DialogKind::Warning, QStringLiteral("CST requerido."));
        checks_->refocus(EditCST);
        return;
    }
    if (EditProduto->text().trimmed().isEmpty()) {
        ShowMessageKind(DialogKind::Warning, QStringLiteral("Produto é obrigatório."));
        checks_->refocus(EditProduto);
        return;
    }
    TItemNF it = item_;
    it.produto = EditProduto->text().trimmed();
    it.descricao = EditDescricao->text();
    it.unidade = editUnidade->text();
    it.cfop = EditCfop->text().trimmed();
    it.cst = EditCST->text().trimmed();
    const struct {
        QLineEdit* edit;
        qint64* valor;
    } valores[] = {{EditQuantidade, &it.qtd}, {EditValor, &it.vlrProd},     {EditBcIcms, &it.bc},
                   {EditBcST, &it.bcst},      {EditAliqIcms, &it.aliqIcms}, {EditVrIPI, &it.vlrIpi},
                   {EditDesconto, &it.desc}};
    for (const auto& v : valores)
        if (!LeValorDigitado(v.edit->text(), *v.valor)) {
            ShowMessageKind(DialogKind::Warning, QStringLiteral("Valor inválido"));
            checks_->refocus(v.edit);
            return;
        }
    item_ = it;
    accept();
}
