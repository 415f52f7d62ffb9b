#include "nfe/TAvulsa.h"

#include "nfe/NfeConversoes.h"

void TAvulsa::Clear() {
    CNPJ.clear();
    xOrgao.clear();
    Matr.clear();
    xAgente.clear();
    Fone.clear();
    UF.clear();
    nDAR.clear();
    repEmi.clear();
    sdEmi.clear();
    svDAR.clear();
    sdPag.clear();
    DTEmi = QDate();
    vDAR = Currency();
    dPag = QDate();
}

void TAvulsa::SetValues() {
    DTEmi = NfeTextToDate(sdEmi);
    vDAR = NfeTextToCurrency(svDAR);
    dPag = NfeTextToDate(sdPag);
}
