/*
 * Builds the register 50 records of one note from its header and the summary of its items. A note
 * whose items carry at most one CFOP and one rate gets a single record with the header's amounts.
 * Any other note gets one record per group, with amounts taken from the items. Gera hands the work
 * to the month's notes and fails when there are none.
 */
#include "sintegra/ZepGeraSint50.h"

#include "sintegra/ZepSintegraFormato.h"

#include <algorithm>

namespace {

// Millionths of a unit (cents times a rate in hundredths) to cents, half away from zero.
qint64 arredondaCentavos(qint64 milionesimos) {
    // Adding 5000 before dividing by 10000 rounds half away from zero: 1235000 gives 124 cents,
    // -1235000 gives -124, and 1234999 gives 123.
    return milionesimos >= 0 ? (milionesimos + 5000) / 10000 : -((-milionesimos + 5000) / 10000);
}

struct Valores50 {
    QString cfop;
    qint64 total = 0, base = 0, icms = 0, isenta = 0, outras = 0, aliq = 0;
};

QString registro(const TNotaSintegra& n, const Valores50& v) {
    QString r;
    r.reserve(kTamanhoRegistro);
    r.append(QLatin1String("50"));
    AcrescentaN(r, n.cnpj, 14);
    r.append(CampoIE(n.ie));
    r.append(CampoData(DataDoRegistro(n, v.cfop)));
    AcrescentaX(r, n.uf, 2);
    r.append(n.modelo.trimmed());
    AcrescentaX(r, n.serie, 3);
    r.append(ExtractNumNF(n.numnf));
    r.append(v.cfop.trimmed().left(4));
    AcrescentaX(r, n.tipoEmissao, 1);
    for (qint64 valor : {v.total, v.base, v.icms, v.isenta, v.outras})
        AcrescentaV(r, valor, 13);
    r.append(CampoAliquota(v.aliq));
    r.append(CaractereSituacao(n.situacao));
    return r;
}

// What does not fall under the base or the exempt and other amounts is reported as other.
void completaOutras(Valores50& v, const TSomaItens& s, qint64 total) {
    v.isenta = s.isenta;
    v.outras = s.outras;
    // For example, with total 1000, base 700, exempt 100 and other 50, resto is 150 and other
    // becomes 200. A negative rest is dropped and never subtracted.
    const qint64 resto = total - (s.bc + s.isenta + s.outras);
    if (resto > 0)
        v.outras += resto;
}

qint64 totalDosItens(const TSomaItens& s) {
    return s.prod + s.ipi + s.frete + s.seguro + s.outDesp + s.icmsST - s.desc;
}

} // namespace

QStringList MontaRegistros50(const TNotaSintegra& n, const TResumoItens& r) {
    const QStringList cfops = r.Cfops();
    const QList<qint64> aliquotas = r.Aliquotas();
    const bool variosCfops = cfops.size() >= 2;
    const bool variasAliquotas = aliquotas.size() >= 2;

    QStringList registros;
    if (!variosCfops && !variasAliquotas) {
        const TSomaItens s = r.Soma();
        Valores50 v;
        v.cfop = n.cfop;
        v.total = n.vlrTotal;
        v.base = n.vlrBC;
        v.icms = n.vlrICMS;
        v.aliq = aliquotas.value(0, 0);
        // With more than one item, the other amounts are completed against the items' total; with
        // a single item, against the header's total.
        completaOutras(v, s, r.itens > 1 ? totalDosItens(s) : n.vlrTotal);
        registros << registro(n, v);
        return registros;
    }

    struct Grupo {
        qint64 aliq;
        QString cfop;
        TSomaItens soma;
    };
    QList<Grupo> grupos;
    // When both vary, there is one group per CFOP and rate pair, sorted by rate and then by CFOP,
    // so the record order does not follow the order of the pairs.
    if (variosCfops && variasAliquotas) {
        for (const auto& p : r.pares)
            grupos.append(Grupo{p.aliq, p.cfop, p.soma});
        std::sort(grupos.begin(), grupos.end(),
                  [](const Grupo& a, const Grupo& b) { return a.aliq != b.aliq ? a.aliq < b.aliq : a.cfop < b.cfop; });
    } else if (variosCfops) {
        // When only the CFOPs vary, each group takes the single rate, or 0 when there is none.
        for (const QString& cfop : cfops)
            grupos.append(Grupo{aliquotas.value(0, 0), cfop, r.SomaCfop(cfop)});
    } else {
        // When only the rates vary, each group keeps the header's CFOP.
        for (qint64 aliq : aliquotas)
            grupos.append(Grupo{aliq, n.cfop, r.SomaAliq(aliq)});
    }
    for (const Grupo& g : std::as_const(grupos)) {
        Valores50 v;
        v.cfop = g.cfop;
        v.total = totalDosItens(g.soma);
        v.base = g.soma.bc;
        // A group's ICMS is rounded once, from the sum of its items' millionths.
        v.icms = arredondaCentavos(g.soma.icmsMilionesimos);
        v.aliq = g.aliq;
        completaOutras(v, g.soma, v.total);
        registros << registro(n, v);
    }
    return registros;
}

QStringList CfopsRegistros50(const TNotaSintegra& n, const TResumoItens& r) {
    const QStringList cfops = r.Cfops();
    // This matches MontaRegistros50: when only the rates vary, all of its records carry the
    // header's CFOP.
    return cfops.size() >= 2 ? cfops : QStringList{n.cfop};
}

bool TClaGeraSint50::Gera(TContextoSintegra& ctx) {
    TClaNotasMes* notas = TClaNotasMes::Do(ctx);
    if (!notas)
        return false;
    return notas->Descarrega50(ctx);
}
