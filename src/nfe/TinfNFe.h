#pragma once
// Attributes of infNFe: the access key identifier and the layout version.

#include <QString>

class TinfNFe {
public:
    TinfNFe() { Clear(); }

    QString ID, Versao;

    void Clear();
};
