#pragma once
// Product list ("Produtos"). Opened from the main window to keep the register, and from the item
// and inventory editors in selection mode to pick a product: then it shows "&Ok", and Escolhe()
// hands back the code of the row chosen.

#include "common/gui/TFormListaBase.h"

#include <functional>
#include <optional>

class QPushButton;

class TFormManuProd : public TFormListaBase {
    Q_OBJECT
public:
    enum class Modo { Manutencao, Selecao };

    explicit TFormManuProd(QWidget* parent = nullptr, Modo modo = Modo::Manutencao);
    ~TFormManuProd() override;

    QPushButton* BtnIncluir;
    QPushButton* BtnAlterar;
    QPushButton* BtnExcluir;
    QPushButton* BtnLocalizar;
    QPushButton* BtmFechar;
    QPushButton* BtnOk;

    bool ModoSelecao() const { return selecao_; }
    // Shows the list modally; the code picked with "&Ok", or nothing when it was closed.
    std::optional<QString> Escolhe();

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
    // Enter on a row picks it while picking; in the register it opens the product for change.
    void EnterNaLinha() override {
        if (selecao_)
            BtnOkClick();
        else
            BtnAlterarClick();
    }

private:
    int executaEditor(bool edicao);

    bool selecao_;
    QString escolhido_;
};
