#pragma once
// Product editor ("Cadastramento de Produto"). Modes, read when the editor is created:
//  - selection: GlobalState().ChamouProduto, set by the opener for this one call (the editor
//    clears it): the code GlobalState().IdProduto is proposed, and the saved code is handed back
//    in GlobalState().IdProduto;
//  - edit: GlobalState().EditProduto (set and cleared by the product list): the product
//    GlobalState().IdProduto is loaded and its code locked.
// Saving updates the product when the code exists and inserts it otherwise.

#include <QDialog>

class QLineEdit;
class QPushButton;
class TFieldChecks;

class TFormCadNewPro : public QDialog {
    Q_OBJECT
public:
    explicit TFormCadNewPro(QWidget* parent = nullptr);

    QLineEdit* EditProduto;
    QLineEdit* EditDescricao;
    QLineEdit* EditUnidade;
    QLineEdit* EditNCM;
    QPushButton* ButtonOK;
    QPushButton* ButtonCancela;

    bool ModoSelecao() const { return selecao_; }
    bool ModoEdicao() const { return edicao_; }

    void FormActivate();
    void ButtonOKClick();

private:
    TFieldChecks* checks_;
    bool selecao_;
    bool edicao_;
};
