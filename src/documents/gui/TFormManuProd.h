#pragma once
// Product list ("Produtos"). Opened from the main window to keep the register, and from the item
// and inventory editors to pick a product: those set GlobalState().ChamouProduto before creating
// the list, which takes the flag (and clears it, so it holds for that one call), shows "&Ok", and
// on Ok hands the chosen code back in GlobalState().IdProduto with result OK.

#include "common/gui/TFormListaBase.h"

#include <functional>

class QPushButton;

class TFormManuProd : public TFormListaBase {
    Q_OBJECT
public:
    explicit TFormManuProd(QWidget* parent = nullptr);
    ~TFormManuProd() override;

    QPushButton* BtnIncluir;
    QPushButton* BtnAlterar;
    QPushButton* BtnExcluir;
    QPushButton* BtnLocalizar;
    QPushButton* BtmFechar;
    QPushButton* BtnOk;

    bool ModoSelecao() const { return selecao_; }

    // Creates the screen made by `NomeForm` owned by the list, shows it modally, returns its result.
    using FabricaForm = std::function<QDialog*(QWidget* owner)>;
    void ExecuteForm(QObject* sender, const FabricaForm& NomeForm, int& Result);
    void SoExecuteForm(QObject* sender, const FabricaForm& NomeForm);
    bool Confirma(const QString& texto);

    void FormActivate() override;
    void CarregaLista();
    void BtnIncluirClick();
    void BtnAlterarClick();
    void BtnExcluirClick();
    void BtnLocalizarClick();
    void BtnOkClick();

protected:
    void GradeDuploClique() override { BtnOkClick(); }

private:
    int executaEditor(bool edicao);

    bool selecao_;
};
