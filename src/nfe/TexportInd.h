#pragma once
// Indirect export (detExport/exportInd).

#include <QString>

class TexportInd {
public:
    TexportInd() { Clear(); }

    QString nRE, chNFe, sqExport;

    void Clear();
};
