#include "sintegra/TClaNotasMes.h"

#include "common/ZepDialogs.h"
#include "common/ZepUtil.h"
#include "db/ZepDinheiro.h"
#include "db/ZepSql.h"
#include "sintegra/TClaFilaRegistros.h"
#include "sintegra/TClaGeradorRegistro.h"
#include "sintegra/TClaOrdenacaoExterna.h"
#include "sintegra/TClaSaidaSintegra.h"
#include "sintegra/ZepGeraSint50.h"
#include "sintegra/ZepGeraSint51.h"
#include "sintegra/ZepGeraSint53.h"
#include "sintegra/ZepGeraSint54.h"
#include "sintegra/ZepOrdemSintegra.h"
#include "sintegra/ZepSintegraFormato.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <array>
#include <functional>

namespace {

// The notes of this family: model 65 goes to the consumer registers (61 and 61R) only. Its IPI and
// ST have no register 51 or 53 of their own, since those link to a register 50 the NFC-e never has.
const QString kFiltroNotas = QStringLiteral("N.MESANOAPU = :MES AND N.MODELO <> '65'");

void mostraErroBanco(const QString& sql, const QSqlError& erro) {
    ZepSql::MostraErroDSQL(sql, erro, DialogKind::Error);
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

namespace {

// The pass over the month, as one statement: each note header as a row of its own (the item
// columns null), then its items (the header columns null), in the order of register 54 (number,
// then issue date and the rest of the key). The notes are walked along the index of the number,
// so the engine sorts nothing bigger than the notes of one number, and each note's items are
// looked up by number: memory in the engine stays the same for any size of month. The rest of
// the item key is compared as expressions on purpose: as plain columns the engine would also
// probe the indexes of series, model and IE, which hold nearly every row.
//
// Named placeholders would clash with the block's own variables, so the period is the block's one
// positional parameter; the engine binds it like any other.
const QString kSqlMes =
    QStringLiteral(
        "EXECUTE BLOCK (MES TYPE OF COLUMN TBNF.MESANOAPU = ?) RETURNS ("
        "N_ID TYPE OF COLUMN TBNF.ID, N_CNPJ TYPE OF COLUMN TBNF.CNPJ, N_NUMNF TYPE OF COLUMN TBNF.NUMNF, "
        "N_MODELO TYPE OF COLUMN TBNF.MODELO, N_SERIE TYPE OF COLUMN TBNF.SERIE, "
        "N_DTEMISSAO TYPE OF COLUMN TBNF.DTEMISSAO, N_DTSAIENT TYPE OF COLUMN TBNF.DTSAIENT, "
        "N_IE TYPE OF COLUMN TBNF.IE, N_UF TYPE OF COLUMN TBNF.UF, N_CFOP TYPE OF COLUMN TBNF.CFOP, "
        "N_VLRBC TYPE OF COLUMN TBNF.VLRBC, N_VLRICMS TYPE OF COLUMN TBNF.VLRICMS, "
        "N_VLRBCST TYPE OF COLUMN TBNF.VLRBCST, N_VLRICMSST TYPE OF COLUMN TBNF.VLRICMSST, "
        "N_VLRFRETE TYPE OF COLUMN TBNF.VLRFRETE, N_VLRSEGURO TYPE OF COLUMN TBNF.VLRSEGURO, "
        "N_VLROUTDESP TYPE OF COLUMN TBNF.VLROUTDESP, N_VLRIPI TYPE OF COLUMN TBNF.VLRIPI, "
        "N_VLRTOTAL TYPE OF COLUMN TBNF.VLRTOTAL, N_VLRPISCOF TYPE OF COLUMN TBNF.VLRPISCOF, "
        "N_VLRSERVIC TYPE OF COLUMN TBNF.VLRSERVIC, N_VLRCOMPLE TYPE OF COLUMN TBNF.VLRCOMPLE, "
        "N_SITUACAO TYPE OF COLUMN TBNF.SITUACAO, N_TIPOEMISSAO TYPE OF COLUMN TBNF.TIPOEMISSAO, "
        "I_ID TYPE OF COLUMN TBITNF.ID, I_NUMITEM TYPE OF COLUMN TBITNF.NUMITEM, I_CFOP TYPE OF COLUMN TBITNF.CFOP, "
        "I_CST TYPE OF COLUMN TBITNF.CST, I_PRODUTO TYPE OF COLUMN TBITNF.PRODUTO, I_QTD TYPE OF COLUMN TBITNF.QTD, "
        "I_VLRPROD TYPE OF COLUMN TBITNF.VLRPROD, I_VLRIPI TYPE OF COLUMN TBITNF.VLRIPI, "
        "I_VLRBC TYPE OF COLUMN TBITNF.VLRBC, I_VLRBCST TYPE OF COLUMN TBITNF.VLRBCST, "
        "I_VLRICMSST TYPE OF COLUMN TBITNF.VLRICMSST, I_VLRDESC TYPE OF COLUMN TBITNF.VLRDESC, "
        "I_VLRFRETE TYPE OF COLUMN TBITNF.VLRFRETE, I_VLRSEGURO TYPE OF COLUMN TBITNF.VLRSEGURO, "
        "I_VLROUTDESP TYPE OF COLUMN TBITNF.VLROUTDESP, I_ALIQICMS TYPE OF COLUMN TBITNF.ALIQICMS) AS "
        "DECLARE K_CNPJ TYPE OF COLUMN TBNF.CNPJ; DECLARE K_IE TYPE OF COLUMN TBNF.IE; "
        "DECLARE K_NUMNF TYPE OF COLUMN TBNF.NUMNF; DECLARE K_MODELO TYPE OF COLUMN TBNF.MODELO; "
        "DECLARE K_SERIE TYPE OF COLUMN TBNF.SERIE; DECLARE K_DTEMISSAO TYPE OF COLUMN TBNF.DTEMISSAO; "
        "DECLARE K_NUMERO TYPE OF COLUMN TBNF.NUMNF; DECLARE K_ANTERIOR TYPE OF COLUMN TBNF.NUMNF; "
        "DECLARE K_PRIMEIRO SMALLINT = 1; DECLARE K_LINHA CHAR(8) CHARACTER SET OCTETS; "
        "BEGIN FOR SELECT N.NUMNF FROM TBNF N WHERE ") +
    kFiltroNotas +
    QStringLiteral(" ORDER BY N.NUMNF INTO K_NUMERO DO "
                   "IF (K_PRIMEIRO = 1 OR K_NUMERO IS DISTINCT FROM K_ANTERIOR) THEN BEGIN "
                   "K_PRIMEIRO = 0; K_ANTERIOR = K_NUMERO; "
                   "FOR SELECT N.RDB$DB_KEY FROM TBNF N WHERE N.NUMNF IS NOT DISTINCT FROM :K_NUMERO AND ") +
    kFiltroNotas +
    QStringLiteral(
        " ORDER BY N.DTEMISSAO, N.CNPJ, N.IE, N.MODELO, N.SERIE, N.ID INTO K_LINHA DO BEGIN "
        "SELECT N.ID, N.CNPJ, N.NUMNF, N.MODELO, N.SERIE, N.DTEMISSAO, N.DTSAIENT, N.IE, N.UF, N.CFOP, N.VLRBC, "
        "N.VLRICMS, N.VLRBCST, N.VLRICMSST, N.VLRFRETE, N.VLRSEGURO, N.VLROUTDESP, N.VLRIPI, N.VLRTOTAL, N.VLRPISCOF, "
        "N.VLRSERVIC, N.VLRCOMPLE, N.SITUACAO, N.TIPOEMISSAO FROM TBNF N WHERE N.RDB$DB_KEY = :K_LINHA "
        "INTO N_ID, N_CNPJ, N_NUMNF, N_MODELO, N_SERIE, N_DTEMISSAO, N_DTSAIENT, N_IE, N_UF, N_CFOP, N_VLRBC, "
        "N_VLRICMS, N_VLRBCST, N_VLRICMSST, N_VLRFRETE, N_VLRSEGURO, N_VLROUTDESP, N_VLRIPI, N_VLRTOTAL, N_VLRPISCOF, "
        "N_VLRSERVIC, N_VLRCOMPLE, N_SITUACAO, N_TIPOEMISSAO; "
        "SUSPEND; "
        "K_CNPJ = N_CNPJ; K_IE = N_IE; K_NUMNF = N_NUMNF; K_MODELO = N_MODELO; K_SERIE = N_SERIE; "
        "K_DTEMISSAO = N_DTEMISSAO; "
        "N_ID = NULL; N_CNPJ = NULL; N_NUMNF = NULL; N_MODELO = NULL; N_SERIE = NULL; N_DTEMISSAO = NULL; "
        "N_DTSAIENT = NULL; N_IE = NULL; N_UF = NULL; N_CFOP = NULL; N_VLRBC = NULL; N_VLRICMS = NULL; "
        "N_VLRBCST = NULL; N_VLRICMSST = NULL; N_VLRFRETE = NULL; N_VLRSEGURO = NULL; N_VLROUTDESP = NULL; "
        "N_VLRIPI = NULL; N_VLRTOTAL = NULL; N_VLRPISCOF = NULL; N_VLRSERVIC = NULL; N_VLRCOMPLE = NULL; "
        "N_SITUACAO = NULL; N_TIPOEMISSAO = NULL; "
        "FOR SELECT I.ID, I.NUMITEM, I.CFOP, I.CST, I.PRODUTO, I.QTD, I.VLRPROD, I.VLRIPI, I.VLRBC, I.VLRBCST, "
        "I.VLRICMSST, I.VLRDESC, I.VLRFRETE, I.VLRSEGURO, I.VLROUTDESP, I.ALIQICMS FROM TBITNF I "
        "WHERE I.NUMNF = :K_NUMNF AND I.CNPJ || '' = :K_CNPJ AND I.IE || '' = :K_IE AND "
        "I.MODELO || '' = :K_MODELO AND I.SERIE || '' = :K_SERIE AND I.DTEMISSAO = :K_DTEMISSAO "
        "ORDER BY COALESCE(I.NUMITEM, 0), I.ID "
        "INTO I_ID, I_NUMITEM, I_CFOP, I_CST, I_PRODUTO, I_QTD, I_VLRPROD, I_VLRIPI, I_VLRBC, I_VLRBCST, I_VLRICMSST, "
        "I_VLRDESC, I_VLRFRETE, I_VLRSEGURO, I_VLROUTDESP, I_ALIQICMS DO SUSPEND; "
        "I_ID = NULL; I_NUMITEM = NULL; I_CFOP = NULL; I_CST = NULL; I_PRODUTO = NULL; I_QTD = NULL; "
        "I_VLRPROD = NULL; I_VLRIPI = NULL; I_VLRBC = NULL; I_VLRBCST = NULL; I_VLRICMSST = NULL; I_VLRDESC = NULL; "
        "I_VLRFRETE = NULL; I_VLRSEGURO = NULL; I_VLROUTDESP = NULL; I_ALIQICMS = NULL; "
        "END END END");

constexpr int kColunaItem = 24; // first item column of a row

void leNota(const QSqlQuery& q, TNotaSintegra& n) {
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
}

void leItem(const QSqlQuery& q, TItemSintegra& it) {
    constexpr int c = kColunaItem;
    it.id = q.value(c).toInt();
    it.numItem = numItem(q.value(c + 1));
    it.cfop = texto(q, c + 2);
    it.cst = texto(q, c + 3);
    it.produto = texto(q, c + 4);
    it.qtd = LeCentavos(q.value(c + 5));
    it.vlrProd = LeCentavos(q.value(c + 6));
    it.vlrIPI = LeCentavos(q.value(c + 7));
    it.vlrBC = LeCentavos(q.value(c + 8));
    it.vlrBCST = LeCentavos(q.value(c + 9));
    it.vlrICMSST = LeCentavos(q.value(c + 10));
    it.vlrDesc = LeCentavos(q.value(c + 11));
    it.vlrFrete = LeCentavos(q.value(c + 12));
    it.vlrSeguro = LeCentavos(q.value(c + 13));
    it.vlrOutDesp = LeCentavos(q.value(c + 14));
    it.aliqICMS = LeCentavos(q.value(c + 15));
}

// The order of registers 50, 51 and 53 (issue date, number, CNPJ, IE, model, series, row id;
// nulls first, as the engine orders) as a key compared byte by byte.
void poeTexto(QByteArray& chave, const QVariant& valor) {
    if (valor.isNull()) {
        chave.append('\0');
        return;
    }
    chave.append('\1');
    QString s = valor.toString();
    while (!s.isEmpty() && s.back() == QLatin1Char(' '))
        s.chop(1);
    for (QChar c : std::as_const(s)) {
        chave.append(char(c.unicode() >> 8));
        chave.append(char(c.unicode() & 0xFF));
    }
    chave.append("\0\0", 2);
}

QByteArray chaveOrdem50(const QSqlQuery& q) {
    QByteArray chave;
    chave.reserve(96);
    const QVariant data = q.value(5);
    if (data.isNull()) {
        chave.append('\0');
    } else {
        chave.append('\1');
        const quint64 dia = quint64(data.toDate().toJulianDay()) ^ (quint64(1) << 63);
        for (int i = 7; i >= 0; --i)
            chave.append(char((dia >> (8 * i)) & 0xFF));
    }
    for (int coluna : {2, 1, 7, 3, 4})
        poeTexto(chave, q.value(coluna));
    const quint32 id = quint32(q.value(0).toInt()) ^ 0x80000000u;
    for (int i = 3; i >= 0; --i)
        chave.append(char((id >> (8 * i)) & 0xFF));
    return chave;
}

// The records of one note for one register, carried through the sort: per record its length and
// its UTF-8 text.
void poeRegistro(QByteArray& dados, const QString& texto) {
    const QByteArray bytes = texto.toUtf8();
    const quint32 n = quint32(bytes.size());
    const char cabecalho[4] = {char(n & 0xFF), char((n >> 8) & 0xFF), char((n >> 16) & 0xFF), char((n >> 24) & 0xFF)};
    dados.append(cabecalho, 4);
    dados.append(bytes);
}

template <class F> void paraCadaRegistro(const QByteArray& dados, F f) {
    qsizetype p = 0;
    while (p + 4 <= dados.size()) {
        const auto* u = reinterpret_cast<const unsigned char*>(dados.constData() + p);
        const qsizetype n =
            qsizetype(quint32(u[0]) | (quint32(u[1]) << 8) | (quint32(u[2]) << 16) | (quint32(u[3]) << 24));
        f(QString::fromUtf8(dados.constData() + p + 4, n));
        p += 4 + n;
    }
}

struct RegistroOrdenado {
    QByteArray chave; // ChaveOrdemRegistro
    QString texto;
};

// The records of a note for one register, in the order of their type (stable).
QList<RegistroOrdenado> ordena(const QStringList& registros) {
    QList<RegistroOrdenado> l;
    l.reserve(registros.size());
    for (const QString& r : registros)
        l.append(RegistroOrdenado{ChaveOrdemRegistro(r), r});
    std::stable_sort(l.begin(), l.end(),
                     [](const RegistroOrdenado& a, const RegistroOrdenado& b) { return a.chave < b.chave; });
    return l;
}

// The records reach the sort grouped by note, each group in order and keyed by its first record.
// A group may hold records that belong after the first record of a later group (a note with entry
// and exit CFOPs dated differently; notes that share the key fields, such as two models of one
// number), so the records wait here until no later group can come before them, and equal keys keep
// the order of their groups.
class Intercalacao {
public:
    explicit Intercalacao(std::function<void(const QString&)> emite) : emite_(std::move(emite)) {}

    void Acrescenta(const QByteArray& dados) {
        QStringList registros;
        paraCadaRegistro(dados, [&registros](const QString& r) { registros << r; });
        const QList<RegistroOrdenado> grupo = ordena(registros);
        if (grupo.isEmpty())
            return;
        solta(&grupo.first().chave);
        for (const RegistroOrdenado& r : grupo) {
            const auto onde =
                std::upper_bound(espera_.begin(), espera_.end(), r.chave,
                                 [](const QByteArray& chave, const RegistroOrdenado& e) { return chave < e.chave; });
            espera_.insert(onde, r);
        }
    }
    void Conclui() { solta(nullptr); }

private:
    // Every record waiting whose key is not above `ate` (all of them when null).
    void solta(const QByteArray* ate) {
        qsizetype n = 0;
        while (n < espera_.size() && (!ate || !(*ate < espera_.at(n).chave)))
            emite_(espera_.at(n++).texto);
        espera_.remove(0, n);
    }

    std::function<void(const QString&)> emite_;
    QList<RegistroOrdenado> espera_;
};

// The sort key of a note's group of records of one register: the register, the key of its first
// record in the order of the type, then the note (issue date, number, CNPJ, IE, model, series,
// row id) for groups whose first records tie.
QByteArray chaveGrupo(char registro, const QStringList& registros, const QByteArray& chaveNota) {
    QByteArray primeira;
    for (const QString& r : registros) {
        const QByteArray k = ChaveOrdemRegistro(r);
        if (primeira.isNull() || k < primeira)
            primeira = k;
    }
    return QByteArray(1, registro) + primeira + QByteArray(1, '\0') + chaveNota;
}

} // namespace

struct TClaNotasMes::Estado {
    TClaFilaRegistros fila50, fila51, fila53;
    // The records of each note, from the order of the pass to the order of their type: 50, 51 and
    // 53 into their queues once the pass is over, 54 straight to the file in its turn.
    TClaOrdenacaoExterna ordem50, ordem54;
    // The distinct CFOPs of the 50 records, marked as entries and exits when 50 is written.
    QSet<QString> cfops50;
    // Each spelling of a product code once, in the order of the pass.
    QSet<QString> produtosVistos;
    QStringList produtos54;
};

TClaNotasMes::TClaNotasMes() : e_(std::make_unique<Estado>()) {}
TClaNotasMes::~TClaNotasMes() = default;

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
    Estado& e = *e_;
    for (TClaFilaRegistros* fila : {&e.fila50, &e.fila51, &e.fila53})
        if (!fila->Abre()) {
            ShowMessageKind(DialogKind::Error, fila->Erro());
            return false;
        }

    QSqlQuery q(conexao);
    q.setForwardOnly(true);
    bool ok = q.prepare(kSqlMes);
    if (ok) {
        q.addBindValue(periodo.MesAno());
        ok = q.exec();
    }
    if (!ok) {
        mostraErroBanco(kSqlMes, q.lastError());
        return false;
    }

    // A situation the file has no character for would leave a record one short; the user fixes
    // the note instead of receiving a file the authority rejects. The pass goes on to name them.
    QStringList semSituacao;
    qsizetype totalSemSituacao = 0;

    TNotaSintegra nota;
    TResumoItens resumo;
    bool temNota = false;
    bool entra54 = false;
    TItemSintegra it;
    QByteArray chave;
    QStringList registros54;
    QByteArray dados;
    // The note's records of one register, as one group of the sort.
    auto agrupa = [&](TClaOrdenacaoExterna& ordem, char registro, const QStringList& registros) {
        if (registros.isEmpty())
            return;
        dados.resize(0);
        for (const QString& r : registros)
            poeRegistro(dados, r);
        ordem.Acrescenta(chaveGrupo(registro, registros, chave), dados);
    };
    auto fechaNota = [&] {
        if (!temNota || totalSemSituacao > 0)
            return;
        agrupa(e.ordem50, 0, MontaRegistros50(nota, resumo));
        for (const QString& cfop : CfopsRegistros50(nota, resumo))
            e.cfops50.insert(cfop);
        if (nota.vlrIPI > 0)
            agrupa(e.ordem50, 1, MontaRegistros51(nota, resumo));
        if (nota.vlrICMSST > 0 || nota.vlrBCST > 0)
            agrupa(e.ordem50, 2, MontaRegistros53(nota, resumo));
        if (entra54) {
            registros54 << MontaRegistros54Acessorios(nota, resumo);
            agrupa(e.ordem54, 3, registros54);
        }
        registros54.clear();
    };

    while (q.next()) {
        if (!q.isNull(0)) {
            fechaNota();
            leNota(q, nota);
            chave = chaveOrdem50(q);
            resumo = TResumoItens();
            temNota = true;
            if (CaractereSituacao(nota.situacao).isEmpty()) {
                if (++totalSemSituacao <= 10)
                    semSituacao << descreveNota(nota);
            }
            entra54 = totalSemSituacao == 0 && Entra54(nota);
            continue;
        }
        if (!temNota || totalSemSituacao > 0)
            continue;
        leItem(q, it);
        resumo.Adiciona(it);
        if (!entra54 || IsCfopRemessa54(it.cfop))
            continue;
        registros54 << MontaRegistro54Item(nota, it);
        if (!e.produtosVistos.contains(it.produto)) {
            e.produtosVistos.insert(it.produto);
            e.produtos54 << it.produto;
        }
    }
    if (q.lastError().isValid()) {
        mostraErroBanco(kSqlMes, q.lastError());
        return false;
    }
    fechaNota();

    if (totalSemSituacao > 0) {
        if (totalSemSituacao > 10)
            semSituacao << QStringLiteral("e mais %1 nota(s)").arg(totalSemSituacao - 10);
        ShowMessageKind(DialogKind::Error,
                        QStringLiteral("Nota fiscal sem situação válida (1 - normal, 2 - cancelada, 3 - denegada "
                                       "ou 4 - inutilizada):\r") +
                            semSituacao.join(QLatin1Char('\r')) +
                            QStringLiteral("\rCorrija a situação da nota. O arquivo não foi gerado."));
        return false;
    }
    // Registers 50, 51 and 53 in their order, each into its own queue.
    TClaFilaRegistros* filas[3] = {&e.fila50, &e.fila51, &e.fila53};
    std::array<Intercalacao, 3> intercalacoes{Intercalacao([&](const QString& r) { e.fila50.Acrescenta(r); }),
                                              Intercalacao([&](const QString& r) { e.fila51.Acrescenta(r); }),
                                              Intercalacao([&](const QString& r) { e.fila53.Acrescenta(r); })};
    int registroAtual = 0;
    const bool ordenou = e.ordem50.Conclui([&](const QByteArray& chaveGrupo, const QByteArray& registros) {
        const int registro = int(chaveGrupo.at(0));
        while (registroAtual < registro)
            intercalacoes[std::size_t(registroAtual++)].Conclui();
        intercalacoes[std::size_t(registro)].Acrescenta(registros);
        return true;
    });
    for (Intercalacao& i : intercalacoes)
        i.Conclui();
    if (!ordenou) {
        ShowMessageKind(DialogKind::Error, e.ordem50.Erro());
        return false;
    }
    for (TClaFilaRegistros* fila : filas)
        if (!fila->Erro().isEmpty()) {
            ShowMessageKind(DialogKind::Error, fila->Erro());
            return false;
        }
    return true;
}

bool TClaNotasMes::descarrega(TClaFilaRegistros& fila, TContextoSintegra& ctx) {
    if (fila.Descarrega(ctx.registros))
        return true;
    ShowMessageKind(DialogKind::Error, fila.Erro());
    return false;
}

bool TClaNotasMes::Descarrega50(TContextoSintegra& ctx) {
    for (const QString& cfop : std::as_const(e_->cfops50))
        MarcaMovimento(ctx, cfop);
    return descarrega(e_->fila50, ctx);
}

bool TClaNotasMes::Descarrega51(TContextoSintegra& ctx) {
    return descarrega(e_->fila51, ctx);
}

bool TClaNotasMes::Descarrega53(TContextoSintegra& ctx) {
    return descarrega(e_->fila53, ctx);
}

bool TClaNotasMes::Descarrega54(TContextoSintegra& ctx) {
    Intercalacao intercalacao([&ctx](const QString& r) { ctx.registros << r; });
    const bool ordenou = e_->ordem54.Conclui([&](const QByteArray&, const QByteArray& registros) {
        intercalacao.Acrescenta(registros);
        return true;
    });
    intercalacao.Conclui();
    if (!ordenou) {
        ShowMessageKind(DialogKind::Error, e_->ordem54.Erro());
        return false;
    }
    // The set (ordered by the locale, slower to search) sees each spelling once, in file order,
    // so the first spelling of a code is the one it keeps.
    for (const QString& produto : std::as_const(e_->produtos54))
        ctx.produtos.Adiciona(produto);
    return true;
}
