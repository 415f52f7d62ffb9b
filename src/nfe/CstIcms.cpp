#include "nfe/CstIcms.h"

#include "nfe/NfeConversoes.h"
#include "nfe/NfeImpostos.h"

#include <array>

namespace {

const std::array<const char*, 17> kTextos = {"00", "10", "20", "30", "40", "41", "",   "50", "51",
                                             "60", "70", "80", "81", "90", "10", "90", "41"};

} // namespace

TCstIcms CstIcmsFromText(const QString& texto) {
    for (int k = 0; k <= int(TCstIcms::Cst90); ++k) {
        if (k != int(TCstIcms::SemTexto) &&
            texto.compare(QLatin1String(kTextos[size_t(k)]), Qt::CaseInsensitive) == 0) {
            return TCstIcms(k);
        }
    }
    return TCstIcms::Cst00;
}

QString CstIcmsToText(TCstIcms cst) {
    const int k = int(cst);
    if (k < 0 || k >= int(kTextos.size())) {
        return {};
    }
    return QLatin1String(kTextos[size_t(k)]);
}

TCstIcms CstIcmsRefina(TCstIcms cst, const TICMS& icms) {
    if ((cst == TCstIcms::Cst10 || cst == TCstIcms::Cst90) && !icms.UFST.isEmpty()) {
        return cst == TCstIcms::Cst10 ? TCstIcms::CstPart10 : TCstIcms::CstPart90;
    }
    if (cst == TCstIcms::Cst41) {
        const Currency zero;
        for (const QString* texto : {&icms.svBCSTRet, &icms.svICMSSTRet, &icms.svBCSTDest, &icms.svICMSSTDest}) {
            if (NfeTextToCurrency(*texto) > zero) {
                return TCstIcms::CstRep41;
            }
        }
    }
    return cst;
}
