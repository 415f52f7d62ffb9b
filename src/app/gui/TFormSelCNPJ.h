#pragma once
// "Selecionar Contribuinte": the informants found in the data folder, filtered by the beginning
// of the name or of the CNPJ, ordered by a title click; OK makes the chosen one current.

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSortFilterProxyModel;
class QTableView;
class TClaMemTable;

class TFormSelCNPJ : public QDialog {
    Q_OBJECT
public:
    // lista: the informant list of the data module (CDSINF).
    explicit TFormSelCNPJ(TClaMemTable& lista, QWidget* parent = nullptr);

    QGroupBox* RadioGroupTipoLoc;
    QRadioButton* RadioRazSocial;
    QRadioButton* RadioCNPJ;
    QLineEdit* EditText;
    QTableView* DBGrid;
    QPushButton *ButtonPrimeiro, *ButtonAnterior, *ButtonProximo, *ButtonUltimo;
    QPushButton* ButtonOK;
    QPushButton* ButtonCancelar;

    QSortFilterProxyModel* Proxy() const { return proxy_; }
    // Row of the list (CDSINF) under the grid's selection; -1 when none.
    int LinhaSelecionada() const;

public Q_SLOTS:
    void EditTextChange();
    void ButtonOKClick();
    void ButtonCancelarClick();
    void DBGridDblClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void selecionaLinha(int proxyRow);

    TClaMemTable& lista_;
    QSortFilterProxyModel* proxy_;
};
