#include "documents/gui/TFormCadNewPro.h"

#include "common/gui/TFieldChecks.h"
#include "common/gui/TValidadorMaiusculas.h"
#include "common/gui/ZepControles.h"
#include "common/gui/ZepForms.h"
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
    EditDescricao = edit("EditDescricao", QStringLiteral("Descriçao:"), QStringLiteral("Descrição do produto"), 53);
    EditUnidade = edit("EditUnidade", QStringLiteral("Unidade:"), QStringLiteral("Unidade referente ao produto"), 6);
    EditNCM = edit("EditNCM", QStringLiteral("NCM"), QStringLiteral("Código NCM"), 8);
    EditDescricao->setMinimumWidth(360);

    ButtonOK = CriaBotao(this, "ButtonOK", QStringLiteral("&OK"), QStringLiteral("Salvar produto"));
    ButtonCancela = CriaBotao(this, "ButtonCancela", QStringLiteral("&Cancelar"), QStringLiteral("Encerra janela"));
    AdicionaLinhaBotoes(grid, {ButtonOK, ButtonCancela});

    checks_ = new TFieldChecks(this);
    checks_->setEnterAsTab(true);

    connect(ButtonOK, &QPushButton::clicked, this, &TFormCadNewPro::ButtonOKClick);
    connect(ButtonCancela, &QPushButton::clicked, this, &QDialog::reject);
    AoMostrarPrimeiraVez(this, [this] { FormActivate(); });
}

void TFormCadNewPro::FormActivate() {
    for (QLineEdit* e : {EditProduto, EditDescricao, EditUnidade, EditNCM})
        e->clear();
    QWidget* foco = EditProduto;
    if (modo_ == Modo::Proposto) {
        EditProduto->setText(produto_.toUpper());
        foco = EditDescricao;
    }
    if (modo_ == Modo::Edicao) {
        TResultado leitura;
        if (const auto produto = TClaProduto::Busca(DMZep().IBCConnection(), produto_, &leitura)) {
            EditProduto->setText(produto->Produto);
            EditDescricao->setText(produto->Descricao);
            EditUnidade->setText(produto->Unidade);
            EditNCM->setText(produto->Ncm);
        }
        Sucesso(leitura);
        EditProduto->setEnabled(false);
        foco = EditDescricao;
    }
    foco->setFocus(Qt::OtherFocusReason);
}

void TFormCadNewPro::ButtonOKClick() {
    const TProduto produto{EditProduto->text(), EditDescricao->text(), EditUnidade->text(), EditNCM->text()};
    if (const std::optional<TAviso> falha = TClaProduto::Valida(produto)) {
        MostraAviso(*falha);
        const QHash<QString, QLineEdit*> campos = {{QStringLiteral("PRODUTO"), EditProduto},
                                                   {QStringLiteral("DESCRICAO"), EditDescricao},
                                                   {QStringLiteral("UNIDADE"), EditUnidade}};
        checks_->refocus(campos.value(falha->campo, EditProduto));
        return;
    }
    if (!Sucesso(TClaProduto::Grava(DMZep().IBCConnection(), produto)))
        return;
    gravado_ = produto.Produto.trimmed();
    accept();
}

std::optional<QString> TFormCadNewPro::Escolhe() {
    if (ShowFormModalResult(*this) != QDialog::Accepted)
        return std::nullopt;
    return gravado_;
}
