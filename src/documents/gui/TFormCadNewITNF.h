#pragma once
// Item editor of a fiscal note ("Itens da Nota Fiscal"). Opened empty to add an item, or with an
// item to change it (product locked, focus on the quantity). Each field is checked on leaving it:
// the product (found ignoring case, or registered through the product editor), the CFOP, the CST
// or CSOSN against the note's model and date, and the rate. With "Repetir CFOP e CST" on, a new
// item takes the remembered pair and OK remembers the pair typed. On OK the item is in Item().

#include "documents/TClaNotaFiscal.h"
#include "validation/TClaCFOP.h"
#include "validation/TClaCST.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QToolButton;
class TFieldChecks;

class TFormCadNewITNF : public QDialog {
    Q_OBJECT
public:
    TFormCadNewITNF(QWidget* parent, const TChaveNF& nota, const TItemNF* alterar = nullptr);

    QLineEdit* EditProduto;
    QToolButton* SpeedButton1;
    QLineEdit* EditDescricao;
    QLineEdit* editUnidade;
    QLineEdit* EditCfop;
    QLineEdit* EdDescCfop;
    QLineEdit* EditCST;
    QLineEdit* EditQuantidade;
    QLineEdit* EditValor;
    QLineEdit* EditBcIcms;
    QLineEdit* EditBcST;
    QLineEdit* EditAliqIcms;
    QLineEdit* EditVrIPI;
    QLineEdit* EditDesconto;
    QPushButton* ButtonOK;
    QPushButton* ButtonCancela;

    const TItemNF& Item() const { return item_; }

    bool EditProdutoExit();
    bool EditCfopExit();
    bool EditCSTExit();
    bool EditAliqIcmsExit();
    void SpeedButton1Click();
    void ButtonOKClick();

private:
    bool mostraProduto(const QString& codigo);
    void repeteCfopCst();

    TFieldChecks* checks_;
    TClaCFOP cfop_;
    TClaCST cst_;
    TChaveNF nota_;
    TItemNF item_;
    bool alterando_ = false;
};
