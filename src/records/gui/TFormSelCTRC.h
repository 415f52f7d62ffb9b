#pragma once
// Search of the transport documents ("Localizar Documento Fiscal de Transporte"): every stored
// document in a grid, a number to go to, and "&Ok" (or a double click) closing it with result OK;
// Escolhe() hands back the id of the row picked.

#include "common/gui/TFormListaBase.h"

#include <optional>

class QLineEdit;
class QPushButton;

class TFormSelCTRC : public TFormListaBase {
    Q_OBJECT
public:
    explicit TFormSelCTRC(QWidget* parent = nullptr);

    // Shows the list modally; the id of the document picked, or nothing when none was.
    std::optional<int> Escolhe();
    // The id of the last "&Ok"; 0 before any.
    int Escolhido() const { return escolhido_; }

    QLineEdit* EditNumero;
    QPushButton* ButtonBusca;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancelar;

    void FormActivate() override;
    void ButtonBuscaClick();
    void ButtonOkClick();

protected:
    void GradeDuploClique() override { ButtonOkClick(); }

private:
    int escolhido_ = 0;
};
