/*
 * Writes registers 55, 70 and 74 for the month. Each Gera runs one query through Consulta and
 * copies each row into a plain struct, with money as integer cents and quantities as thousandths.
 * It passes that struct to a Monta function, which returns the record text that Gera appends to
 * ctx.registros. The Monta functions touch no database, so they also accept a struct built by
 * hand. Register 70's writer stops the run on a series that does not fit, and register 74's writer
 * adds each product code to ctx.produtos, which register 75 reads afterwards.
 */
#include "sintegra/ZepGeraSint55.h"

#include "common/GlobalState.h"
#include "db/ZepDinheiro.h"
#include "db/ZepSql.h"
#include "sintegra/TClaNotasMes.h"
#include "sintegra/ZepSintegraFormato.h"

#include <QSqlQuery>
#include <QVariant>

namespace {

// Only a stored 3 is rewritten, to 0. Any other value goes out trimmed as it is, into the
// CIF/FOB/Outros position, where the layout accepts 0, 1 or 2.
QString modalidadeFrete(const QString& tipo) {
    const QString t = tipo.trimmed();
    if (t == QLatin1String("3"))
        return QStringLiteral("0");
    return t;
}

// A stored 1 becomes N and a stored 2 becomes S. Other values pass through trimmed, so a code
// already stored as a letter goes out unchanged.
QString situacao70(const QString& situacao) {
    const QString s = situacao.trimmed();
    if (s == QLatin1String("1"))
        return QStringLiteral("N");
    if (s == QLatin1String("2"))
        return QStringLiteral("S");
    return s;
}

} // namespace

QString MontaRegistro55(const QString& cnpj, const QString& uf, const TGnreSintegra& g) {
    // The fields are laid end to end in the positions of the register 55 layout. The month and the
    // agreement number are only trimmed, not padded, so the line's length depends on them until
    // the final CampoX brings it to kTamanhoRegistro.
    QString r = QStringLiteral("55") + MontaCGC(cnpj) + CampoIE(g.ie) + CampoData(g.dtGnre) + uf.trimmed().toUpper() +
                g.ufFavo.trimmed().toUpper() + CampoN(g.banco, 3) + CampoN(g.agencia, 4) + CampoX(g.numero, 20) +
                CampoV(g.valor, 13) + CampoData(g.dtVenc) + g.mesAno.trimmed() + g.conven.trimmed();
    return CampoX(r, kTamanhoRegistro);
}

bool SerieRegistro70(const QString& serie, QString& serieRegistro) {
    QString s = serie.trimmed().toUpper();
    // A series counts as numeric only if it is non-empty and made only of ASCII digits. A digit
    // from another script makes the series text.
    bool numerica = !s.isEmpty();
    for (const QChar c : std::as_const(s))
        numerica = numerica && c.isDigit() && c.unicode() < 128;
    if (numerica) {
        // Leading zeros go, but one character always stays: 001 becomes 1 and 000 becomes 0, while
        // 010 becomes 10 and is refused below. An empty series passes the size check.
        while (s.size() > 1 && s.front() == QLatin1Char('0'))
            s.remove(0, 1);
    }
    if (s.size() > 1)
        return false;
    serieRegistro = CampoX(s, 1);
    return true;
}

QString MontaRegistro70(const TCtrcSintegra& c) {
    QString serie;
    // An empty return is the signal that TClaGeraSint70::Gera turns into a failure, so no partial
    // record is ever built.
    if (!SerieRegistro70(c.serie, serie))
        return {};
    return QStringLiteral("70") + MontaCGC(c.cnpj) + CampoIE(c.ie) + CampoData(c.emissao) + c.uf.trimmed() +
           CampoX(c.modelo, 2) + serie + CampoX(c.subserie, 2) + ExtractNumNF(c.numero) + c.cfop.trimmed().left(4) +
           CampoV(c.total, 13) + CampoV(c.base, 14) + CampoV(c.icms, 14) + CampoV(c.isenta, 14) + CampoV(c.outras, 14) +
           modalidadeFrete(c.tipoFrete) + situacao70(c.situacao);
}

QString MontaRegistro74(const TInventarioSintegra& l) {
    // The possessor's document: a short one (or none) is zero-filled, a full one goes as stored.
    const QString cnpj = l.cnpjPosse.size() < 14 ? CampoN(l.cnpjPosse, 14) : l.cnpjPosse;
    // The 45 trailing spaces fill positions 82 to 126. The possessor's IE is padded with spaces on
    // the right to 14 positions.
    return QStringLiteral("74") + CampoData(l.dtInvent) + CampoX(l.produto, 14) + CampoV(l.qtd, 13) +
           CampoV(l.valor, 13) + CampoX(l.codPosse, 1) + cnpj + l.iePosse.leftJustified(14) + CampoX(l.ufPosse, 2) +
           QString(45, QLatin1Char(' '));
}

