#pragma once
// Product editor ("Cadastramento de Produto"). Its mode comes with the constructor:
//  - Novo: every box empty;
//  - Proposto: a screen that met an unknown code asks to register it: the code is proposed and
//    the focus starts on the description;
//  - Edicao: the product is loaded and its code locked.
// Saving updates the product when the code exists and inserts it otherwise; Escolhe() runs the
// editor and hands back the code saved.

#include <QDialog>
#include <optional>

class QLineEdit;
class QPushButton;
class TFieldChecks;

class TFormCadNewPro : public QDialog {
    Q_OBJECT
public:
    enum class Modo { Novo, Proposto, Edicao };

    // `produto` is the code proposed (Proposto) or the product to change (Edicao).
    explicit TFormCadNewPro(QWidget* parent = nullptr, Modo modo = Modo::Novo, const QString& produto = QString());

    // Shows the editor modally; the code saved, or nothing when it was cancelled.
    std::optional<QString> Escolhe();

    QLineEdit* EditProduto;
    QLineEdit* EditDescricao;
    QLineEdit* EditUnidade;
    QLineEdit* EditNCM;
    QPushButton* ButtonOK;
    QPushButton* ButtonCancela;

    Modo ModoEditor() const { return modo_; }
    // The code of the product saved by OK.
    const QString& ProdutoGravado() const { return gravado_; }

    void FormActivate();
    void ButtonOKClick();

private:
    TFieldChecks* checks_;
    Modo modo_;
    QString produto_;
    QString gravado_;
};
