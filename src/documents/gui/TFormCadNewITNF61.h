#pragma once
// Item editor of a consumer note ("Itens da Nota Fiscal - Consumidor"). Opened empty to add an
// item, or with an item to change its amounts (product locked, focus on the quantity). On OK the
// typed item is in Item(); a taxed item carries its ICMS base.

#include "documents/TClaNotaConsumidor.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QToolButton;
class TFieldChecks;

class TFormCadNewITNF61 : public QDialog {
    Q_OBJECT
public:
    explicit TFormCadNewITNF61(QWidget* parent = nullptr, const TItemNF61* alterar = nullptr);

    QLineEdit* EditProduto;
    QLineEdit* EditDescricao;
    QLineEdit* editUnidade;
    QLineEdit* EditQuantidade;
    QLineEdit* EditValor;
    QLineEdit* EditDesconto;
    QLineEdit* EditAliqIcms;
    QLineEdit* EditIsenta;
    QLineEdit* EditOutras;
    QLineEdit* edNaoTributada;
    QLineEdit* EditBcIcms;
    QToolButton* SpeedButton1;
    QPushButton* ButtonOK;
    QPushButton* ButtonCancela;

    const TItemNF61& Item() const { return item_; }

    bool EditProdutoExit();
    bool EditAliqIcmsExit();
    void SpeedButton1Click();
    void ButtonOKClick();

private:
    void mostraProduto(const QString& codigo);
    void propoeBase();

    TFieldChecks* checks_;
    TItemNF61 item_;
    bool alterando_ = false;
    bool baseDigitada_ = false;
};
