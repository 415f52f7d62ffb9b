#include "sintegra/TClaNotasMes.h"

#include "common/ZepInterrupcao.h"
#include "common/ZepUtil.h"
#include "db/ZepDinheiro.h"
#include "db/ZepProcedimentos.h"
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
#include <QSqlRecord>
#include <QVariant>
#include <algorithm>
#include <array>
#include <functional>

namespace {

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

// The pass over the month: the schema's procedure gives each note header as a row of its own
// (the item columns null), then its items (the header columns null), in the order of register 54
// (number, then issue date and the rest of the key).
const QString kSqlMes = QStringLiteral("SELECT * FROM ") + kProcNotasMes + QStringLiteral("(:MES)");

// Where each column of the procedure's rows is, looked up by name once per run.
struct ColunasMes {
    int nId, nCnpj, nNumnf, nModelo, nSerie, nDtEmissao, nDtSaiEnt, nIe, nUf, nCfop, nVlrBC, nVlrICMS, nVlrBCST,
        nVlrICMSST, nVlrFrete, nVlrSeguro, nVlrOutDesp, nVlrIPI, nVlrTotal, nVlrPisCof, nVlrServic, nVlrComple,
        nSituacao, nTipoEmissao;
    int iId, iNumItem, iCfop, iCst, iProduto, iQtd, iVlrProd, iVlrIPI, iVlrBC, iVlrBCST, iVlrICMSST, iVlrDesc,
        iVlrFrete, iVlrSeguro, iVlrOutDesp, iAliqICMS;

