/*
 * Lists participants and lets the user search them, pick one or open the editor. Each keystroke in
 * edLocalizar and each activation call Selecionar, which reloads the list from the database and
 * uses the checked radio as the search kind. OK, a double click and Alterar each copy the current
 * row's CNPJ, CPF, IE and UF into escolhido_. OK then closes with mrOk, which Escolhe turns into
 * the returned keys. View-only mode hides the pick and edit buttons. EscolheParaCampos wraps a
 * whole pick for the boxes of another screen.
 */
#include "documents/gui/TFormSelParticipante.h"

#include "common/ZepUtil.h"
#include "common/gui/TFieldChecks.h"
#include "common/gui/TGridProxy.h"
#include "common/gui/TValidadorMaiusculas.h"
#include "common/gui/ZepControles.h"
#include "common/gui/ZepForms.h"
#include "db/TClaMemTable.h"
#include "db/TDMZep.h"
#include "documents/TClaParticipante.h"
#include "documents/gui/TFormZepParticipante.h"
#include "documents/gui/ZepAvisoTela.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace {
// Source-model column indexes; cORIGEM is hidden and gets no title.
enum Coluna { cCNPJ = 0, cIE = 1, cCPF = 2, cUF = 3, cNOME = 4, cORIGEM = 5 };
}

