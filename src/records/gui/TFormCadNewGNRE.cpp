/*
 * Builds the GNRE entry dialog as a grid of labelled edits, one for each field of a TGnre, plus a
 * combo of UFs and a row with OK and Cancelar. ButtonOKClick reads every control into a TGnre and
 * passes it to TClaGnre::Valida. Each warning that comes back is shown, and focus returns to the
 * control of the last one. Only when no field is named is the record written through
 * TClaGnre::Grava, under the CNPJ and UF held in GlobalState, and the dialog accepted. Cancelar
 * rejects without writing anything.
 */
#include "records/gui/TFormCadNewGNRE.h"

#include "common/GlobalState.h"
#include "common/ZepUtil.h"
#include "common/gui/TFieldChecks.h"
#include "common/gui/ZepControles.h"
#include "common/gui/ZepForms.h"
#include "common/gui/ZepTeclado.h"
#include "db/TDMZep.h"
#include "documents/gui/ZepAvisoTela.h"
#include "records/TClaCTRC.h"
#include "records/TClaGnre.h"
#include "records/gui/ZepCamposRegistros.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFormCadNewGNRE::TFormCadNewGNRE(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormCadNewGNRE"));
    setWindowTitle(QStringLiteral("Inclusão de GNRE"));

    auto* grid = new QGridLayout(this);
    EditIE = CriaEditRotulado(this, grid, "EditIE", QStringLiteral("Inscrição Estadual"),
                              QStringLiteral("Inscrição Estadual do contribuinte substituto tributário, na unidade "
                                             "da Federação destinatária"),
                              14);
    TValidadorDocumento::Aplica(EditIE);
    cbUFFavo = new QComboBox(this);
    cbUFFavo->setObjectName(QStringLiteral("cbUFFavo"));
    cbUFFavo->setToolTip(QStringLiteral("Sigla da Unidade da Federação de Destino (favorecida)"));
    // The empty first item means no UF is chosen at first, so currentText() stays empty until the
    // user picks one, and Valida judges that empty text.
    cbUFFavo->addItem(QString());
    cbUFFavo->addItems(UFList());
    auto* rotuloUF = new QLabel(QStringLiteral("UF Favorecido"), this);
    rotuloUF->setBuddy(cbUFFavo);
    // rowCount() is read before anything is added, so it names the next free row: the label and
    // the combo share that one new row, in columns 0 and 1, below the IE edit.
    const int linhaUF = grid->rowCount();
    grid->addWidget(rotuloUF, linhaUF, 0);
    grid->addWidget(cbUFFavo, linhaUF, 1, Qt::AlignLeft);
    DataGnre = CriaEditData(this, grid, "DataGnre", QStringLiteral("Data GNRE"),
                            QStringLiteral("Data do pagamento do documento de arrecadação"));
    editBancoGnre = CriaEditRotulado(this, grid, "editBancoGnre", QStringLiteral("Banco GNRE"),
                                     QStringLiteral("Código do Banco onde foi efetuado o recolhimento"), 3);
    editAgencia = CriaEditRotulado(this, grid, "editAgencia", QStringLiteral("Agência GNRE"),
                                   QStringLiteral("Agência onde foi efetuado o recolhimento"), 4);
    editNumeroGnre =
        CriaEditRotulado(this, grid, "editNumeroGnre", QStringLiteral("Número GNRE"),
                         QStringLiteral("Número de autenticação bancária do documento de arrecadação"), 20);
    ceValorGNRE = CriaEditValor(this, grid, "ceValorGNRE", QStringLiteral("Valor GNRE"),
                                QStringLiteral("Valor recolhido referente a GNRE"));
    MaskEditMesAno =
        CriaEditRotulado(this, grid, "MaskEditMesAno", QStringLiteral("Mês/Ano Referência"),
                         QStringLiteral("Mês e ano referente à ocorrência do fato gerador(mm/aaaa)"), 7, false);
    // The mask allows two digits, a slash and four digits, and shows a space for each position not
    // yet typed.
    MaskEditMesAno->setInputMask(QStringLiteral("99/9999; "));
    editNumeroConvenio =
        CriaEditRotulado(this, grid, "editNumeroConvenio", QStringLiteral("Número Convênio"),
                         QStringLiteral("Número do convênio - Preencher com o conteúdo do campo 15 da GNRE"), 30);
    DataVencimento = CriaEditData(this, grid, "DataVencimento", QStringLiteral("Data Vencimento"),
                                  QStringLiteral("Data de vencimento do ICMS devido por substituição tributária"));

    ButtonOK = CriaBotao(this, "ButtonOK", QStringLiteral("&OK"), QStringLiteral("Salvar GNRE"));
    ButtonCancela = CriaBotao(this, "ButtonCancela", QStringLiteral("&Cancelar"), QStringLiteral("Encerra janela"));
    AdicionaLinhaBotoes(grid, {ButtonOK, ButtonCancela});

    checks_ = new TFieldChecks(this);
    checks_->setEnterAsTab(true);
    connect(ButtonOK, &QPushButton::clicked, this, &TFormCadNewGNRE::ButtonOKClick);
    connect(ButtonCancela, &QPushButton::clicked, this, &QDialog::reject);
    // The guard is parented to the dialog and is destroyed with it, so no pointer to it needs to
    // be kept.
    new TGuardaDigitacao(this);
    // Focus is set when the dialog is first shown, because the controls are built before it is
    // visible.
    AoMostrarPrimeiraVez(this, [this] { EditIE->setFocus(Qt::OtherFocusReason); });
}