    explicit ColunasMes(const QSqlRecord& r)
        : nId(r.indexOf(QStringLiteral("N_ID"))), nCnpj(r.indexOf(QStringLiteral("N_CNPJ"))),
          nNumnf(r.indexOf(QStringLiteral("N_NUMNF"))), nModelo(r.indexOf(QStringLiteral("N_MODELO"))),
          nSerie(r.indexOf(QStringLiteral("N_SERIE"))), nDtEmissao(r.indexOf(QStringLiteral("N_DTEMISSAO"))),
          nDtSaiEnt(r.indexOf(QStringLiteral("N_DTSAIENT"))), nIe(r.indexOf(QStringLiteral("N_IE"))),
          nUf(r.indexOf(QStringLiteral("N_UF"))), nCfop(r.indexOf(QStringLiteral("N_CFOP"))),
          nVlrBC(r.indexOf(QStringLiteral("N_VLRBC"))), nVlrICMS(r.indexOf(QStringLiteral("N_VLRICMS"))),
          nVlrBCST(r.indexOf(QStringLiteral("N_VLRBCST"))), nVlrICMSST(r.indexOf(QStringLiteral("N_VLRICMSST"))),
          nVlrFrete(r.indexOf(QStringLiteral("N_VLRFRETE"))), nVlrSeguro(r.indexOf(QStringLiteral("N_VLRSEGURO"))),
          nVlrOutDesp(r.indexOf(QStringLiteral("N_VLROUTDESP"))), nVlrIPI(r.indexOf(QStringLiteral("N_VLRIPI"))),
          nVlrTotal(r.indexOf(QStringLiteral("N_VLRTOTAL"))), nVlrPisCof(r.indexOf(QStringLiteral("N_VLRPISCOF"))),
          nVlrServic(r.indexOf(QStringLiteral("N_VLRSERVIC"))), nVlrComple(r.indexOf(QStringLiteral("N_VLRCOMPLE"))),
          nSituacao(r.indexOf(QStringLiteral("N_SITUACAO"))), nTipoEmissao(r.indexOf(QStringLiteral("N_TIPOEMISSAO"))),
          iId(r.indexOf(QStringLiteral("I_ID"))), iNumItem(r.indexOf(QStringLiteral("I_NUMITEM"))),
          iCfop(r.indexOf(QStringLiteral("I_CFOP"))), iCst(r.indexOf(QStringLiteral("I_CST"))),
          iProduto(r.indexOf(QStringLiteral("I_PRODUTO"))), iQtd(r.indexOf(QStringLiteral("I_QTD"))),
          iVlrProd(r.indexOf(QStringLiteral("I_VLRPROD"))), iVlrIPI(r.indexOf(QStringLiteral("I_VLRIPI"))),
          iVlrBC(r.indexOf(QStringLiteral("I_VLRBC"))), iVlrBCST(r.indexOf(QStringLiteral("I_VLRBCST"))),
          iVlrICMSST(r.indexOf(QStringLiteral("I_VLRICMSST"))), iVlrDesc(r.indexOf(QStringLiteral("I_VLRDESC"))),
          iVlrFrete(r.indexOf(QStringLiteral("I_VLRFRETE"))), iVlrSeguro(r.indexOf(QStringLiteral("I_VLRSEGURO"))),
          iVlrOutDesp(r.indexOf(QStringLiteral("I_VLROUTDESP"))), iAliqICMS(r.indexOf(QStringLiteral("I_ALIQICMS"))) {}
};

void leNota(const QSqlQuery& q, const ColunasMes& c, TNotaSintegra& n) {
    n.id = q.value(c.nId).toInt();
    n.cnpj = texto(q, c.nCnpj);
    n.numnf = texto(q, c.nNumnf);
    n.modelo = texto(q, c.nModelo);
    n.serie = texto(q, c.nSerie);
    n.dtEmissao = q.value(c.nDtEmissao).toDate();
    n.dtSaiEnt = q.value(c.nDtSaiEnt).toDate();
    n.ie = texto(q, c.nIe);
    n.uf = texto(q, c.nUf);
    n.cfop = texto(q, c.nCfop);
    n.vlrBC = LeCentavos(q.value(c.nVlrBC));
    n.vlrICMS = LeCentavos(q.value(c.nVlrICMS));
    n.vlrBCST = LeCentavos(q.value(c.nVlrBCST));
    n.vlrICMSST = LeCentavos(q.value(c.nVlrICMSST));
    n.vlrFrete = LeCentavos(q.value(c.nVlrFrete));
    n.vlrSeguro = LeCentavos(q.value(c.nVlrSeguro));
    n.vlrOutDesp = LeCentavos(q.value(c.nVlrOutDesp));
    n.vlrIPI = LeCentavos(q.value(c.nVlrIPI));
    n.vlrTotal = LeCentavos(q.value(c.nVlrTotal));
    n.vlrPisCof = LeCentavos(q.value(c.nVlrPisCof));
    n.vlrServic = LeCentavos(q.value(c.nVlrServic));
    n.vlrComple = LeCentavos(q.value(c.nVlrComple));
    n.situacao = texto(q, c.nSituacao);
    n.tipoEmissao = texto(q, c.nTipoEmissao);
}

void leItem(const QSqlQuery& q, const ColunasMes& c, TItemSintegra& it) {
    it.id = q.value(c.iId).toInt();
    it.numItem = numItem(q.value(c.iNumItem));
    it.cfop = texto(q, c.iCfop);
    it.cst = texto(q, c.iCst);
    it.produto = texto(q, c.iProduto);
    it.qtd = LeCentavos(q.value(c.iQtd));
    it.vlrProd = LeCentavos(q.value(c.iVlrProd));
    it.vlrIPI = LeCentavos(q.value(c.iVlrIPI));
    it.vlrBC = LeCentavos(q.value(c.iVlrBC));
    it.vlrBCST = LeCentavos(q.value(c.iVlrBCST));
    it.vlrICMSST = LeCentavos(q.value(c.iVlrICMSST));
    it.vlrDesc = LeCentavos(q.value(c.iVlrDesc));
    it.vlrFrete = LeCentavos(q.value(c.iVlrFrete));
    it.vlrSeguro = LeCentavos(q.value(c.iVlrSeguro));
    it.vlrOutDesp = LeCentavos(q.value(c.iVlrOutDesp));
    it.aliqICMS = LeCentavos(q.value(c.iAliqICMS));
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

QByteArray chaveOrdem50(const QSqlQuery& q, const ColunasMes& c) {
    QByteArray chave;
    chave.reserve(96);
    const QVariant data = q.value(c.nDtEmissao);
    if (data.isNull()) {
        chave.append('\0');
    } else {
        chave.append('\1');
        const quint64 dia = quint64(data.toDate().toJulianDay()) ^ (quint64(1) << 63);
        for (int i = 7; i >= 0; --i)
            chave.append(char((dia >> (8 * i)) & 0xFF));
    }
    for (int coluna : {c.nNumnf, c.nCnpj, c.nIe, c.nModelo, c.nSerie})
        poeTexto(chave, q.value(coluna));
    const quint32 id = quint32(q.value(c.nId).toInt()) ^ 0x80000000u;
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
        if (TResultado r = notas->le(ctx.conexao, ctx.periodo); !r) {
            ctx.Falha(r.Aviso());
            return nullptr;
        }
        ctx.notasMes = std::move(notas);
    }
    return ctx.notasMes.get();
}

TResultado TClaNotasMes::le(const QSqlDatabase& conexao, const TClaPeriodoSintegra& periodo) {
    Estado& e = *e_;
    for (TClaFilaRegistros* fila : {&e.fila50, &e.fila51, &e.fila53})
        if (!fila->Abre())
            return TResultado::Erro(fila->Erro());

    QSqlQuery q;
    if (TResultado r = ZepSql::Executa(conexao, q, kSqlMes, {{QStringLiteral(":MES"), periodo.MesAno()}}); !r)
        return r;
    const ColunasMes colunas(q.record());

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
        if (SinalRecebido())
            return TResultado::Erro(QStringLiteral("Geração interrompida: o arquivo não foi gravado."));
        if (!q.isNull(colunas.nId)) {
            fechaNota();
            leNota(q, colunas, nota);
            chave = chaveOrdem50(q, colunas);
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
        leItem(q, colunas, it);
        resumo.Adiciona(it);
        if (!entra54 || IsCfopRemessa54(it.cfop))
            continue;
        registros54 << MontaRegistro54Item(nota, it);
        if (!e.produtosVistos.contains(it.produto)) {
            e.produtosVistos.insert(it.produto);
            e.produtos54 << it.produto;
        }
    }
    if (q.lastError().isValid())
        return ZepSql::FalhaDSQL(kSqlMes, q.lastError());
    fechaNota();

    if (totalSemSituacao > 0) {
        if (totalSemSituacao > 10)
            semSituacao << QStringLiteral("e mais %1 nota(s)").arg(totalSemSituacao - 10);
        return TResultado::Erro(QStringLiteral("Nota fiscal sem situação válida (1 - normal, 2 - cancelada, 3 - "
                                               "denegada ou 4 - inutilizada):\r") +
                                semSituacao.join(QLatin1Char('\r')) +
                                QStringLiteral("\rCorrija a situação da nota. O arquivo não foi gerado."));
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
    if (!ordenou)
        return TResultado::Erro(e.ordem50.Erro());
    for (TClaFilaRegistros* fila : filas)
        if (!fila->Erro().isEmpty())
            return TResultado::Erro(fila->Erro());
    return {};
}

bool TClaNotasMes::descarrega(TClaFilaRegistros& fila, TContextoSintegra& ctx) {
    if (fila.Descarrega(ctx.registros))
        return true;
    return ctx.Falha(fila.Erro());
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
    if (!ordenou)
        return ctx.Falha(e_->ordem54.Erro());
    // The set (ordered by the locale, slower to search) sees each spelling once, in file order,
    // so the first spelling of a code is the one it keeps.
    for (const QString& produto : std::as_const(e_->produtos54))
        ctx.produtos.Adiciona(produto);
    return true;
}
