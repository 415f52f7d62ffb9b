#include "sintegra/TClaNotasMes.h"

#include "common/ZepDialogs.h"
#include "common/ZepUtil.h"
#include "db/ZepDinheiro.h"
#include "db/ZepSql.h"
#include "sintegra/TClaGeradorRegistro.h"
#include "sintegra/ZepGeraSint50.h"
#include "sintegra/ZepGeraSint51.h"
#include "sintegra/ZepGeraSint53.h"
#include "sintegra/ZepGeraSint54.h"
#include "sintegra/ZepSintegraFormato.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>

namespace {

// Notes that reach no register of this family: model 65 goes to the consumer registers unless it
// carries IPI or ST, which registers 51 and 53 report for every model.
const QString kFiltroNotas =
    QStringLiteral("N.MESANOAPU = :MES AND (N.MODELO <> '65' OR N.VLRIPI > 0 OR N.VLRICMSST > 0 OR N.VLRBCST > 0)");

void mostraErroBanco(const QString& sql, const QSqlError& erro) {
    ZepSql::MostraErroDSQL(sql, erro, 1);
}

bool executa(QSqlQuery& q, const QString& sql, const TClaPeriodoSintegra& periodo) {
    q.setForwardOnly(true);
    if (q.prepare(sql)) {
        q.bindValue(QStringLiteral(":MES"), periodo.MesAno());
        if (q.exec())
            return true;
    }
    mostraErroBanco(sql, q.lastError());
    return false;
}

// Blanks the engine keeps at the end of a stored text carry no meaning in any record.
QString texto(const QSqlQuery& q, int coluna) {
    QString s = q.value(coluna).toString();
    while (!s.isEmpty() && s.back() == QLatin1Char(' '))
        s.chop(1);
    return s;
}

// An item without a number is written and ordered as number 0.
int numItem(const QVariant& v) {
    return v.isNull() ? 0 : v.toInt();
}

QString descreveNota(const TNotaSintegra& n) {
    return QStringLiteral("número %1, modelo %2, série %3, emissão %4")
        .arg(n.numnf.trimmed(), n.modelo.trimmed(), n.serie.trimmed(),
             n.dtEmissao.toString(QStringLiteral("dd/MM/yyyy")));
}

} // namespace

void TSomaItens::Adiciona(const TItemSintegra& it) {
    prod += it.vlrProd;
    desc += it.vlrDesc;
    ipi += it.vlrIPI;
    bc += it.vlrBC;
    bcST += it.vlrBCST;
    icmsST += it.vlrICMSST;
    frete += it.vlrFrete;
    seguro += it.vlrSeguro;
    outDesp += it.vlrOutDesp;
    icmsMilionesimos += it.vlrBC * it.aliqICMS;
    ++itens;

    // Exempt and other amounts by the taxation code (characters 2-3 of the three-digit CST; a
    // CST stored without its leading origin 0 is read as if it had it).
    const QString cst = it.cst.trimmed();
    bool numerico = false;
    const int valor = cst.toInt(&numerico);
    if (cst.isEmpty() || !numerico || valor == 0)
        return;
    const int tributacao = CampoN(cst, 3).mid(1, 2).toInt();
    bool aplicou = true;
    switch (tributacao) {
    case 30:
    case 40:
    case 41:
        isenta += it.vlrProd - it.vlrDesc;
        break;
    case 20:
    case 70:
        isenta += it.vlrProd - it.vlrDesc - it.vlrBC;
        break;
    case 50:
    case 51:
    case 60:
        outras += it.vlrProd - it.vlrDesc;
        break;
    default:
        aplicou = false;
        break;
    }
    if (aplicou && (it.vlrFrete > 0 || it.vlrSeguro > 0 || it.vlrOutDesp > 0))
        isenta += it.vlrFrete + it.vlrSeguro + it.vlrOutDesp;
}

void TSomaItens::Adiciona(const TSomaItens& o) {
    prod += o.prod;
    desc += o.desc;
    ipi += o.ipi;
    bc += o.bc;
    bcST += o.bcST;
    icmsST += o.icmsST;
    frete += o.frete;
    seguro += o.seguro;
    outDesp += o.outDesp;
    icmsMilionesimos += o.icmsMilionesimos;
    isenta += o.isenta;
    outras += o.outras;
    itens += o.itens;
}

