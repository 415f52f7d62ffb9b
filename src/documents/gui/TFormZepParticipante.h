#pragma once
// Participant editor ("Cadastro de Participantes"). Created without keys it registers a new
// participant; given the keys of one (CNPJ, CPF, IE, UF, plus NomeChave for a foreign participant
// kept by its name) it edits that one. Saving finds or registers the participant by the edited
// keys and stores the edited values on that row. A new participant whose CPF (or CNPJ and IE) is
// already stored is never saved over that one: leaving the key (and OK) says "Participante já
// cadastrado" and offers to open it for change ("Não" goes back to the field). Esc asks before
// dropping what was typed.

#include "documents/TClaParticipante.h"

#include <QDialog>
#include <optional>

class QLineEdit;
class QPushButton;
class TFieldChecks;
class TGuardaDigitacao;

// The keys of a participant, as the list hands them back and the editor finds the row by them.
struct TChaveParticipante {
    QString CNPJ, CPF, IE, UF;
};

class TFormZepParticipante : public QDialog {
    Q_OBJECT
public:
    // Without `alterar` the editor registers a new participant.
    explicit TFormZepParticipante(QWidget* parent = nullptr,
                                  const std::optional<TChaveParticipante>& alterar = std::nullopt);

    QLineEdit* EditCGC;
    QLineEdit* EditCnpjEmp;
    QLineEdit* EditIE;
    QLineEdit* EditUF;
    QLineEdit* EditRazSocial;
    QPushButton* ButtonOK;
    QPushButton* ButtonCancelar;

    // Identifier of the participant being saved; 0 when created and after each save.
    int IdParticipante = 0;
    // Name of the participant to edit, needed only when it is foreign and has no CPF or CNPJ.
    QString NomeChave;

    bool Novo() const { return !alterar_; }
    TFieldChecks* Checks() const { return checks_; }

    void FormActivate();
    // The editor's form of LocalizaParticipante: fills the boxes from the row found or registered.
    void LocalizaParticipante(const QString& CNPJ, const QString& CPF, const QString& IE, const QString& UF);
    // Check on leaving one of the five boxes, chosen by the box; false when it failed (message shown).
    bool EditCGCExit(QLineEdit* edit);
    void ButtonOKClick();

private:
    TParticipanteEdicao Dados() const;
    // For a new participant: true when its keys are free or the stored one was opened in its place;
    // false when they are stored and the user declined.
    bool ConfereNovo();
    // The box of the field a warning names.
    QLineEdit* campoDoAviso(const TAviso& aviso) const;

    TGuardaDigitacao* guarda_;
    // The stored participant was just opened in place of a new one: the OK that did it does not save.
    bool abertoAgora_ = false;
    TFieldChecks* checks_;
    // The boxes as they stood when leaving one was last refused: a mouse click on OK runs that
    // check first (the button takes the focus) and must not repeat its message.
    std::optional<TParticipanteEdicao> recusado_;
    std::optional<TChaveParticipante> alterar_;
};
