// Measures the generation of the SINTEGRA file of a busy month against one plain scan of the same
// note and item rows through the same client library, and reports the peak resident memory.
//
//   zep_bench_sintegra [notes, default 100000] [items, default 1000000] [folder, default /tmp]
//                      [consumer-note items, default 100000]
//
// The database is made in the folder, filled with one month of notes (a mix of exits, entries,
// IPI, tax substitution, freight, several CFOPs and rates) and of consumer notes (four items
// each, one or two rates) and removed at the end, with the file.

#include "common/GlobalState.h"
#include "common/ZepDialogs.h"
#include "db/TDMZep.h"
#include "db/ZepCriTab.h"
#include "db/ZepDinheiro.h"
#include "sintegra/TClaGeraArquivo.h"
#include "validation/ZepDigito.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <sys/resource.h>

#include <cstdio>
#include <ctime>

namespace {

// Products P000000 to P009999 are inserted, and item codes are drawn from the same range.
constexpr int kProdutos = 10000;

// Peak resident memory of the process so far; ru_maxrss is in KiB on Linux.
long picoMemoriaKiB() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss;
}

// CPU time of the process (engine included: it runs in-process), which the other work of a busy
// machine does not inflate the way it inflates wall-clock time.
double cpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// Reads a field of /proc/self/status, such as "VmRSS:   123456 kB", and returns the number,
// 123456. Returns 0 when the file cannot be read or the field is absent.
long campoStatusKiB(const char* campo) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray nome(campo);
    for (const QByteArray& linha : f.readAll().split('\n'))
        if (linha.startsWith(nome))
            return linha.mid(nome.size()).trimmed().split(' ').value(0).toLong();
    return 0;
}

long memoriaAtualKiB() {
    return campoStatusKiB("VmRSS:");
}

// Starts a new peak of resident memory here (Linux 4.0 and later), so the peak read afterwards is
// that of the generation alone, not of filling the database; false where the system cannot.
bool zeraPicoMemoria() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    // Writing "5" resets the peak; success requires the one byte to be written.
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

// Always returns false, so callers can report and return in one statement.
bool falha(const QSqlQuery& q, const char* onde) {
    std::fprintf(stderr, "%s: %s\n", onde, qPrintable(q.lastError().text()));
    return false;
}

// A counterpart CNPJ with valid check digits (the run checks the file before it keeps it).
QString cnpjValido(qint64 base12) {
    // The 12-digit base, zero-padded.
    const QString base = QStringLiteral("%1").arg(base12, 12, 10, QLatin1Char('0'));
    // Tries the suffixes 00 to 99 and keeps the first that ChkCNPJ accepts. If none passes, the
    // base with 00 is returned.
    for (int dv = 0; dv < 100; ++dv) {
        const QString cnpj = base + QStringLiteral("%1").arg(dv, 2, 10, QLatin1Char('0'));
        if (ChkCNPJ(cnpj))
            return cnpj;
    }
    return base + QStringLiteral("00");
}

