#pragma once
// Party authorised to download the XML (group autXML); a later group overwrites an earlier one.

#include <QString>

class TAutXml {
public:
    TAutXml() { Clear(); }

    QString CNPJ, CPF;

    void Clear();
};
