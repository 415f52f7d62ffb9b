#pragma once
// Item editor of a fiscal note ("Itens da Nota Fiscal"). Opened empty to add an item, or with an
// item to change it (product locked, focus on the quantity). Each field is checked on leaving it:
// the product (found ignoring case, or registered through the product editor), the CFOP, the CST
// or CSOSN against the note's model and date, and the rate. With "Repetir CFOP e CST" on, the
// note hands over the pair it remembers, which a product chosen fills in; the note remembers the
// pair of the item saved. On OK the item is in Item().

#include "documents/TClaNotaFiscal.h"
#include "validation/TClaCFOP.h"
#include "validation/TClaCST.h"

#include <QDialog>
#include <optional>

class QLineEdit;
class QPushButton;
class QToolButton;
class TFieldChecks;

// The CFOP and CST a note repeats on its new items.
struct TCfopCst {
    QString Cfop, Cst;
};

class TFormCadNewITNF : public QDialog {
    Q_OBJECT
public:
    // `repetir` is the pair to repeat when "Repetir CFOP e CST" is on, null when it is off.
    TFormCadNewITNF(QWidget* parent, const TChaveNF& nota, const TItemNF* alterar = nullptr,
                    const TCfopCst* repetir = nullptr);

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
    std::optional<TCfopCst> repetir_;
    bool alterando_ = false;
};