void TResumoItens::Adiciona(const TItemSintegra& item) {
    ++itens;
    const QString cfop = item.cfop.trimmed();
    auto par = std::find_if(pares.begin(), pares.end(),
                            [&](const Par& p) { return p.aliq == item.aliqICMS && p.cfop == cfop; });
    if (par == pares.end()) {
        pares.append(Par{item.aliqICMS, cfop, {}});
        par = pares.end() - 1;
    }
    par->soma.Adiciona(item);
    if (!temUltimo || item.numItem > ultimoNumItem || (item.numItem == ultimoNumItem && item.id > ultimoId)) {
        temUltimo = true;
        ultimoNumItem = item.numItem;
        ultimoId = item.id;
        ultimoIPI = item.vlrIPI;
        ultimoCFOP = cfop;
    }
}

QStringList TResumoItens::Cfops() const {
    QStringList l;
    for (const Par& p : pares)
        if (!l.contains(p.cfop))
            l << p.cfop;
    std::sort(l.begin(), l.end());
    return l;
}

QList<qint64> TResumoItens::Aliquotas() const {
    QList<qint64> l;
    for (const Par& p : pares)
        if (!l.contains(p.aliq))
            l << p.aliq;
    std::sort(l.begin(), l.end());
    return l;
}

TSomaItens TResumoItens::Soma() const {
    TSomaItens s;
    for (const Par& p : pares)
        s.Adiciona(p.soma);
    return s;
}

TSomaItens TResumoItens::SomaCfop(const QString& cfop) const {
    TSomaItens s;
    for (const Par& p : pares)
        if (p.cfop == cfop)
            s.Adiciona(p.soma);
    return s;
}

TSomaItens TResumoItens::SomaAliq(qint64 aliq) const {
    TSomaItens s;
    for (const Par& p : pares)
        if (p.aliq == aliq)
            s.Adiciona(p.soma);
    return s;
}

int CfopNumero(const QString& cfop) {
    return cfop.trimmed().toInt();
}

namespace {

// The part of the text left after trimming blanks and control characters at both ends.
void aparado(const QString& valor, qsizetype& inicio, qsizetype& fim) {
    inicio = 0;
    fim = valor.size();
    while (inicio < fim && valor.at(inicio).unicode() <= 0x20)
        ++inicio;
    while (fim > inicio && valor.at(fim - 1).unicode() <= 0x20)
        --fim;
}

} // namespace

void AcrescentaX(QString& registro, const QString& valor, int largura) {
    qsizetype inicio = 0;
    qsizetype fim = 0;
    aparado(valor, inicio, fim);
    registro.append(QStringView(valor).mid(inicio, fim - inicio));
    if (fim - inicio < largura)
        registro.append(QString(largura - (fim - inicio), QLatin1Char(' ')));
}

void AcrescentaN(QString& registro, const QString& valor, int largura) {
    qsizetype inicio = 0;
    qsizetype fim = 0;
    aparado(valor, inicio, fim);
    if (fim - inicio < largura)
        registro.append(QString(largura - (fim - inicio), QLatin1Char('0')));
    registro.append(QStringView(valor).mid(inicio, fim - inicio));
}

void AcrescentaV(QString& registro, qint64 unidades, int largura) {
    quint64 v = unidades < 0 ? quint64(0) - quint64(unidades) : quint64(unidades);
    char16_t digitos[20];
    int n = 0;
    do {
        digitos[n++] = char16_t(u'0' + v % 10);
        v /= 10;
    } while (v != 0);
    for (int i = n; i < largura; ++i)
        registro.append(QLatin1Char('0'));
    while (n > 0)
        registro.append(QChar(digitos[--n]));
}

QString CampoV(qint64 centavos, int largura) {
    QString r;
    r.reserve(largura);
    AcrescentaV(r, centavos, largura);
    return r;
}

QString CampoAliquota(qint64 centesimos) {
    if (centesimos == 10000)
        return QStringLiteral("0000");
    return CampoV(centesimos, 4);
}

QString CaractereSituacao(const QString& situacao) {
    const QString s = situacao.trimmed();
    if (s == QLatin1String("1"))
        return QStringLiteral("N");
    if (s == QLatin1String("2"))
        return QStringLiteral("S");
    if (s == QLatin1String("3"))
        return QStringLiteral("2");
    if (s == QLatin1String("4"))
        return QStringLiteral("4");
    return QString();
}

QDate DataDoRegistro(const TNotaSintegra& nota, const QString& cfopRegistro) {
    return IsExitCFOP(CfopNumero(cfopRegistro)) ? nota.dtEmissao : nota.dtSaiEnt;
}

TClaNotasMes* TClaNotasMes::Do(TContextoSintegra& ctx) {
    if (!ctx.notasMes) {
        auto notas = std::make_shared<TClaNotasMes>();
        if (!notas->le(ctx.conexao, ctx.periodo))
            return nullptr;
        ctx.notasMes = std::move(notas);
    }
    return ctx.notasMes.get();
}

