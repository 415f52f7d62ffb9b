#pragma once
// ICMS situation codes (CST) of the NF-e ICMS groups. The three last kinds refine a code the
// text alone cannot tell apart: partition to another UF, and ST passed on after retention.

#include <QString>

struct TICMS;

enum class TCstIcms : int {
    Cst00 = 0,
    Cst10 = 1,
    Cst20 = 2,
    Cst30 = 3,
    Cst40 = 4,
    Cst41 = 5,
    SemTexto = 6,
    Cst50 = 7,
    Cst51 = 8,
    Cst60 = 9,
    Cst70 = 10,
    Cst80 = 11,
    Cst81 = 12,
    Cst90 = 13,
    CstPart10 = 14,
    CstPart90 = 15,
    CstRep41 = 16,
};

// First kind among 0..13 whose text equals the given one ignoring case; no match gives Cst00.
TCstIcms CstIcmsFromText(const QString& texto);
// Text of the kind; SemTexto and values outside the table give "".
QString CstIcmsToText(TCstIcms cst);
// 10 and 90 with an ST UF become the partition kinds; 41 with any retained or destination ST
// value above zero becomes CstRep41. The ICMS texts are used, so this works before SetValues.
TCstIcms CstIcmsRefina(TCstIcms cst, const TICMS& icms);
