#pragma once
// Issuing tax office of a loose note (group avulsa).

#include "nfe/Currency.h"

#include <QDate>
#include <QString>

class TAvulsa {
public:
    TAvulsa() { Clear(); }

    QString CNPJ, xOrgao, Matr, xAgente, Fone, UF, nDAR, repEmi;
    // Element texts as read; SetValues converts them into the typed values below.
    QString sdEmi, svDAR, sdPag;
    Currency vDAR{};
    QDate DTEmi, dPag;

    void Clear();
    void SetValues();
};