bool preenche(const QSqlDatabase& db, int notas, qint64 itens) {
    QSqlQuery q(db);
    // The company row uses the same CNPJ and IE that main later puts in GlobalState for the
    // generation.
    if (!q.exec(QStringLiteral("INSERT INTO TBID (CNPJ, IE, RAZSOCIAL, LOGRADOURO, NUMERO, BAIRRO, MUNICIPIO, UF, "
                               "CEP, CONTATO, FONE) VALUES ('11222333000181', '110042490114', 'ATACADO DE TESTE LTDA', "
                               "'RUA DAS FLORES', '123', 'CENTRO', 'SAO PAULO', 'SP', '01001000', 'MARIA', "
                               "'1133335555')")))
        return falha(q, "TBID");

    // QSqlDatabase is a handle to the connection, so the transaction begun through this copy is
    // the one the queries below run in. It is committed at the end.
    QSqlDatabase conexao = db;
    conexao.transaction();
    QSqlQuery pr(db);
    pr.prepare(QStringLiteral("INSERT INTO TBPR (PRODUTO, DESCRICAO, UNIDADE, NCM) VALUES (:P, :D, 'UN', '84713012')"));
    // Product codes are P000000 to P009999, so no duplicate check is needed.
    for (int i = 0; i < kProdutos; ++i) {
        pr.bindValue(QStringLiteral(":P"), QStringLiteral("P%1").arg(i, 6, 10, QLatin1Char('0')));
        pr.bindValue(QStringLiteral(":D"), QStringLiteral("PRODUTO DE TESTE NUMERO %1").arg(i));
        if (!pr.exec())
            return falha(pr, "TBPR");
    }

    // Both inserts are prepared once; every placeholder is bound again for each row.
    QSqlQuery nf(db);
    nf.prepare(QStringLiteral(
        "INSERT INTO TBNF (ID, CNPJ, NUMNF, MODELO, SERIE, DTEMISSAO, DTSAIENT, IE, UF, CFOP, VLRBC, VLRICMS, VLRBCST, "
        "VLRICMSST, VLRPROD, VLRFRETE, VLRIPI, VLRTOTAL, SITUACAO, MESANOAPU, TIPOEMISSAO) VALUES (0, :CNPJ, :NUM, "
        "'55', '1', :EMI, :EMI2, '110042490114', 'SP', :CFOP, :BC, :ICMS, :BCST, :ICMSST, :PROD, :FRETE, :IPI, "
        ":TOTAL, :SIT, '032024', :TIPO)"));
    QSqlQuery it(db);
    it.prepare(QStringLiteral(
        "INSERT INTO TBITNF (ID, CNPJ, IE, UF, NUMNF, MODELO, SERIE, DTEMISSAO, NUMITEM, PRODUTO, CFOP, CST, QTD, "
        "VLRPROD, ALIQICMS, VLRIPI, VLRBC, VLRBCST, VLRICMSST, VLRDESC) VALUES (0, :CNPJ, '110042490114', 'SP', :NUM, "
        "'55', '1', :EMI, :ITEM, :PROD, :CFOP, :CST, :QTD, :VPROD, :ALIQ, :IPI, :BC, :BCST, :ICMSST, 0)"));

    // Fixed seed, so every run builds the same month.
    QRandomGenerator rng(57);
    const qint64 aliquotas[] = {1800, 1200, 700};
    qint64 feitos = 0;
    for (int n = 0; n < notas; ++n) {
        // Items spread evenly, so the month holds exactly the number asked for.
        const qint64 ate = (itens * (n + 1)) / notas;
        const int qtdItens = int(ate - feitos);
        // Every tenth note is an entry, every fifth has IPI, and every seventh has tax
        // substitution on its even-indexed items.
        const bool entrada = n % 10 == 9;
        const bool comIPI = n % 5 == 0;
        const bool comST = n % 7 == 0;
        // Built on the first note and kept for later calls: 5000 counterparts whose bases step by
        // 10001.
        static QList<QString> cnpjs;
        if (cnpjs.isEmpty())
            for (int k = 0; k < 5000; ++k)
                cnpjs << cnpjValido(100000000000LL + k * 10001LL);
        const QString& cnpj = cnpjs.at(n % 5000);
        const QString numero = QString::number(100000 + n);
        // Dates cycle over the 1st to the 28th of March 2024.
        const QDate emissao(2024, 3, 1 + n % 28);
        qint64 somaProd = 0, somaBC = 0, somaICMS = 0, somaIPI = 0, somaBCST = 0, somaST = 0;
        for (int i = 0; i < qtdItens; ++i) {
            const qint64 valor = 100 + rng.bounded(500000);
            // The rate rotates with the note, and every third item takes the next rate: note 0
            // gives 1800, 1800, 1200 for items 0, 1, 2.
            const qint64 aliq = aliquotas[(n + (i % 3 == 2 ? 1 : 0)) % 3];
            const bool itemST = comST && i % 2 == 0;
            const QString cfop =
                entrada ? QStringLiteral("1102") : (itemST ? QStringLiteral("5405") : QStringLiteral("5102"));
            const qint64 ipi = comIPI ? valor / 10 : 0;
            // The substitution base is the value plus a third. The ST tax is 18% of that base less
            // the item's own ICMS: value 3000 at 1800 gives base 4000, and 720 − 540 = 180.
            const qint64 bcst = itemST ? valor + valor / 3 : 0;
            const qint64 st = itemST ? bcst * 18 / 100 - valor * aliq / 10000 : 0;
            it.bindValue(QStringLiteral(":CNPJ"), cnpj);
            it.bindValue(QStringLiteral(":NUM"), numero);
            // Items take the emission as a date-time, while headers take the plain date.
            it.bindValue(QStringLiteral(":EMI"), emissao.startOfDay());
            it.bindValue(QStringLiteral(":ITEM"), i + 1);
            it.bindValue(QStringLiteral(":PROD"),
                         QStringLiteral("P%1").arg(rng.bounded(kProdutos), 6, 10, QLatin1Char('0')));
            it.bindValue(QStringLiteral(":CFOP"), cfop);
            it.bindValue(QStringLiteral(":CST"), itemST ? QStringLiteral("060") : QStringLiteral("000"));
            it.bindValue(QStringLiteral(":QTD"), ParamCentavos(100 + rng.bounded(5000)));
            it.bindValue(QStringLiteral(":VPROD"), ParamCentavos(valor));
            it.bindValue(QStringLiteral(":ALIQ"), ParamCentavos(aliq));
            it.bindValue(QStringLiteral(":IPI"), ParamCentavos(ipi));
            // Substitution items carry no ICMS base of their own, and below they are left out of
            // the header's base and ICMS sums.
            it.bindValue(QStringLiteral(":BC"), ParamCentavos(itemST ? 0 : valor));
            it.bindValue(QStringLiteral(":BCST"), ParamCentavos(bcst));
            it.bindValue(QStringLiteral(":ICMSST"), ParamCentavos(st));
            if (!it.exec())
                return falha(it, "TBITNF");
            somaProd += valor;
            somaIPI += ipi;
            somaBCST += bcst;
            somaST += st;
            if (!itemST) {
                somaBC += valor;
                somaICMS += valor * aliq / 10000;
            }
        }
        // feitos catches up to ate, so the next note's count is measured from here.
        feitos = ate;
        // Freight on every fourth note, at header level only.
        const qint64 frete = n % 4 == 0 ? 1500 : 0;
        nf.bindValue(QStringLiteral(":CNPJ"), cnpj);
        nf.bindValue(QStringLiteral(":NUM"), numero);
        nf.bindValue(QStringLiteral(":EMI"), emissao);
        nf.bindValue(QStringLiteral(":EMI2"), emissao);
        nf.bindValue(QStringLiteral(":CFOP"), entrada ? QStringLiteral("1102") : QStringLiteral("5102"));
        nf.bindValue(QStringLiteral(":BC"), ParamCentavos(somaBC));
        nf.bindValue(QStringLiteral(":ICMS"), ParamCentavos(somaICMS));
        nf.bindValue(QStringLiteral(":BCST"), ParamCentavos(somaBCST));
        nf.bindValue(QStringLiteral(":ICMSST"), ParamCentavos(somaST));
        nf.bindValue(QStringLiteral(":PROD"), ParamCentavos(somaProd));
        nf.bindValue(QStringLiteral(":FRETE"), ParamCentavos(frete));
        nf.bindValue(QStringLiteral(":IPI"), ParamCentavos(somaIPI));
        // The header total is products plus IPI plus ST plus freight.
        nf.bindValue(QStringLiteral(":TOTAL"), ParamCentavos(somaProd + somaIPI + somaST + frete));
        // Every fiftieth note has situation "2"; the others have "1".
        nf.bindValue(QStringLiteral(":SIT"), n % 50 == 49 ? QStringLiteral("2") : QStringLiteral("1"));
        nf.bindValue(QStringLiteral(":TIPO"), entrada ? QStringLiteral("T") : QStringLiteral("P"));
        if (!nf.exec())
            return falha(nf, "TBNF");
        // Prints progress on stderr every 10,000 notes.
        if (n % 10000 == 9999)
            std::fprintf(stderr, "  %d notas, %lld itens\n", n + 1, static_cast<long long>(feitos));
    }
    // The commit's result is returned, so a failed commit fails the fill.
    return conexao.commit();
}

