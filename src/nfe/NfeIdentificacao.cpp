/*
 * Converts the date texts of the group ide into QDate values, with a null date wherever a text
 * fails to convert.
 */
#include "nfe/NfeIdentificacao.h"

#include "nfe/NfeConversoes.h"

void TIde::SetValues() {
    dEmi = QDate();
    if (!sdEmi.isEmpty()) {
        dEmi = NfeTextToDate(sdEmi);
    }
    // Checked second so the date-time text wins when both are present, even if it fails to convert
    // while the date-only text would have converted.
    if (!sdhEmi.isEmpty()) {
        dEmi = NfeTextToDate(sdhEmi);
    }
    dSaiEnt = QDate();
    if (!sdSaiEnt.isEmpty()) {
        dSaiEnt = NfeTextToDate(sdSaiEnt);
    }
    if (!sdhSaiEnt.isEmpty()) {
        dSaiEnt = NfeTextToDate(sdhSaiEnt);
    }
    dhCont = NfeTextToDate(sdhCont);
}
