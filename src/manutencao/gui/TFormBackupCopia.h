#pragma once
// "Cópia de Segurança": copies the current informant's database into the chosen folder as
// "COPIA_" + its name, asking before it replaces an older copy there.

#include "manutencao/gui/TFormPastaCopia.h"

class TFormBackupCopia : public TFormPastaCopia {
    Q_OBJECT
public:
    explicit TFormBackupCopia(QWidget* parent = nullptr);

public Q_SLOTS:
    void ButtonOKClick();
};
