#include "nfe/TNFEEventoListCollectionItem.h"

void TNFEEventoListCollectionItem::ClearFields() {
    Evento.ClearFields();
}
