/*
 * A dialog that registers a new participant or edits one whose keys it is given. Each of the five
 * boxes gets an exit check through TFieldChecks, and EditCGCExit picks the rule by box. For a new
 * participant's key, ConfereNovo asks the database whether the key is already stored and may
 * switch the dialog to editing that participant. recusado_, abertoAgora_ and the typing guard
 * carry state from those checks to ButtonOKClick. ButtonOKClick validates, asks the duplicate
 * question again for a new participant, saves through TClaParticipante::Grava and closes with
 * accept.
 */
#include "documents/gui/TFormZepParticipante.h"

#include "common/gui/TFieldChecks.h"
#include "common/gui/TValidadorMaiusculas.h"
#include "common/gui/ZepControles.h"
#include "common/gui/ZepForms.h"
#include "common/gui/ZepTeclado.h"
#include "db/TDMZep.h"
#include "documents/LocalizaParticipante.h"
#include "documents/TClaParticipante.h"
#include "documents/gui/ZepAvisoTela.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFormZepParticipante::TFormZepParticipante(QWidget* parent, const std::optional<TChaveParticipante>& alterar)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), alterar_(alterar) {
    setObjectName(QStringLiteral("FormZepParticipante"));
    setWindowTitle(QStringLiteral("Cadastro de Participantes"));

    auto* grid = new QGridLayout(this);
    auto edit = [this, grid](const char* nome, const QString& rotulo, const QString& dica, int tamanho) {
        return CriaEditRotulado(this, grid, nome, rotulo, dica, tamanho);
    };
    // The box named EditCGC holds the CPF (11 characters) and EditCnpjEmp holds the CNPJ (14).
    EditCGC = edit("EditCGC", QStringLiteral("CPF"), QStringLiteral("CPF do participante"), 11);
    EditCnpjEmp = edit("EditCnpjEmp", QStringLiteral("CNPJ"), QStringLiteral("CNPJ do participante"), 14);
    EditIE = edit("EditIE", QStringLiteral("IE"), QStringLiteral("Inscrição Estadual"), 14);
    EditUF = edit("EditUF", QStringLiteral("UF"), QStringLiteral("UF "), 2);
    EditRazSocial = edit("EditRazSocial", QStringLiteral("Razão Social"), QStringLiteral("Razão Social"), 100);
    EditRazSocial->setMinimumWidth(420);
    TValidadorDocumento::Aplica(EditCGC);
    TValidadorDocumento::Aplica(EditCnpjEmp);
    TValidadorDocumento::Aplica(EditIE);

    ButtonOK = CriaBotao(this, "ButtonOK", QStringLiteral("&OK"), QStringLiteral("Cadastrar Participante"));
    ButtonCancelar =
        CriaBotao(this, "ButtonCancelar", QStringLiteral("&Cancelar"), QStringLiteral("Cancelar participante"));
    AdicionaLinhaBotoes(grid, {ButtonOK, ButtonCancelar});
    setTabOrder(EditCGC, EditCnpjEmp);
    setTabOrder(EditCnpjEmp, EditIE);
    setTabOrder(EditIE, EditUF);
    setTabOrder(EditUF, EditRazSocial);
    setTabOrder(EditRazSocial, ButtonOK);
    setTabOrder(ButtonOK, ButtonCancelar);

    checks_ = new TFieldChecks(this);
    checks_->setEnterAsTab(true);
    for (QLineEdit* e : {EditCGC, EditCnpjEmp, EditIE, EditUF, EditRazSocial})
        checks_->addCheck(e, [this, e] {
            // A refusal stores the current values in recusado_ and a pass clears them.
            // ButtonOKClick compares its values against these, so the same refusal is not reported
            // twice.
            const bool ok = EditCGCExit(e);
            if (ok)
                recusado_.reset();
            else
                recusado_ = Dados();
            return ok;
        });
    checks_->setSkipButtons({ButtonCancelar});
    guarda_ = new TGuardaDigitacao(this);

    connect(ButtonOK, &QPushButton::clicked, this, &TFormZepParticipante::ButtonOKClick);
    connect(ButtonCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // FormActivate runs only on the first show, not each time the dialog is activated again.
    AoMostrarPrimeiraVez(this, [this] { FormActivate(); });
}

