#pragma once
// "Selecionar Contribuinte": the informants found in the data folder, filtered by the beginning
// of the name or of the CNPJ, ordered by a title click; OK makes the chosen one current.

#include "common/gui/TFormListaBase.h"

class QAbstractButton;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QSortFilterProxyModel;

class TFormSelCNPJ : public TFormListaBase {
    Q_OBJECT
public:
    // lista: the informant list of the data module (CDSINF), which outlives the screen.
    explicit TFormSelCNPJ(TClaMemTable& lista, QWidget* parent = nullptr);

    QGroupBox* RadioGroupTipoLoc;
    QRadioButton* RadioRazSocial;
    QRadioButton* RadioCNPJ;
    QLineEdit* EditText;
    // The grid (object name "DBGrid") and the navigator's buttons under this screen's names.
    QTableView* const DBGrid;
    QAbstractButton *ButtonPrimeiro, *ButtonAnterior, *ButtonProximo, *ButtonUltimo;
    QPushButton* ButtonOK;
    QPushButton* ButtonCancelar;

    // Row of the list (CDSINF) under the grid's current row; -1 when nothing is shown.
    int LinhaSelecionada() const { return LinhaAtual(); }

public Q_SLOTS:
    void EditTextChange();
    void ButtonOKClick();
    void ButtonCancelarClick();
    void DBGridDblClick();

protected:
    void FormActivate() override;
    void GradeDuploClique() override { DBGridDblClick(); }
};