bool TClaNotasMes::le(const QSqlDatabase& conexao, const TClaPeriodoSintegra& periodo) {
    if (!leNotas(conexao, periodo))
        return false;

    // A situation the file has no character for would leave a record one short; the user fixes
    // the note instead of receiving a file the authority rejects.
    QStringList semSituacao;
    for (const TNotaSintegra& n : std::as_const(notas_))
        if (CaractereSituacao(n.situacao).isEmpty())
            semSituacao << descreveNota(n);
    if (!semSituacao.isEmpty()) {
        const qsizetype total = semSituacao.size();
        if (total > 10) {
            semSituacao = semSituacao.mid(0, 10);
            semSituacao << QStringLiteral("e mais %1 nota(s)").arg(total - 10);
        }
        ShowMessageKind(1, QStringLiteral("Nota fiscal sem situação válida (1 - normal, 2 - cancelada, 3 - denegada "
                                          "ou 4 - inutilizada):\r") +
                               semSituacao.join(QLatin1Char('\r')) +
                               QStringLiteral("\rCorrija a situação da nota. O arquivo não foi gerado."));
        return false;
    }

    if (!leItens(conexao, periodo))
        return false;
    monta();
    return true;
}

bool TClaNotasMes::leNotas(const QSqlDatabase& conexao, const TClaPeriodoSintegra& periodo) {
    const QString sql =
        QStringLiteral("SELECT N.ID, N.CNPJ, N.NUMNF, N.MODELO, N.SERIE, N.DTEMISSAO, N.DTSAIENT, N.IE, N.UF, N.CFOP, "
                       "N.VLRBC, N.VLRICMS, N.VLRBCST, N.VLRICMSST, N.VLRFRETE, N.VLRSEGURO, N.VLROUTDESP, N.VLRIPI, "
                       "N.VLRTOTAL, N.VLRPISCOF, N.VLRSERVIC, N.VLRCOMPLE, N.SITUACAO, N.TIPOEMISSAO FROM TBNF N "
                       "WHERE ") +
        kFiltroNotas + QStringLiteral(" ORDER BY N.DTEMISSAO, N.NUMNF, N.CNPJ, N.IE, N.MODELO, N.SERIE, N.ID");
    QSqlQuery q(conexao);
    if (!executa(q, sql, periodo))
        return false;
    while (q.next()) {
        TNotaSintegra n;
        n.id = q.value(0).toInt();
        n.cnpj = texto(q, 1);
        n.numnf = texto(q, 2);
        n.modelo = texto(q, 3);
        n.serie = texto(q, 4);
        n.dtEmissao = q.value(5).toDate();
        n.dtSaiEnt = q.value(6).toDate();
        n.ie = texto(q, 7);
        n.uf = texto(q, 8);
        n.cfop = texto(q, 9);
        n.vlrBC = LeCentavos(q.value(10));
        n.vlrICMS = LeCentavos(q.value(11));
        n.vlrBCST = LeCentavos(q.value(12));
        n.vlrICMSST = LeCentavos(q.value(13));
        n.vlrFrete = LeCentavos(q.value(14));
        n.vlrSeguro = LeCentavos(q.value(15));
        n.vlrOutDesp = LeCentavos(q.value(16));
        n.vlrIPI = LeCentavos(q.value(17));
        n.vlrTotal = LeCentavos(q.value(18));
        n.vlrPisCof = LeCentavos(q.value(19));
        n.vlrServic = LeCentavos(q.value(20));
        n.vlrComple = LeCentavos(q.value(21));
        n.situacao = texto(q, 22);
        n.tipoEmissao = texto(q, 23);
        indicePorId_.insert(n.id, int(notas_.size()));
        notas_.append(std::move(n));
    }
    if (q.lastError().isValid()) {
        mostraErroBanco(sql, q.lastError());
        return false;
    }
    resumos_.resize(notas_.size());
    return true;
}

