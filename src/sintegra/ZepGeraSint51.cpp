/*
 * Builds the register 51 records of one note. With fewer than two item CFOPs it writes one record
 * from the header's total and IPI. Otherwise it writes one record per CFOP group that is an exit
 * CFOP or listed in the entry table, and only when that group's IPI is above 0.
 */
#include "sintegra/ZepGeraSint51.h"

#include "common/ZepUtil.h"
#include "sintegra/ZepSintegraFormato.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int kCfopsEntradaIPI[] = {1101, 1111, 1116, 1120, 1122, 1151, 1401, 1408, 1651, 1658, 1901, 1903, 1924, 1925,
                                    2101, 2111, 2116, 2120, 2122, 2151, 2401, 2408, 2651, 2658, 2901, 2903, 2924, 2925};

QString registro(const TNotaSintegra& n, const QString& cfop, qint64 total, qint64 ipi) {
    return QStringLiteral("51") + MontaCGC(n.cnpj) + CampoIE(n.ie) + CampoData(DataDoRegistro(n, cfop)) +
           n.uf.trimmed() + CampoX(n.serie, 3) + ExtractNumNF(n.numnf) + cfop.trimmed().left(4) + CampoV(total, 13) +
           CampoV(ipi, 13) + QString(26, QLatin1Char('0')) + QString(20, QLatin1Char(' ')) +
           CaractereSituacao(n.situacao);
}

} // namespace

bool IsCfopEntradaIPI(int cfop) {
    return std::find(std::begin(kCfopsEntradaIPI), std::end(kCfopsEntradaIPI), cfop) != std::end(kCfopsEntradaIPI);
}

QStringList MontaRegistros51(const TNotaSintegra& n, const TResumoItens& r) {
    const QStringList cfops = r.Cfops();
    if (cfops.size() < 2)
        return {registro(n, n.cfop, n.vlrTotal, n.vlrIPI)};

    QStringList registros;
    for (const QString& cfop : cfops) {
        const int numero = CfopNumero(cfop);
        if (!IsExitCFOP(numero) && !IsCfopEntradaIPI(numero))
            continue;
        // When the last item (by number) carries no IPI and belongs to another group, the whole
        // note is reported under this group.
        const bool notaInteira = r.temUltimo && r.ultimoIPI == 0 && r.ultimoCFOP != cfop;
        // A whole-note sum reports every item's product value and IPI under this CFOP. The
        // record's total is the product value, not the note's total.
        const TSomaItens s = notaInteira ? r.Soma() : r.SomaCfop(cfop);
        if (s.ipi > 0)
            registros << registro(n, cfop, s.prod, s.ipi);
    }
    return registros;
}

bool TClaGeraSint51::Gera(TContextoSintegra& ctx) {
    TClaNotasMes* notas = TClaNotasMes::Do(ctx);
    if (!notas)
        return false;
    return notas->Descarrega51(ctx);
}