bool TClaGeraSint55::Gera(TContextoSintegra& ctx) {
    // The informant of the open workspace; the database's own row when none is set.
    const auto& g = GlobalState();
    const QString cnpj = g.CNPJ.trimmed().isEmpty() ? ctx.informante.CNPJ : g.CNPJ;
    const QString uf = g.UF.trimmed().isEmpty() ? ctx.informante.UF : g.UF;
    QSqlQuery q;
    // Ordering by GNRE date, then ID, gives the records the same order on every run.
    if (!Consulta(ctx, q, QStringLiteral("SELECT * FROM TBGNRE WHERE MESANO=:MES ORDER BY DTGNRE, ID"),
                  {{QStringLiteral(":MES"), ctx.periodo.MesAno()}}))
        return false;
    // Built once before the loop and then read by column name for every row.
    const ZepSql::TColunas l(q);
    while (q.next()) {
        TGnreSintegra gnre;
        gnre.ie = l.Texto("IE");
        gnre.dtGnre = l.Valor("DTGNRE").toDate();
        gnre.ufFavo = l.Texto("UFFAVO");
        gnre.banco = l.Texto("BANCO");
        gnre.agencia = l.Texto("AGENCIA");
        gnre.numero = l.Texto("NUMERO");
        gnre.valor = l.Centavos("VALOR");
        gnre.dtVenc = l.Valor("DTVENC").toDate();
        gnre.mesAno = l.Texto("MESANO");
        gnre.conven = l.Texto("CONVEN");
        ctx.registros << MontaRegistro55(cnpj, uf, gnre);
    }
    return true;
}

bool TClaGeraSint70::Gera(TContextoSintegra& ctx) {
    QSqlQuery q;
    if (!Consulta(ctx, q, QStringLiteral("SELECT * FROM TBCTRC WHERE MESANO=:MES ORDER BY DTEMISSAO, ID"),
                  {{QStringLiteral(":MES"), ctx.periodo.MesAno()}}))
        return false;
    const ZepSql::TColunas l(q);
    while (q.next()) {
        TCtrcSintegra c;
        c.cnpj = l.Texto("CNPJ");
        c.ie = l.Texto("IE");
        c.emissao = l.Valor("DTEMISSAO").toDate();
        c.uf = l.Texto("UF");
        c.modelo = l.Texto("MODELO");
        c.serie = l.Texto("SERIE");
        c.subserie = l.Texto("SUBSERIE");
        c.numero = l.Texto("NUMCTRC");
        c.cfop = l.Texto("CFOP");
        c.tipoFrete = l.Texto("TIPOFRETE");
        c.situacao = l.Texto("SITUACAO");
        c.total = l.Centavos("VLRTOTAL");
        c.base = l.Centavos("VLRBC");
        c.icms = l.Centavos("VLRICMS");
        c.isenta = l.Centavos("VLRISENTA");
        c.outras = l.Centavos("VLROUTRA");
        const QString r = MontaRegistro70(c);
        if (r.isEmpty()) {
            // Cutting the series would report another document; the user corrects it instead.
            return ctx.Falha(QStringLiteral("O documento de transporte ") + c.numero.trimmed() +
                             QStringLiteral(" (modelo ") + c.modelo.trimmed() + QStringLiteral(", série ") +
                             c.serie.trimmed() +
                             QStringLiteral(") tem série que não cabe no registro 70, que guarda um "
                                            "caractere.\rCorrija a série no cadastro do documento. "
                                            "O arquivo não foi gerado."));
        }
        ctx.registros << r;
        // Only documents that produced a record mark the run as having entries or exits.
        MarcaMovimento(ctx, c.cfop);
    }
    return true;
}

bool TClaGeraSint74::Gera(TContextoSintegra& ctx) {
    QSqlQuery q;
    // Inventories are chosen by a description equal to the period written with a slash, not by a
    // date column.
    if (!Consulta(ctx, q,
                  QStringLiteral("SELECT P.DTINVENT, PR.PRODUTO, PR.QTD, PR.VRPRODUTO, PR.CODPOSSE, PR.CNPJPOSSE, "
                                 "PR.IEPOSSE, PR.UFPOSSE FROM TBPRINV P JOIN TBPRINVITEM PR ON PR.IDINV = P.ID "
                                 "WHERE P.DESCRICAO = :MES ORDER BY P.ID, PR.IDITEM"),
                  {{QStringLiteral(":MES"), ctx.periodo.MesAnoBarra()}}))
        return false;
    // Columns are read by position, so their order must follow the SELECT list.
    while (q.next()) {
        TInventarioSintegra l;
        l.dtInvent = q.value(0).toDate();
        l.produto = q.value(1).toString();
        // The quantity is scaled to three decimal places, that is thousandths, which is the form
        // register 74 writes.
        l.qtd = LeEscalado(q.value(2), 3);
        l.valor = LeCentavos(q.value(3));
        l.codPosse = q.value(4).toString();
        l.cnpjPosse = q.value(5).toString();
        l.iePosse = q.value(6).toString();
        l.ufPosse = q.value(7).toString();
        ctx.registros << MontaRegistro74(l);
        // Every product inventoried this month is kept for register 75, so that writer must run
        // after this one.
        ctx.produtos.Adiciona(l.produto);
    }
    return true;
}