void TFormZepParticipante::FormActivate() {
    if (!alterar_) {
        // The typing guard is marked after the boxes are settled: empty here, or filled from the
        // stored row below. This way, what was loaded does not count as typed for Alterado.
        guarda_->Marca();
        EditCGC->setFocus(Qt::OtherFocusReason);
        return;
    }
    LocalizaParticipante(alterar_->CNPJ, alterar_->CPF, alterar_->IE, alterar_->UF);
    guarda_->Marca();
}

QLineEdit* TFormZepParticipante::campoDoAviso(const TAviso& aviso) const {
    using Campo = TClaParticipante::Campo;
    // Maps the field that a warning names to its box; a value outside the five cases falls back to
    // the CNPJ box.
    switch (TClaParticipante::CampoDoAviso(aviso)) {
    case Campo::CPF:
        return EditCGC;
    case Campo::CNPJ:
        return EditCnpjEmp;
    case Campo::IE:
        return EditIE;
    case Campo::UF:
        return EditUF;
    case Campo::Nome:
        return EditRazSocial;
    }
    return EditCnpjEmp;
}

bool TFormZepParticipante::ConfereNovo() {
    // Editing an existing participant needs no duplicate check.
    if (alterar_)
        return true;
    TResultado leitura;
    // A read error is reported through leitura and makes the check fail; a returned warning means
    // the keys are already stored.
    const std::optional<TAviso> existe = TClaParticipante::ConfereNovo(DMZep().IBCConnection(), Dados(), &leitura);
    if (!Sucesso(leitura))
        return false;
    if (!existe)
        return true;
    // MostraAviso gives the user's answer. A decline leaves the dialog in new mode and returns
    // false.
    if (!MostraAviso(*existe))
        return false;
    // The stored participant is opened for change in place of the new one.
    const TParticipanteEdicao d = Dados();
    // From here on the dialog edits the stored participant: alterar_ takes the typed keys, and the
    // boxes are refilled from the stored row.
    alterar_ = TChaveParticipante{d.CNPJ, d.CPF, d.IE, d.UF};
    LocalizaParticipante(d.CNPJ, d.CPF, d.IE, d.UF);
    guarda_->Marca();
    // Tells ButtonOKClick that the OK which may have led here must not save.
    abertoAgora_ = true;
    // The focus goes to the name, past the key boxes that were just checked.
    checks_->refocus(EditRazSocial);
    return true;
}

void TFormZepParticipante::LocalizaParticipante(const QString& CNPJ, const QString& CPF, const QString& IE,
                                                const QString& UF) {
    // Filling the boxes moves no focus through the checks: no message may appear here.
    checks_->setEnabled(false);
    TResultado leitura;
    if (const auto achado =
            LocalizaParticipanteDados(DMZep().IBCConnection(), CNPJ, CPF, IE, UF, NomeChave, &leitura)) {
        EditCGC->setText(achado->CPF);
        EditCnpjEmp->setText(achado->CNPJ);
        EditIE->setText(achado->IE);
        EditRazSocial->setText(achado->Nome);
        EditUF->setText(achado->UF);
    }
    Sucesso(leitura);
    EditRazSocial->setFocus(Qt::OtherFocusReason);
    // The checks are switched on here regardless of their earlier state. Callers that had them
    // off, such as ButtonOKClick, restore their own state afterwards.
    checks_->setEnabled(true);
}