TFormSelParticipante::TFormSelParticipante(QWidget* parent, Modo modo)
    : TFormListaBase(TClaParticipante::CriaLista(), Posse::DaTela, parent), consulta_(modo == Modo::Consulta) {
    setObjectName(QStringLiteral("FormSelParticipante"));
    setWindowTitle(QStringLiteral("Localizar Participantes"));
    resize(760, 460);

    RadioGroup1 = new QGroupBox(QStringLiteral("Localizar por:"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    auto* radios = new QGridLayout(RadioGroup1);
    itens_ = new QButtonGroup(this);
    const QString itens[] = {QStringLiteral("CNPJ/C&PF"), QStringLiteral("&IE"), QStringLiteral("&Razão Social")};
    // Button ids 0 to 2 are cast directly to TClaParticipante::Busca in Selecionar, so their order
    // has to match that enum's values.
    for (int i = 0; i < 3; ++i) {
        auto* radio = new QRadioButton(itens[i], RadioGroup1);
        radio->setObjectName(QStringLiteral("RadioGroup1Item%1").arg(i));
        itens_->addButton(radio, i);
        radios->addWidget(radio, 0, i); // four columns: the fourth stays empty
    }
    // Stretching the empty fourth column keeps the three radios packed to the left.
    radios->setColumnStretch(3, 1);
    // The search starts by CNPJ/CPF.
    itens_->button(0)->setChecked(true);

    edLocalizar = new QLineEdit(this);
    edLocalizar->setObjectName(QStringLiteral("edLocalizar"));
    edLocalizar->setToolTip(QStringLiteral("Localizar empresa"));
    // At most 14 characters, the same length as the editor's CNPJ box.
    edLocalizar->setMaxLength(14);
    AjustaLarguraEdit(edLocalizar);
    TValidadorMaiusculas::Aplica(edLocalizar);

    Proxy()->setTitulo(cCNPJ, QStringLiteral("CNPJ"));
    Proxy()->setTitulo(cIE, QStringLiteral("Inscrição Estadual"));
    Proxy()->setTitulo(cCPF, QStringLiteral("CPF"));
    Proxy()->setTitulo(cUF, QStringLiteral("UF"));
    Proxy()->setTitulo(cNOME, QStringLiteral("Razão Social"));
    Proxy()->setFormato(cCNPJ, [](const QString& cnpj) { return MaskCNPJ(cnpj, QLatin1Char('_')); });
    Proxy()->setFormato(cCPF, [](const QString& cpf) { return MaskCPF(cpf, QLatin1Char('_')); });

    DBGrid1->setToolTip(QStringLiteral("Participantes selecionados"));
    DBGrid1->setColumnHidden(cORIGEM, true);
    DBGrid1->setColumnWidth(cCNPJ, 130);
    DBGrid1->setColumnWidth(cIE, 120);
    DBGrid1->setColumnWidth(cCPF, 110);
    DBGrid1->setColumnWidth(cUF, 40);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);

    auto botao = [this](const char* nome, const QString& texto, const QString& dica) {
        return CriaBotao(this, nome, texto, dica);
    };
    BitBtnOK = botao("BitBtnOK", QStringLiteral("&OK"), QStringLiteral("OK"));
    ButtonIncluir = botao("ButtonIncluir", QStringLiteral("&Novo"), QStringLiteral("Nova empresa"));
    ButtonAlterar = botao("ButtonAlterar", QStringLiteral("&Alterar"), QStringLiteral("Alterar participante"));
    ButtonCancelar = botao("ButtonCancelar", QStringLiteral("&Cancelar"), QStringLiteral("Cancelar"));
    // View-only mode hides every button that picks or edits, so the only button left is the
    // relabelled close button.
    if (consulta_) {
        BitBtnOK->setVisible(false);
        ButtonIncluir->setVisible(false);
        ButtonAlterar->setVisible(false);
        ButtonCancelar->setText(QStringLiteral("&Fechar"));
    }

    auto* topo = new QHBoxLayout;
    topo->addWidget(RadioGroup1, 1);
    topo->addWidget(edLocalizar, 0, Qt::AlignBottom);
    topo->addStretch(1);
    AdicionaTopo(topo);
    AdicionaBotoes({BitBtnOK, ButtonIncluir, ButtonAlterar, ButtonCancelar});

    // Each text change runs a database query. Checking a different radio alone does not reload the
    // list, because no signal of itens_ is connected.
    connect(edLocalizar, &QLineEdit::textChanged, this, &TFormSelParticipante::Selecionar);
    connect(BitBtnOK, &QPushButton::clicked, this, &TFormSelParticipante::BitBtnOKClick);
    connect(ButtonIncluir, &QPushButton::clicked, this, &TFormSelParticipante::ButtonIncluirClick);
    connect(ButtonAlterar, &QPushButton::clicked, this, &TFormSelParticipante::ButtonAlterarClick);
    // mrClose is not mrOk, so Escolhe returns nothing after it.
    connect(ButtonCancelar, &QPushButton::clicked, this, [this] { done(mrClose); });
}

int TFormSelParticipante::ItemIndex() const {
    return itens_->checkedId();
}

void TFormSelParticipante::SetItemIndex(int index) {
    if (QAbstractButton* b = itens_->button(index))
        b->setChecked(true);
}

void TFormSelParticipante::FormActivate() {
    Selecionar();
}

void TFormSelParticipante::Selecionar() {
    // checkedId gives -1 when no radio is checked; qMax turns that into 0, the CNPJ/CPF search.
    const int item = qMax(0, ItemIndex());
    Sucesso(TClaParticipante::Seleciona(DMZep().IBCConnection(), static_cast<TClaParticipante::Busca>(item),
                                        edLocalizar->text(), Lista()));
    // ListaRecarregada runs even when the query failed.
    ListaRecarregada();
}

// Copies the current row's keys into escolhido_, overwriting any earlier pick. Callers check
// LinhaAtual() first. The name is not copied here.
void TFormSelParticipante::copiaChave() {
    TChaveParticipante& chave = escolhido_;
    chave.CNPJ = TextoAtual(QStringLiteral("CNPJ"));
    chave.CPF = TextoAtual(QStringLiteral("CPF"));
    chave.IE = TextoAtual(QStringLiteral("IE"));
    chave.UF = TextoAtual(QStringLiteral("UF"));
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
    // A new participant opens with no keys. A change opens with the keys that ButtonAlterarClick
    // has just copied into escolhido_.
    TFormZepParticipante editor(this, novo ? std::nullopt : std::optional(escolhido_));
    // The row's name goes to NomeChave, which the editor needs to find a foreign participant
    // without CPF or CNPJ.
    if (!novo && LinhaAtual() >= 0)
        editor.NomeChave = TextoAtual(QStringLiteral("NOME"));
    // Whatever the editor's result, the list is queried again afterwards, so added or changed
    // participants appear.
    ShowFormModalResult(editor);
    Selecionar();
}

void TFormSelParticipante::ButtonIncluirClick() {
    abreEditor(true);
}

void TFormSelParticipante::ButtonAlterarClick() {
    if (LinhaAtual() < 0)
        return;
    // The keys are copied before the editor opens, so escolhido_ holds the edited participant even
    // if the list is later closed without OK.
    copiaChave();
    abreEditor(false);
}

std::optional<TChaveParticipante> TFormSelParticipante::Escolhe() {
    // Any result other than mrOk yields nothing, including mrClose.
    if (ShowFormModalResult(*this) != mrOk)
        return std::nullopt;
    return escolhido_;
}

bool TFormSelParticipante::EscolheParaCampos(QWidget* parent, TFieldChecks* checks, QLineEdit* cnpjCpf, QLineEdit* ie,
                                             QLineEdit* uf, QWidget* proximo) {
    // Built in the default picking mode, so the OK button is visible.
    TFormSelParticipante busca(parent);
    const auto escolhido = busca.Escolhe();
    if (!escolhido)
        return false;
    const TChaveParticipante& p = *escolhido;
    // The boxes' exit checks are switched off while they are filled and the focus moves, then
    // restored to their earlier state.
    const bool ativos = checks->isEnabled();
    checks->setEnabled(false);
    // Uses the CNPJ when it has non-blank text, otherwise the CPF. For example, CNPJ "   " with
    // CPF "123" puts "123" in the box.
    cnpjCpf->setText(p.CNPJ.trimmed().isEmpty() ? p.CPF.trimmed() : p.CNPJ.trimmed());
    ie->setText(p.IE.trimmed());
    uf->setText(p.UF.trimmed());
    proximo->setFocus(Qt::OtherFocusReason);
    checks->setEnabled(ativos);
    return true;
}
