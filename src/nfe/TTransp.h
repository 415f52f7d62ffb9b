#pragma once
// Transport (group transp). SetValues converts each volume; retTransp is converted by the document.

#include "nfe/TReboqueCollectionItem.h"
#include "nfe/TTransporta.h"
#include "nfe/TVolCollectionItem.h"
#include "nfe/TretTransp.h"
#include "nfe/TveicTransp.h"

#include <QString>

class TTransp {
public:
    TTransp() { Clear(); }

    QString modFrete, Vagao, Balsa;
    TTransporta Transporta;
    TretTransp retTransp;
    TveicTransp veicTransp;
    TVolCollection Vol;
    TReboqueCollection Reboque;

    void Clear();
    void SetValues();
};