bool TClaNotasMes::leItens(const QSqlDatabase& conexao, const TClaPeriodoSintegra& periodo) {
    if (notas_.isEmpty())
        return true;
    // One pass over every item of the month's notes, in no particular order: the sums do not
    // depend on it, and the 54 records are put in order afterwards. The key is compared as
    // expressions on purpose: with the plain columns the engine probes each note through the
    // single-column indexes of series, model and IE, which hold nearly every row, and a month
    // takes minutes; without an index to use it hashes the headers and reads the items once.
    const QString sql =
        QStringLiteral("SELECT N.ID, I.ID, I.NUMITEM, I.CFOP, I.CST, I.PRODUTO, I.QTD, I.VLRPROD, I.VLRIPI, I.VLRBC, "
                       "I.VLRBCST, I.VLRICMSST, I.VLRDESC, I.VLRFRETE, I.VLRSEGURO, I.VLROUTDESP, I.ALIQICMS "
                       "FROM TBNF N JOIN TBITNF I ON I.CNPJ || '' = N.CNPJ || '' AND I.IE || '' = N.IE || '' AND "
                       "I.NUMNF || '' = N.NUMNF || '' AND I.MODELO || '' = N.MODELO || '' AND "
                       "I.SERIE || '' = N.SERIE || '' AND I.DTEMISSAO = N.DTEMISSAO WHERE ") +
        kFiltroNotas;
    QSqlQuery q(conexao);
    if (!executa(q, sql, periodo))
        return false;
    TItemSintegra it;
    while (q.next()) {
        const auto indice = indicePorId_.constFind(q.value(0).toInt());
        if (indice == indicePorId_.cend())
            continue;
        const int nota = *indice;
        it.id = q.value(1).toInt();
        it.numItem = numItem(q.value(2));
        it.cfop = texto(q, 3);
        it.cst = texto(q, 4);
        it.produto = texto(q, 5);
        it.qtd = LeCentavos(q.value(6));
        it.vlrProd = LeCentavos(q.value(7));
        it.vlrIPI = LeCentavos(q.value(8));
        it.vlrBC = LeCentavos(q.value(9));
        it.vlrBCST = LeCentavos(q.value(10));
        it.vlrICMSST = LeCentavos(q.value(11));
        it.vlrDesc = LeCentavos(q.value(12));
        it.vlrFrete = LeCentavos(q.value(13));
        it.vlrSeguro = LeCentavos(q.value(14));
        it.vlrOutDesp = LeCentavos(q.value(15));
        it.aliqICMS = LeCentavos(q.value(16));
        resumos_[nota].Adiciona(it);
        const TNotaSintegra& n = notas_.at(nota);
        if (Entra54(n) && !IsCfopRemessa54(it.cfop))
            itens54_.append(Item54{nota, it.numItem, it.id, MontaRegistro54Item(n, it), it.produto});
    }
    if (q.lastError().isValid()) {
        mostraErroBanco(sql, q.lastError());
        return false;
    }
    return true;
}

void TClaNotasMes::monta() {
    for (qsizetype i = 0; i < notas_.size(); ++i) {
        const TNotaSintegra& n = notas_.at(i);
        const TResumoItens& r = resumos_.at(i);
        if (n.modelo != QLatin1String("65"))
            registros50_ << MontaRegistros50(n, r);
        if (n.vlrIPI > 0)
            registros51_ << MontaRegistros51(n, r);
        if (n.vlrICMSST > 0 || n.vlrBCST > 0)
            registros53_ << MontaRegistros53(n, r);
    }

    // Register 54 goes by note number; notes of one number keep the order of the other registers.
    QList<int> ordem54;
    for (int i = 0; i < int(notas_.size()); ++i)
        if (Entra54(notas_.at(i)))
            ordem54 << i;
    std::stable_sort(ordem54.begin(), ordem54.end(),
                     [&](int a, int b) { return notas_.at(a).numnf < notas_.at(b).numnf; });
    QList<int> posicao(notas_.size(), 0);
    for (int p = 0; p < int(ordem54.size()); ++p)
        posicao[ordem54.at(p)] = p;
    std::sort(itens54_.begin(), itens54_.end(), [&](const Item54& a, const Item54& b) {
        if (a.nota != b.nota)
            return posicao.at(a.nota) < posicao.at(b.nota);
        if (a.numItem != b.numItem)
            return a.numItem < b.numItem;
        return a.id < b.id;
    });
    qsizetype proximo = 0;
    for (int nota : std::as_const(ordem54)) {
        while (proximo < itens54_.size() && itens54_.at(proximo).nota == nota) {
            registros54_ << itens54_.at(proximo).registro;
            produtos54_ << itens54_.at(proximo).produto;
            ++proximo;
        }
        registros54_ << MontaRegistros54Acessorios(notas_.at(nota), resumos_.at(nota));
    }
    itens54_.clear();
    itens54_.squeeze();
    notas_.clear();
    resumos_.clear();
    indicePorId_.clear();
}

QStringList TClaNotasMes::Toma54(TContextoSintegra& ctx) {
    // Codes repeat item after item; the set (ordered by the locale, slower to search) sees each
    // spelling once, in file order, so the first spelling of a code is the one it keeps.
    QSet<QString> vistos;
    for (const QString& produto : std::as_const(produtos54_))
        if (!vistos.contains(produto)) {
            vistos.insert(produto);
            ctx.produtos.Adiciona(produto);
        }
    produtos54_.clear();
    return std::exchange(registros54_, {});
}
