#include "validation/TClaCFOP.h"

#include "validation/ZepCalcDV.h"

#include <QDir>

namespace {

// Numeric value of an all-digit code; -1 for anything else (including a value too big to matter).
qint64 valorCodigo(const QString& cfop) {
    if (!SoDigitos(cfop))
        return -1;
    bool ok = false;
    const qint64 v = cfop.toLongLong(&ok);
    return ok ? v : -1;
}

} // namespace

void TClaCFOP::Load(const QString& tabPath) {
    const QDir dir(tabPath);
    FData.LoadFromFile(dir.filePath(QStringLiteral("TABCFOP.TXT")));
    FDataO.LoadFromFile(dir.filePath(QStringLiteral("TABCFOPO.TXT")));
}

QString TClaCFOP::GetDescricao(const QString& Codigo) const {
    if (const TCFOPCollectionItem* item = FData.Find(Codigo))
        return item->Descricao;
    if (const TCFOPOCollectionItem* item = FDataO.Find(Codigo))
        return item->Descricao;
    return QString();
}

bool TClaCFOP::IsCFOPSaida(const QString& cfop) {
    const qint64 v = valorCodigo(cfop);
    if (v < 0)
        return false;
    return cfop.startsWith(QLatin1Char('0')) ? v >= 500 : v >= 5000;
}

bool TClaCFOP::IsCFOPEntrada(const QString& cfop) {
    // Returns of sales and annulments of services, old and new tables: the operations whose
    // notes the informant receives from third parties although the goods come back to it.
    struct Faixa {
        int de;
        int ate;
    };
    static constexpr Faixa kFaixas[] = {
        {130, 134},   {177, 178},   {230, 235},   {277, 278},   {320, 322},   {1200, 1209}, {1660, 1662},
        {2200, 2209}, {2410, 2411}, {2660, 2662}, {3200, 3202}, {3205, 3207}, {3211, 3211},
    };
    const qint64 v = valorCodigo(cfop);
    if (v < 0)
        return false;
    for (const Faixa& f : kFaixas)
        if (v >= f.de && v <= f.ate)
            return true;
    return false;
}
