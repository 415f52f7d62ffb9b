#pragma once
// Participant list ("Localizar Participantes"): search by CNPJ/CPF, IE or name at every keystroke,
// pick a participant, and open the editor. View-only is read when the list is created from
// GlobalState().CsParticipante (the opener sets it for this one call; the list clears it). The
// chosen keys are emptied when the list is created and handed back in GlobalState().Participante
// (CNPJ, CPF, IE, UF) when the list closes with result OK.

#include "common/gui/TFormListaBase.h"

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPushButton;
class TFieldChecks;

class TFormSelParticipante : public TFormListaBase {
    Q_OBJECT
public:
    // Result of "&Cancelar"/"&Fechar": neither OK nor cancel.
    static constexpr int mrClose = 8;

    explicit TFormSelParticipante(QWidget* parent = nullptr);

    // Opens the list for picking; on OK the chosen CNPJ (or CPF when there is no CNPJ), IE and UF
    // go into the screen's boxes, without running their exit checks, and the focus moves to
    // `proximo`. False when nothing was chosen.
    static bool EscolheParaCampos(QWidget* parent, TFieldChecks* checks, QLineEdit* cnpjCpf, QLineEdit* ie,
                                  QLineEdit* uf, QWidget* proximo);

    QGroupBox* RadioGroup1;
    QLineEdit* edLocalizar;
    QPushButton* BitBtnOK;
    QPushButton* ButtonIncluir;
    QPushButton* ButtonAlterar;
    QPushButton* ButtonCancelar;

    bool SoConsulta() const { return consulta_; }
    // The chosen search column: 0 "CNPJ/CPF", 1 "IE", 2 "Razão Social".
    int ItemIndex() const;
    void SetItemIndex(int index);

    void FormActivate() override;
    void Selecionar();
    void BitBtnOKClick();
    void ButtonIncluirClick();
    void ButtonAlterarClick();
    void DBGrid1DblClick();

protected:
    void GradeDuploClique() override { DBGrid1DblClick(); }

private:
    void copiaChave();
    void abreEditor(bool novo);

    QButtonGroup* itens_;
    bool consulta_;
};
