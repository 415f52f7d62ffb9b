#pragma once
// Pump meter readings (comb/encerrante), kept as text.

#include <QString>

class TEncerrante {
public:
    TEncerrante() { Clear(); }

    QString nBico, nBomba, nTanque, vEncIni, vEncFin;

    void Clear();
};