void TFormCadNewGNRE::ButtonOKClick() {
    TGnre g;
    g.IE = EditIE->text();
    g.UFFavo = cbUFFavo->currentText();
    g.DtGnre = LeData(DataGnre);
    g.DtVenc = LeData(DataVencimento);
    g.Banco = editBancoGnre->text();
    g.Agencia = editAgencia->text();
    g.Numero = editNumeroGnre->text();
    // The month and year are read from displayText() through Digitos, not from the raw text with
    // the slash.
    g.MesAno = Digitos(MaskEditMesAno->displayText());
    g.Conven = editNumeroConvenio->text();
    // Text that does not convert leaves Valor at 0, so a non-numeric entry reaches Valida as a
    // zero value rather than as a failed parse.
    if (!TextoParaCentavos(ceValorGNRE->text(), g.Valor))
        g.Valor = 0;
    using C = TClaGnre::Campo;
    QWidget* campo = nullptr;
    const QList<TAviso> falhas = TClaGnre::Valida(g);
    for (const TAviso& falha : falhas)
        MostraAviso(falha);
    // Every warning is shown, but the cursor goes only to the field of the last one. For example,
    // warnings for Banco and then Valor both appear, and focus lands on ceValorGNRE. An empty list
    // maps to Nenhum.
    switch (falhas.isEmpty() ? C::Nenhum : TClaGnre::CampoDoAviso(falhas.last())) {
    // No field to return to: campo stays null and the save below runs.
    case C::Nenhum:
        break;
    case C::DataGnre:
        campo = DataGnre;
        break;
    case C::DataVencimento:
        campo = DataVencimento;
        break;
    case C::UFFavo:
        campo = cbUFFavo;
        break;
    case C::Banco:
        campo = editBancoGnre;
        break;
    case C::Agencia:
        campo = editAgencia;
        break;
    case C::Numero:
        campo = editNumeroGnre;
        break;
    case C::MesAno:
        campo = MaskEditMesAno;
        break;
    case C::Convenio:
        campo = editNumeroConvenio;
        break;
    case C::Valor:
        campo = ceValorGNRE;
        break;
    case C::IE:
        campo = EditIE;
        break;
    }
    // When a field is named, nothing is written and the dialog stays open with the cursor back on
    // that field.
    if (campo) {
        checks_->refocus(campo);
        return;
    }
    // When Sucesso reports a failed write, the dialog stays open with the typed values, so the
    // user can correct them or cancel.
    if (!Sucesso(TClaGnre::Grava(DMZep().IBCConnection(), g, GlobalState().CNPJ, GlobalState().UF)))
        return;
    // The dialog closes with OK only after a successful write.
    accept();
}
