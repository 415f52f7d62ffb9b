#pragma once
// Details of an event (detEvento).

#include <QString>

class TNFEDetEvento {
public:
    TNFEDetEvento() { ClearFields(); }

    QString Versao, descEvento, xCorrecao, xCondUso;

    void ClearFields();
};
