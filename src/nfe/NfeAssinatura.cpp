#include "nfe/NfeAssinatura.h"

#include "nfe/NfeConversoes.h"

void TProcNFe::SetValues() {
    dhRecbto = NfeTextToDate(sdhRecbto);
}
