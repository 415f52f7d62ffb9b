#pragma once
// "Identificação do Informante": creates a new informant (and its database) or edits the address
// of the current one (the informant open in the session), as the constructor's mode says. The
// checks and the save are the core's (ZepInformantes); the screen reads its edits and shows.

#include "app/ZepInformantes.h"

#include <QDialog>
#include <QMap>
#include <optional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TFieldChecks;

class TFormZepID : public QDialog {
    Q_OBJECT
public:
    enum class Modo { Novo, Alteracao };

    explicit TFormZepID(QWidget* parent = nullptr, Modo modo = Modo::Novo);

    QLineEdit *EditCGC, *EditUF, *EditIE, *EditRazSocial, *EditLogradouro, *EditNumero, *EditComplemento, *EditBairro,
        *EditMunicipio, *EditCep, *EditFax, *EditFone, *EditContato;
    QCheckBox* CheckBox1;
    QPushButton* ButtonOK;
    QPushButton* ButtonCancelar;

    TDadosInformante Dados() const;
    QLineEdit* Edit(TCampoID campo) const { return edits_.value(campo); }

public Q_SLOTS:
    void ButtonOKClick();
    void ButtonCancelarClick();

private:
    QLineEdit* addEdit(const char* name, const QString& caption, int maxLength, bool upper, TCampoID campo);
    void FormCreate();

    TFieldChecks* checks_;
    QMap<TCampoID, QLineEdit*> edits_;
    // The data as they stood when leaving a field was last refused: a mouse click on OK runs that
    // check first (the button takes the focus) and must not repeat its message.
    std::optional<TDadosInformante> recusado_;
    bool alteracao_;
};
