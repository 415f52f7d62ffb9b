/*
 * Builds the register 53 records of one note. With fewer than two item CFOPs it writes one record
 * from the header. Otherwise it writes one per CFOP whose items have both an ST base and withheld
 * ICMS above 0.
 */
#include "sintegra/ZepGeraSint53.h"

#include "sintegra/ZepSintegraFormato.h"

namespace {

QString registro(const TNotaSintegra& n, const QString& cfop, qint64 base, qint64 retido, qint64 despesas) {
    return QStringLiteral("53") + MontaCGC(n.cnpj) + CampoIE(n.ie) + CampoData(DataDoRegistro(n, cfop)) +
           n.uf.trimmed() + n.modelo.trimmed() + CampoX(n.serie, 3) + ExtractNumNF(n.numnf) + cfop.trimmed().left(4) +
           CampoX(n.tipoEmissao, 1) + CampoV(base, 13) + CampoV(retido, 13) + CampoV(despesas, 13) +
           CampoX(CaractereSituacao(n.situacao), 1) + QString(30, QLatin1Char(' '));
}

} // namespace

QStringList MontaRegistros53(const TNotaSintegra& n, const TResumoItens& r) {
    const QStringList cfops = r.Cfops();
    if (cfops.size() < 2)
        return {registro(n, n.cfop, n.vlrBCST, n.vlrICMSST, n.vlrFrete + n.vlrSeguro + n.vlrOutDesp)};

    QStringList registros;
    for (const QString& cfop : cfops) {
        const TSomaItens s = r.SomaCfop(cfop);
        if (s.bcST > 0 && s.icmsST > 0)
            registros << registro(n, cfop, s.bcST, s.icmsST, s.frete + s.seguro + s.outDesp);
    }
    return registros;
}

bool TClaGeraSint53::Gera(TContextoSintegra& ctx) {
    TClaNotasMes* notas = TClaNotasMes::Do(ctx);
    if (!notas)
        return false;
    return notas->Descarrega53(ctx);
}
