#pragma once
// Product list ("Produtos"). Opened from the main window to keep the register, and from the item
// and inventory editors to pick a product: those set GlobalState().ChamouProduto before creating
// the list, which takes the flag (and clears it, so it holds for that one call), shows "&Ok", and
// on Ok hands the chosen code back in GlobalState().IdProduto with result OK.

#include <QDialog>
#include <functional>

class QPushButton;
class QStatusBar;
class QTableView;
class TClaMemTable;
class TGridProxy;
class TZepNavigator;

class TFormManuProd : public QDialog {
    Q_OBJECT
public:
    explicit TFormManuProd(QWidget* parent = nullptr);
    ~TFormManuProd() override;

    QTableView* DBGrid1;
    TZepNavigator* DBNavigator1;
    QPushButton* BtnIncluir;
    QPushButton* BtnAlterar;
    QPushButton* BtnExcluir;
    QPushButton* BtnLocalizar;
    QPushButton* BtmFechar;
    QPushButton* BtnOk;
    QStatusBar* StatusBar1;

    bool ModoSelecao() const { return selecao_; }
    TClaMemTable& Lista() { return *lista_; }
    // Source row of the grid's current row; -1 when the list is empty.
    int LinhaAtual() const;

    // Creates the screen made by `NomeForm` owned by the list, shows it modally, returns its result.
    using FabricaForm = std::function<QDialog*(QWidget* owner)>;
    void ExecuteForm(QObject* sender, const FabricaForm& NomeForm, int& Result);
    void SoExecuteForm(QObject* sender, const FabricaForm& NomeForm);
    bool Confirma(const QString& texto);

    void FormActivate();
    void CarregaLista();
    void BtnIncluirClick();
    void BtnAlterarClick();
    void BtnExcluirClick();
    void BtnLocalizarClick();
    void BtnOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString textoAtual(const char* campo) const;
    int executaEditor(bool edicao);

    TClaMemTable* lista_;
    TGridProxy* proxy_;
    bool selecao_;
    bool ativado_ = false;
};
