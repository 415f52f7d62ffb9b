#pragma once
// Participant list ("Localizar Participantes"): search by CNPJ/CPF, IE or name at every keystroke,
// pick a participant, and open the editor. View-only is read when the list is created from
// GlobalState().CsParticipante (the opener sets it for this one call; the list clears it). The
// chosen keys are emptied when the list is created and handed back in GlobalState().Participante
// (CNPJ, CPF, IE, UF) when the list closes with result OK.

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTableView;
class TClaMemTable;
class TGridProxy;
class TZepNavigator;

class TFormSelParticipante : public QDialog {
    Q_OBJECT
public:
    // Result of "&Cancelar"/"&Fechar": neither OK nor cancel.
    static constexpr int mrClose = 8;

    explicit TFormSelParticipante(QWidget* parent = nullptr);

    QGroupBox* RadioGroup1;
    QLineEdit* edLocalizar;
    QTableView* DBGrid1;
    TZepNavigator* DBNavigator1;
    QPushButton* BitBtnOK;
    QPushButton* ButtonIncluir;
    QPushButton* ButtonAlterar;
    QPushButton* ButtonCancelar;
    QStatusBar* StatusBar1;

    bool SoConsulta() const { return consulta_; }
    // The chosen search column: 0 "CNPJ/CPF", 1 "IE", 2 "Razão Social".
    int ItemIndex() const;
    void SetItemIndex(int index);
    TClaMemTable& Lista() { return *lista_; }
    // Source row of the grid's current row; -1 when the list is empty.
    int LinhaAtual() const;

    void FormActivate();
    void Selecionar();
    void BitBtnOKClick();
    void ButtonIncluirClick();
    void ButtonAlterarClick();
    void DBGrid1DblClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void copiaChave();
    void abreEditor(bool novo);

    TClaMemTable* lista_;
    TGridProxy* proxy_;
    QButtonGroup* itens_;
    bool consulta_;
    bool ativado_ = false;
};
