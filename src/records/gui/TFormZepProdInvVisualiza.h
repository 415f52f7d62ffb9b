#pragma once
// Lines of an inventory ("Visualiza produtos inventário"). Opened to pick a line, "&Ok" or a
// double click closes it with result OK and Escolhe() hands back the row's product; opened only to
// look, "&Ok" just closes.

#include "common/gui/TFormListaBase.h"

#include <optional>

class QPushButton;

class TFormZepProdInvVisualiza : public TFormListaBase {
    Q_OBJECT
public:
    enum class Modo { Consulta, Escolha };

    TFormZepProdInvVisualiza(QWidget* parent, int inventario, Modo modo = Modo::Consulta);

    // Shows the list modally; the product of the line picked, or nothing when none was.
    std::optional<QString> Escolhe();

    QPushButton* BtnOk;

    void FormActivate() override;
    void BtnOkClick();

protected:
    void GradeDuploClique() override;

private:
    int inventario_;
    bool escolha_;
    QString escolhido_;
};
