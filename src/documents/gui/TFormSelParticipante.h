#pragma once
// Participant list ("Localizar Participantes"): search by CNPJ/CPF, IE or name at every keystroke,
// pick a participant, and open the editor. View-only is a mode given to the constructor. The
// keys of the participant picked (CNPJ, CPF, IE, UF) are handed back by Escolhe() when the list
// closes with result OK.

#include "common/gui/TFormListaBase.h"
#include "documents/gui/TFormZepParticipante.h"

#include <optional>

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

    enum class Modo { Escolha, Consulta };

    explicit TFormSelParticipante(QWidget* parent = nullptr, Modo modo = Modo::Escolha);

    // Shows the list modally; the keys of the participant picked, or nothing when none was.
    std::optional<TChaveParticipante> Escolhe();
    // The keys of the last participant picked or opened in the editor; empty before any.
    const TChaveParticipante& Escolhido() const { return escolhido_; }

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
    TChaveParticipante escolhido_;
};
