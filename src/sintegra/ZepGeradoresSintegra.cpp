// The writers of the registers between 11 and 88, one per register of the fixed order. Each
// later register family adds its line here.
#include "sintegra/TClaGeradorRegistro.h"

std::unique_ptr<TClaGeradorRegistro> CriaGeradorRegistro(const QString& registro) {
    Q_UNUSED(registro);
    return nullptr;
}
