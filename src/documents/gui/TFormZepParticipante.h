#pragma once
// Participant editor ("Cadastro de Participantes"). New or edit mode is read when the editor is
// created from GlobalState().Participante.Insere; in edit mode the keys of the participant are
// GlobalState().Participante (CNPJ, CPF, IE, UF), plus NomeChave for a foreign participant kept
// by its name. Saving finds or registers the participant by the edited keys and stores the
// edited values on that row.

#include "documents/TClaParticipante.h"

#include <QDialog>
#include <optional>

class QLineEdit;
class QPushButton;
class TFieldChecks;

class TFormZepParticipante : public QDialog {
    Q_OBJECT
public:
    explicit TFormZepParticipante(QWidget* parent = nullptr);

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

    bool Novo() const { return novo_; }
    TFieldChecks* Checks() const { return checks_; }

    void FormActivate();
    // The editor's form of LocalizaParticipante: fills the boxes from the row found or registered.
    void LocalizaParticipante(const QString& CNPJ, const QString& CPF, const QString& IE, const QString& UF);
    // Check on leaving one of the five boxes, chosen by the box; false when it failed (message shown).
    bool EditCGCExit(QLineEdit* edit);
    void ButtonOKClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    TParticipanteEdicao Dados() const;

    TFieldChecks* checks_;
    // The boxes as they stood when leaving one was last refused: a mouse click on OK runs that
    // check first (the button takes the focus) and must not repeat its message.
    std::optional<TParticipanteEdicao> recusado_;
    bool novo_;
    bool ativado_ = false;
};
