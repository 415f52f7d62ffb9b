#pragma once
// "Restauração da Cópia de Segurança": puts back the current informant's copy found in the chosen
// folder. The database is replaced only by a copy that was copied whole and opens as this
// informant's database; otherwise it stays as it was.

#include "manutencao/gui/TFormPastaCopia.h"

class TFormRestaurar : public TFormPastaCopia {
    Q_OBJECT
public:
    explicit TFormRestaurar(QWidget* parent = nullptr);

public Q_SLOTS:
    void ButtonOKClick();
};

inline const QString kPerguntaRestauracao =
    QStringLiteral("Atenção. Os dados posteriores a cópia de segurança serão perdidos\r\rTem certeza que deseja "
                   "continuar com a operação de restauração?");
