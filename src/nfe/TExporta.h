#pragma once
// Export (group exporta).

#include <QString>

class TExporta {
public:
    TExporta() { Clear(); }

    QString UFembarq, xLocEmbarq, UFSaidaPais, xLocExporta, xLocDespacho;

    void Clear();
};
