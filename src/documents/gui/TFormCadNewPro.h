#pragma once
// Product editor ("Cadastramento de Produto"). Its mode comes with the constructor:
//  - Novo: every box empty;
//  - Proposto: a screen that met an unknown code asks to register it: the code is proposed and
//    the focus starts on the description;
//  - Edicao: the product is loaded and its code locked.
// A new product whose code is already stored is never saved over it: leaving the code (and OK)
// says "Produto já cadastrado" and offers to open the stored one, which turns the editor into a
// change of that product ("Não" goes back to the code). Esc asks before dropping what was typed.
// Escolhe() runs the editor and hands back the code saved.

#include <QDialog>
#include <optional>

class QLineEdit;
class QPushButton;
class TFieldChecks;
class TGuardaDigitacao;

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
    // Leaving the code of a new product: false when it is stored and the user declined to open it.
    bool ConfereCodigoNovo();
    void carregaProduto();

    TFieldChecks* checks_;
    TGuardaDigitacao* guarda_;
    // The code the user declined to open: a click on OK that ran that check must not ask again.
    QString recusado_;
    // The stored product was just opened in place of a new one: the OK that did it does not save.
    bool abertoAgora_ = false;
    Modo modo_;
    QString produto_;
    QString gravado_;
};
