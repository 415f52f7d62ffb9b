#pragma once
// Lines of an inventory ("Produtos do Inventário"), for the inventory given to the constructor:
// product, possession, owner or holder, quantity and value. "&Gravar" replaces the product's line
// or adds it; "&Localizar" loads a stored line picked in the line list; "&Excluir" deletes the
// loaded line. Enter after the value goes to "&Gravar"; Esc asks before dropping what was typed.

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TFieldChecks;
class TGuardaDigitacao;

class TFormZepProdInventario : public QDialog {
    Q_OBJECT
public:
    TFormZepProdInventario(QWidget* parent, int inventario);

    QLabel* LabelData;
    QLineEdit* EditProduto;
    QPushButton* SpeedButton1;
    QLineEdit* EditDescricaoProduto;
    QComboBox* cbPosse;
    QLineEdit* edCNPJ;
    QLineEdit* edIE;
    QComboBox* cbUfs;
    QLineEdit* edQtd;
    QLineEdit* edVrProduto;
    QPushButton* Button3;
    QPushButton* BtnIncluir;
    QPushButton* Button1;
    QPushButton* Button2;

    bool HaProdSelecionado() const { return haProdSelecionado_; }

    // The product field's check: description, or the offer to register a product.
    bool ChecaProduto();
    // What choosing a possession entry does to the owner's fields.
    void PosseEscolhida(int entrada);
    void SpeedButton1Click();
    void BtnIncluirClick();
    void Button1Click();
    void Button3Click();

private:
    void limpa();

    TFieldChecks* checks_;
    TGuardaDigitacao* guarda_;
    int inventario_;
    bool haProdSelecionado_ = false;
};