// Consumer notes of the month, four items each: every third note at two rates, the others at one.
bool preencheConsumidor(const QSqlDatabase& db, qint64 itens) {
    QSqlDatabase conexao = db;
    conexao.transaction();
    QSqlQuery nf(db);
    nf.prepare(QStringLiteral(
        "INSERT INTO TBNF61 (ID, MODELO, SERIE, SUBSERIE, NUMNF, UF, DTEMISSAO, MESANOAPU, VLRBC, VLRICMS, VLRISENTO, "
        "VLROUTRAS, VLRDESC, VLRNTRIBU, VLRTOTAL) VALUES (0, '02', 'D', '', :NUM, 'SP', :EMI, '032024', :BC, :ICMS, 0, "
        "0, 0, 0, :TOTAL)"));
    QSqlQuery it(db);
    it.prepare(QStringLiteral(
        "INSERT INTO TBITNF61 (ID, MODELO, SERIE, SUBSERIE, NUMNF, UF, DTEMISSAO, NUMITEM, PRODUTO, QTD, VLRPROD, "
        "ALIQICMS, VLRBC, VLRDESC, VLRISENTA, VLROUTRAS, VLRNTRIB, MESANOAPU) VALUES (0, '02', 'D', '', :NUM, 'SP', "
        ":EMI, :ITEM, :PROD, :QTD, :VPROD, :ALIQ, :BC, 0, 0, 0, 0, '032024')"));
    QRandomGenerator rng(61);
    // Rounded up: 10 items give 3 notes, the last with only 2, since the inner loop stops when
    // feitos reaches itens. Zero items give no notes.
    const qint64 notas = (itens + 3) / 4;
    qint64 feitos = 0;
    for (qint64 n = 0; n < notas; ++n) {
        const QString numero = QStringLiteral("%1").arg(n + 1, 6, 10, QLatin1Char('0'));
        // Notes spread over the 1st to the 28th in order, since n·28 / notas is below 28.
        const QDate emissao(2024, 3, 1 + int((n * 28) / notas));
        qint64 somaProd = 0, somaICMS = 0;
        for (int i = 0; i < 4 && feitos < itens; ++i, ++feitos) {
            const qint64 valor = 100 + rng.bounded(20000);
            // Every third note, starting with the first, has its second and fourth items at 700;
            // all other items are at 1800.
            const qint64 aliq = n % 3 == 0 && i % 2 == 1 ? 700 : 1800;
            it.bindValue(QStringLiteral(":NUM"), numero);
            it.bindValue(QStringLiteral(":EMI"), emissao);
            it.bindValue(QStringLiteral(":ITEM"), i + 1);
            it.bindValue(QStringLiteral(":PROD"),
                         QStringLiteral("P%1").arg(rng.bounded(kProdutos), 6, 10, QLatin1Char('0')));
            it.bindValue(QStringLiteral(":QTD"), ParamCentavos(100 + rng.bounded(1000)));
            it.bindValue(QStringLiteral(":VPROD"), ParamCentavos(valor));
            it.bindValue(QStringLiteral(":ALIQ"), ParamCentavos(aliq));
            it.bindValue(QStringLiteral(":BC"), ParamCentavos(valor));
            if (!it.exec())
                return falha(it, "TBITNF61");
            somaProd += valor;
            somaICMS += valor * aliq / 10000;
        }
        nf.bindValue(QStringLiteral(":NUM"), numero);
        nf.bindValue(QStringLiteral(":EMI"), emissao);
        nf.bindValue(QStringLiteral(":BC"), ParamCentavos(somaProd));
        nf.bindValue(QStringLiteral(":ICMS"), ParamCentavos(somaICMS));
        // Base and total both equal the sum of the item values; exempt and other amounts are zero.
        nf.bindValue(QStringLiteral(":TOTAL"), ParamCentavos(somaProd));
        if (!nf.exec())
            return falha(nf, "TBNF61");
    }
    return conexao.commit();
}

