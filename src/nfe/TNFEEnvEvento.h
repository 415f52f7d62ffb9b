#pragma once
// Batch of events sent (envEvento).

#include "nfe/TNFEEvento.h"
#include "nfe/TNFEEventoListCollectionItem.h"

#include <QString>

class TNFEEnvEvento {
public:
    TNFEEnvEvento() { ClearFields(); }

    QString Versao, idLote;
    TNFEEvento Evento;
    TNFEEventoListCollection ListaNFEEvento;

    void ClearFields();
};
