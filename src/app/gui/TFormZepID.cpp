/*
 * Builds the informant identification dialog, which either starts empty for a new informant or is
 * filled from the session's current informant. Each edit is created by addEdit, which stores it in
 * edits_ by field and registers a check that runs when the edit is left. That check records the
 * refused data in recusado_. ButtonOKClick compares the current data with recusado_ so that a
 * failure already reported is not reported again, then runs the save-time check and saves. The
 * field checks are turned off while FormCreate fills the edits, during the save, and when the
 * dialog closes.
 */
#include "app/gui/TFormZepID.h"

#include "common/GlobalState.h"
#include "common/ZepDialogs.h"
#include "common/gui/TFieldChecks.h"
#include "common/gui/TValidadorMaiusculas.h"
#include "common/gui/ZepControles.h"
#include "common/gui/ZepTeclado.h"
#include "db/TDMZep.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Dynamic property name. Value 1 marks every edit made by addEdit; value 2 marks an edit that
// FormCreate fills with "0" instead of leaving empty.
const char* kTag = "tag";
}

TFormZepID::TFormZepID(QWidget* parent, Modo modo) : QDialog(parent), alteracao_(modo == Modo::Alteracao) {
    setObjectName(QStringLiteral("FormZepID"));
    setWindowTitle(QStringLiteral("Identificação do Informante"));
    // No caption buttons: the screen is left through OK or Cancelar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    checks_ = new TFieldChecks(this);

    EditCGC = addEdit("EditCGC", QStringLiteral("CNPJ / CPF"), 14, true, TCampoID::CGC);
    EditUF = addEdit("EditUF", QStringLiteral("UF"), 2, true, TCampoID::UF);
    EditIE = addEdit("EditIE", QStringLiteral("Inscrição Estadual"), 14, true, TCampoID::IE);
    EditRazSocial = addEdit("EditRazSocial", QStringLiteral("Razão Social"), 60, true, TCampoID::RazSocial);
    EditLogradouro = addEdit("EditLogradouro", QStringLiteral("Logradouro"), 34, true, TCampoID::Logradouro);
    EditNumero = addEdit("EditNumero", QStringLiteral("Número"), 5, false, TCampoID::Numero);
    EditComplemento = addEdit("EditComplemento", QStringLiteral("Complemento"), 22, true, TCampoID::Complemento);
    EditBairro = addEdit("EditBairro", QStringLiteral("Bairro"), 15, true, TCampoID::Bairro);
    EditMunicipio = addEdit("EditMunicipio", QStringLiteral("Município"), 30, true, TCampoID::Municipio);
    EditCep = addEdit("EditCep", QStringLiteral("CEP"), 8, false, TCampoID::Cep);
    EditFax = addEdit("EditFax", QStringLiteral("FAX"), 10, true, TCampoID::Fax);
    EditFone = addEdit("EditFone", QStringLiteral("Fone"), 10, false, TCampoID::Fone);
    EditContato = addEdit("EditContato", QStringLiteral("Contato"), 28, true, TCampoID::Contato);
    // This overrides the 1 set by addEdit, so EditNumero is the only edit that starts as "0".
    EditNumero->setProperty(kTag, 2);
    // Documents and numbers drop the punctuation of what is typed or pasted.
    TValidadorDocumento::Aplica(EditCGC);
    TValidadorDocumento::Aplica(EditIE);
    for (QLineEdit* e : {EditCep, EditFone, EditFax})
        TValidadorDocumento::Aplica(e);

    // Laid out two fields per row, in tab order.
    const QList<QLineEdit*> ordem = edits_.values();
    int i = 0;
    for (TCampoID campo : edits_.keys()) {
        QLineEdit* edit = edits_.value(campo);
        auto* label = new QLabel(edit->property("caption").toString(), this);
        label->setBuddy(edit);
        // Each pair of fields takes two grid rows, labels above edits. For i = 3: row = 2, col =
        // 1, so the label goes at (2,1) and the edit at (3,1).
        const int row = (i / 2) * 2, col = (i % 2);
        grid->addWidget(label, row, col);
        grid->addWidget(edit, row + 1, col);
        ++i;
    }

    // The box is hidden but still loaded by FormCreate and read by Dados, so ContIPI keeps its
    // stored value through an edit.
    CheckBox1 = new QCheckBox(QStringLiteral("É contribuinte do IPI"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setVisible(false);
    layout->addWidget(CheckBox1);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    ButtonOK = CriaBotao(this, "ButtonOK", QStringLiteral("&OK"));
    ButtonCancelar = CriaBotao(this, "ButtonCancelar", QStringLiteral("&Cancelar"));
    botoes->addWidget(ButtonOK);
    botoes->addWidget(ButtonCancelar);
    layout->addLayout(botoes);

    QWidget* anterior = nullptr;
    for (QLineEdit* edit : ordem) {
        if (anterior)
            setTabOrder(anterior, edit);
        anterior = edit;
    }
    setTabOrder(anterior, ButtonOK);
    setTabOrder(ButtonOK, ButtonCancelar);

    checks_->setSkipButtons({ButtonCancelar});
    connect(ButtonOK, &QPushButton::clicked, this, &TFormZepID::ButtonOKClick);
    connect(ButtonCancelar, &QPushButton::clicked, this, &TFormZepID::ButtonCancelarClick);

    // Runs only after every edit and the check box exist, because it writes into all of them.
    FormCreate();
    new TGuardaDigitacao(this);
    // The size is fixed at the layout's preferred size, widened to at least 520 pixels.
    setFixedSize(sizeHint().expandedTo(QSize(520, 0)));
}

QLineEdit* TFormZepID::addEdit(const char* name, const QString& caption, int maxLength, bool upper, TCampoID campo) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(maxLength);
    AjustaLarguraEdit(edit);
    edit->setProperty(kTag, 1);
    edit->setProperty("caption", caption);
    if (upper)
        TValidadorMaiusculas::Aplica(edit);
    edits_.insert(campo, edit);
    // The failure mode matches the lambda. When CampoIDLimpaNaFalha holds, the edit is emptied and
    // refocused; otherwise it is only refocused.
    checks_->addCheck(
        edit,
        [this, campo] {
            const TDadosInformante d = Dados();
            // Every message found for this field is shown, one warning each. The check passes only
            // when there are none.
            const QStringList mensagens = ChecaSaidaCampoID(campo, d);
            for (const QString& m : mensagens)
                ShowMessageKind(DialogKind::Warning, m);
            if (mensagens.isEmpty()) {
                recusado_.reset();
                return true;
            }
            // A field whose failure discards its text is remembered as it will be left: empty.
            if (CampoIDLimpaNaFalha(campo))
                edits_.value(campo)->clear();
            // The snapshot is taken after any clearing, so it equals the data the user sees next.
            // A click on OK with unchanged data then gives jaAvisado.
            recusado_ = Dados();
            return false;
        },
        CampoIDLimpaNaFalha(campo) ? TFieldChecks::OnFailure::ClearAndRefocus : TFieldChecks::OnFailure::Refocus);
    return edit;
}

void TFormZepID::FormCreate() {
    // The checks are off while the edits are filled, and back on only after the key fields'
    // enabled state is set.
    checks_->setEnabled(false);
    for (QLineEdit* edit : edits_)
        edit->setText(edit->property(kTag).toInt() == 2 ? QStringLiteral("0") : QString());
    const auto& g = GlobalState();
    if (alteracao_) {
        TDadosInformante d;
        // If the read fails, the edits keep the defaults set above: empty, and "0" for EditNumero.
        if (Sucesso(LeInformante(DMZep().IBCConnection(), g.CNPJ, g.IE, g.UF, d))) {
            EditCGC->setText(d.CNPJ);
            EditUF->setText(d.UF);
            EditIE->setText(d.IE);
            EditRazSocial->setText(d.RazSocial);
            EditLogradouro->setText(d.Logradouro);
            EditNumero->setText(d.Numero);
            EditComplemento->setText(d.Complemento);
            EditBairro->setText(d.Bairro);
            EditMunicipio->setText(d.Municipio);
            EditCep->setText(d.Cep);
            EditFax->setText(d.Fax);
            EditFone->setText(d.Fone);
            EditContato->setText(d.Contato);
            CheckBox1->setChecked(d.ContIPI);
        }
    }
    // The key of an existing informant names its database file: it cannot change.
    for (QLineEdit* chave : {EditCGC, EditIE, EditUF})
        chave->setEnabled(!alteracao_);
    checks_->setEnabled(true);
}

// Edit text is copied as it stands, with no trimming; the core's checks decide what is valid.
TDadosInformante TFormZepID::Dados() const {
    TDadosInformante d;
    d.CNPJ = EditCGC->text();
    d.UF = EditUF->text();
    d.IE = EditIE->text();
    d.RazSocial = EditRazSocial->text();
    d.Logradouro = EditLogradouro->text();
    d.Numero = EditNumero->text();
    d.Complemento = EditComplemento->text();
    d.Bairro = EditBairro->text();
    d.Municipio = EditMunicipio->text();
    d.Cep = EditCep->text();
    d.Fax = EditFax->text();
    d.Fone = EditFone->text();
    d.Contato = EditContato->text();
    d.ContIPI = CheckBox1->isChecked();
    return d;
}

void TFormZepID::ButtonOKClick() {
    const TDadosInformante d = Dados();
    // Leaving a field has just refused these very data, said why and taken the focus back.
    const bool jaAvisado = recusado_ && *recusado_ == d;
    // The snapshot is used for one click only, so a second click with the same data reports the
    // failure again.
    recusado_.reset();
    if (const auto falha = ChecaGravacaoID(d)) {
        if (!jaAvisado) {
            ShowMessageKind(DialogKind::Warning, falha->mensagem);
            // The message and the refocus are skipped together when the leave check has already
            // done both for these data.
            checks_->refocus(edits_.value(falha->campo));
        }
        return;
    }
    // Nothing the save shows may set off the check of the field that had the focus.
    checks_->setEnabled(false);
    TDMZep& dm = DMZep();
    // The save gets both the connection and the informant list CDSINF, along with alteracao_,
    // which selects update or creation.
    const bool gravou = Sucesso(GravaInformante(dm.IBCConnection(), dm.CDSINF(), d, alteracao_));
    if (gravou)
        ShowInformation(kMensagemManualID);
    // On a failed save the checks come back on and the dialog stays open for correction; on
    // success they are turned off again before done(1).
    checks_->setEnabled(true);
    if (gravou) {
        checks_->setEnabled(false);
        done(1);
    }
}

void TFormZepID::ButtonCancelarClick() {
    // The checks are turned off before reject, as during the save, so leaving the focused edit
    // does not run its check on the way out.
    checks_->setEnabled(false);
    reject();
}