// One pass over the same header and item rows, every column read, nothing built.
qint64 varreduraSimples(const QSqlDatabase& db) {
    qint64 linhas = 0;
    QSqlQuery n(db);
    // Forward-only lets the driver drop rows already read instead of keeping them for scrolling
    // back.
    n.setForwardOnly(true);
    n.exec(QStringLiteral(
        "SELECT N.ID, N.CNPJ, N.NUMNF, N.MODELO, N.SERIE, N.DTEMISSAO, N.DTSAIENT, N.IE, N.UF, N.CFOP, N.VLRBC, "
        "N.VLRICMS, N.VLRBCST, N.VLRICMSST, N.VLRFRETE, N.VLRSEGURO, N.VLROUTDESP, N.VLRIPI, N.VLRTOTAL, N.VLRPISCOF, "
        "N.VLRSERVIC, N.VLRCOMPLE, N.SITUACAO, N.TIPOEMISSAO FROM TBNF N WHERE N.MESANOAPU = '032024'"));
    // Each column is read and discarded; the counts 24, 22, 10 and 13 match the select lists.
    while (n.next()) {
        for (int c = 0; c < 24; ++c)
            n.value(c);
        ++linhas;
    }
    QSqlQuery i(db);
    i.setForwardOnly(true);
    // The item queries have no month filter and read every row of their tables, all of them in
    // March here.
    i.exec(QStringLiteral("SELECT I.CNPJ, I.IE, I.NUMNF, I.MODELO, I.SERIE, I.DTEMISSAO, I.ID, I.NUMITEM, I.CFOP, "
                          "I.CST, I.PRODUTO, I.QTD, I.VLRPROD, I.VLRIPI, I.VLRBC, I.VLRBCST, I.VLRICMSST, I.VLRDESC, "
                          "I.VLRFRETE, I.VLRSEGURO, I.VLROUTDESP, I.ALIQICMS FROM TBITNF I"));
    while (i.next()) {
        for (int c = 0; c < 22; ++c)
            i.value(c);
        ++linhas;
    }
    QSqlQuery c(db);
    c.setForwardOnly(true);
    c.exec(QStringLiteral("SELECT N.MODELO, N.SERIE, N.SUBSERIE, N.NUMNF, N.DTEMISSAO, N.VLRBC, N.VLRICMS, "
                          "N.VLRISENTO, N.VLROUTRAS, N.VLRTOTAL FROM TBNF61 N WHERE N.MESANOAPU = '032024'"));
    while (c.next()) {
        for (int k = 0; k < 10; ++k)
            c.value(k);
        ++linhas;
    }
    QSqlQuery ci(db);
    ci.setForwardOnly(true);
    ci.exec(QStringLiteral("SELECT I.MODELO, I.SERIE, I.SUBSERIE, I.NUMNF, I.DTEMISSAO, I.ID, I.PRODUTO, I.QTD, "
                           "I.VLRPROD, I.ALIQICMS, I.VLRBC, I.VLRISENTA, I.VLROUTRAS FROM TBITNF61 I"));
    while (ci.next()) {
        for (int k = 0; k < 13; ++k)
            ci.value(k);
        ++linhas;
    }
    // Sum of the rows from all four queries.
    return linhas;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    SetDialogHandler(&TerminalDialogHandler());
    const QStringList args = app.arguments();
    // Non-numeric arguments become 0. A zero note count or a negative item count prints the usage
    // and returns status 2.
    const int notas = args.size() > 1 ? args[1].toInt() : 100000;
    const qint64 itens = args.size() > 2 ? args[2].toLongLong() : 1000000;
    const QString pasta = args.size() > 3 ? args[3] : QStringLiteral("/tmp");
    const qint64 itensConsumidor = args.size() > 4 ? args[4].toLongLong() : 100000;
    if (notas <= 0 || itens < 0 || itensConsumidor < 0) {
        std::fprintf(stderr, "uso: zep_bench_sintegra [notas] [itens] [pasta] [itens de notas de consumidor]\n");
        return 2;
    }
    const QString dir = QDir(pasta).filePath(QStringLiteral("zep_bench_sintegra_%1").arg(app.applicationPid()));
    QDir().mkpath(dir);
    const QString banco = QDir(dir).filePath(QStringLiteral("SP_11222333000181_110042490114_ZEP.FDB"));
    int status = 1;
    {
        std::printf("Criando %s com %d notas e %lld itens, %lld itens de notas de consumidor ...\n", qPrintable(banco),
                    notas, static_cast<long long>(itens), static_cast<long long>(itensConsumidor));
        std::fflush(stdout);
        QElapsedTimer t;
        t.start();
        // dm lives inside the block, which ends after Desconecta and before the folder is removed.
        TDMZep dm;
        if (ZepCriTab::Executa(banco) && dm.ConectaBanco(banco) && preenche(dm.IBCConnection(), notas, itens) &&
            preencheConsumidor(dm.IBCConnection(), itensConsumidor)) {
            std::printf("Banco preenchido em %.1f s\n", t.nsecsElapsed() / 1e9);

            t.restart();
            varreduraSimples(dm.IBCConnection()); // warms the engine's cache for both contenders
            std::printf("Primeira varredura (cache frio): %.0f ms\n", t.nsecsElapsed() / 1e6);
            std::fflush(stdout);
            t.restart();
            double cpu = cpuMs();
            // The second scan is the measured one, in both wall time and CPU time.
            const qint64 linhas = varreduraSimples(dm.IBCConnection());
            const double varreduraMs = t.nsecsElapsed() / 1e6;
            const double varreduraCpuMs = cpuMs() - cpu;
            // Resident memory just before the generation, printed for comparison with the peak.
            const long rssAntes = memoriaAtualKiB();
            // The reset comes after filling and scanning, so VmHWM read after GeraArquivo covers
            // the generation alone when the reset returns true.
            const bool picoProprio = zeraPicoMemoria();

            // The generation's company identity, matching the TBID row inserted by preenche.
            GlobalState().CNPJ = QStringLiteral("11222333000181");
            GlobalState().IE = QStringLiteral("110042490114");
            TClaGeraArquivo geracao(dm.IBCConnection());
            t.restart();
            cpu = cpuMs();
            const bool ok = geracao.GeraArquivo({QStringLiteral("03/2024"), 3, 1, dir});
            const double geracaoMs = t.nsecsElapsed() / 1e6;
            const double geracaoCpuMs = cpuMs() - cpu;
            // Read right after the generation, before any other work can raise it.
            const long picoGeracao = campoStatusKiB("VmHWM:");
            if (ok) {
                std::printf("Varredura simples (%lld linhas): %.0f ms (CPU %.0f ms)\n", static_cast<long long>(linhas),
                            varreduraMs, varreduraCpuMs);
                std::printf("Geração do arquivo (%lld registros): %.0f ms (CPU %.0f ms)\n",
                            static_cast<long long>(geracao.QuantidadeRegistros()), geracaoMs, geracaoCpuMs);
                // A ratio above 1 means the generation costs more than one plain scan of its rows.
                std::printf("Razão geração / varredura: %.2f (CPU %.2f)\n", geracaoMs / varreduraMs,
                            geracaoCpuMs / varreduraCpuMs);
                std::printf("Memória residente antes da geração: %ld MiB; pico do processo: %ld MiB\n", rssAntes / 1024,
                            picoMemoriaKiB() / 1024);
                // The generation's own peak is printed only when the reset worked; otherwise VmHWM
                // would include filling the database.
                if (picoProprio)
                    std::printf("Pico de memória residente durante a geração: %ld MiB\n", picoGeracao / 1024);
                status = 0;
            }
            // The file is removed whether or not the generation succeeded.
            QFile::remove(geracao.NomeArquivo());
        }
        dm.Desconecta();
    }
    // Removes the database and anything else left in the folder.
    QDir(dir).removeRecursively();
    return status;
}