bool TFormZepParticipante::EditCGCExit(QLineEdit* edit) {
    using Campo = TClaParticipante::Campo;
    // The CPF goes through its format check first and then, when it is not blank, the duplicate
    // check. A blank CPF passes once its format check does.
    if (edit == EditCGC)
        return Passa(TClaParticipante::ChecaCampo(Campo::CPF, edit->text())) &&
               (edit->text().trimmed().isEmpty() || ConfereNovo());
    // The CNPJ identifies a participant together with its IE: the pair is known once the IE is left.
    if (edit == EditIE && EditCGC->text().trimmed().isEmpty() && !EditCnpjEmp->text().trimmed().isEmpty())
        return ConfereNovo();
    // The IE reaches this point when the CPF is filled or the CNPJ is blank.
    if (edit == EditCnpjEmp)
        return Passa(TClaParticipante::ChecaCampo(Campo::CNPJ, edit->text()));
    if (edit == EditUF)
        return Passa(TClaParticipante::ChecaCampo(Campo::UF, edit->text()));
    // The name, and the IE outside the case above, pass without any check.
    return true;
}

TParticipanteEdicao TFormZepParticipante::Dados() const {
    // Fields are in TParticipanteEdicao's order: CPF, CNPJ, IE, UF, name. The same values are
    // compared against recusado_.
    return {EditCGC->text(), EditCnpjEmp->text(), EditIE->text(), EditUF->text(), EditRazSocial->text()};
}

void TFormZepParticipante::ButtonOKClick() {
    const TParticipanteEdicao dados = Dados();
    // Leaving a box has just refused these very values, said why and taken the focus back; the
    // save checks include that box's check, so they would only refuse them again.
    const bool jaAvisado = recusado_ && *recusado_ == dados;
    recusado_.reset();
    // Returns without a message, leaving the focus where the exit check put it.
    if (jaAvisado)
        return;
    if (abertoAgora_) {
        abertoAgora_ = false;
        // If nothing was typed since the stored participant was opened, this click only clears the
        // flag and does not save.
        if (!guarda_->Alterado())
            return; // the stored participant is on screen now, unchanged
    }
    // Each validation warning is shown in turn, and the focus goes to the box of the last one.
    if (const QList<TAviso> falhas = TClaParticipante::Valida(dados); !falhas.isEmpty()) {
        for (const TAviso& falha : falhas)
            MostraAviso(falha);
        checks_->refocus(campoDoAviso(falhas.last()));
        return;
    }
    if (!alterar_) {
        // A click on OK straight from a key: the same question as leaving it.
        const bool ativos = checks_->isEnabled();
        // The checks are off during ConfereNovo so its focus moves do not run the exit checks
        // again; their earlier state is restored afterwards.
        checks_->setEnabled(false);
        // Captured before ConfereNovo, which can set alterar_.
        const bool novo = !alterar_;
        const bool livre = ConfereNovo();
        checks_->setEnabled(ativos);
        if (!livre) {
            // The database is asked again, without error reporting, only to choose where the focus
            // goes: the box the warning names, otherwise the CPF box.
            const std::optional<TAviso> existe = TClaParticipante::ConfereNovo(DMZep().IBCConnection(), dados);
            checks_->refocus(existe ? campoDoAviso(*existe) : EditCGC);
            return;
        }
        // New before ConfereNovo but editing now means the stored participant was opened, so
        // nothing is saved on this click.
        if (novo && alterar_) {
            abertoAgora_ = false;
            return; // the stored participant is on screen now, for the user to change
        }
    }
    // The last argument is true when saving as a new participant. On failure the dialog stays open
    // with the values.
    if (!Sucesso(TClaParticipante::Grava(DMZep().IBCConnection(), dados, IdParticipante, !alterar_)))
        return;
    ShowMessageKind(DialogKind::Information, QStringLiteral("Dados salvos com sucesso"));
    // The checks are switched off before the boxes are cleared, so clearing them raises no
    // messages.
    checks_->setEnabled(false);
    for (QLineEdit* e : {EditCGC, EditCnpjEmp, EditIE, EditUF, EditRazSocial})
        e->clear();
    IdParticipante = 0;
    accept();
}
