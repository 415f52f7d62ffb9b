#include "nfe/TNFEEnvEvento.h"

void TNFEEnvEvento::ClearFields() {
    Versao.clear();
    idLote.clear();
    Evento.ClearFields();
    ListaNFEEvento.Clear();
}
