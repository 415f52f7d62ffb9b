#pragma once
// Purchase (group compra).

#include <QString>

class TCompra {
public:
    TCompra() { Clear(); }

    QString xNEmp, xPed, xCont;

    void Clear();
};
