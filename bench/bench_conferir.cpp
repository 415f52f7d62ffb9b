// Measures the SINTEGRA file checker on a big, valid-looking month (registers 10, 11, one 50 and
// three 54 per note, 75 per product, 90) against wc -l on the same file in the same run, and
// prints the ratio and the peak resident memory of this process. The goals: a month of 50 MiB in
// 0.25 s at most, and 1 GiB in at most 10 times wc -l.
//
//   zep_bench_conferir [size in MiB, default 1024] [folder, default /tmp] [manter]
// With "manter" the file is kept (for a profiler run of zep-cli conferir).

#include "sintegra/TClaConferenteSintegra.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kProdutos = 5000;
constexpr int kParticipantes = 1000;

// Mod-11 check digit. Weights run 2, 3, … up to maxPeso from the rightmost digit, then restart at
// 2. A remainder of 0 or 1 gives 0; any other remainder r gives 11 − r. For "12" with maxPeso 9:
// 2·2 + 1·3 = 7, r = 7, digit 4.
int dv(const QByteArray& digitos, int maxPeso) {
    int soma = 0, peso = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        soma += (digitos[i] - '0') * peso;
        peso = peso == maxPeso ? 2 : peso + 1;
    }
    const int r = soma % 11;
    return r < 2 ? 0 : 11 - r;
}

// Builds 14 digits: an eight-digit base, then "0001", then two check digits, the second computed
// over the first as well. The base 20000000 + i·7919 stays within eight digits for every i below
// kParticipantes; the largest is 27911081.
QByteArray cnpj(int i) {
    QByteArray b = QByteArray::number(20000000 + i * 7919).rightJustified(8, '0') + "0001";
    b += char('0' + dv(b, 9));
    b += char('0' + dv(b, 9));
    return b;
}

// Pads with zeros to width w. rightJustified does not cut, so a longer value widens the field
// instead of being truncated.
QByteArray n(qint64 v, int w) {
    return QByteArray::number(v).rightJustified(w, '0');
}

// The product code is "P" plus six digits, padded with spaces to 14 characters. Registers 54 and
// 75 use the same form, so every item refers to a listed product.
QByteArray produto(int i) {
    return ("P" + n(i, 6)).leftJustified(14, ' ');
}

bool makeFile(const QString& name, qint64 bytes) {
    QFile f(name);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // Every line is taken as 128 bytes (the 90 register below is 126 characters plus CRLF), and
    // the file holds 3 + 4·notas + kProdutos lines, so this solves for notas. 50 MiB gives 409,600
    // lines, less 5,003, over 4: 101,149 notes. Sizes too small for the fixed lines still get one
    // note.
    const qint64 notas = std::max<qint64>(1, (bytes / 128 - kProdutos - 3) / 4);
    std::vector<QByteArray> cnpjs;
    for (int i = 0; i < kParticipantes; ++i)
        cnpjs.push_back(cnpj(i));
    QByteArray chunk;
    // Buffers the output and writes it in blocks of at least 1 MiB, or whatever is left when
    // sempre is set. A short write returns false, and the block is cleared either way.
    auto flush = [&](bool sempre) {
        if (chunk.size() < (1 << 20) && !sempre)
            return true;
        const bool ok = f.write(chunk) == chunk.size();
        chunk.clear();
        return ok;
    };
    // Appends one register with CRLF and passes on the flush result, so a failed write reaches the
    // caller's check.
    auto linha = [&](const QByteArray& r) {
        chunk += r;
        chunk += "\r\n";
        return flush(false);
    };
    const QByteArray informante = "11222333000181";
    linha("10" + informante + "110042490114  " + QByteArray("EMPRESA DE TESTE LTDA").leftJustified(35, ' ') +
          QByteArray("SAO PAULO").leftJustified(30, ' ') + "SP" + n(0, 10) + "2024020120240229331");
    linha("11" + QByteArray("RUA DAS FLORES").leftJustified(34, ' ') + "00123" + QByteArray(22, ' ') +
          QByteArray("CENTRO").leftJustified(15, ' ') + "01001000" + QByteArray("MARIA").leftJustified(28, ' ') +
          "001133335555");
    // A note's counterpart cycles through the 1000 participants, and its number is i / 1000, so
    // each (participant, number) pair occurs once. For example, i = 2500 gives participant 500,
    // number 000002. valorItem stays between 1000 and 90999.
    auto chave = [&](qint64 i) { return cnpjs[std::size_t(i % kParticipantes)]; };
    auto numero = [&](qint64 i) { return n(i / kParticipantes % 1000000, 6); };
    auto valorItem = [](qint64 i, int k) { return 1000 + (i * 37 + k * 101) % 90000; };
    for (qint64 i = 0; i < notas; ++i) {
        const qint64 total = valorItem(i, 0) + valorItem(i, 1) + valorItem(i, 2);
        const QByteArray ie = i % 2 ? QByteArray("110042490114  ") : QByteArray("ISENTO        ");
        // Days run from 1 to 29 across the notes, since i·29 / notas is at most 28 for i < notas.
        const QByteArray data = "202402" + n(1 + i * 29 / notas, 2);
        if (!linha("50" + chave(i) + ie + data + "SP551  " + numero(i) + "5102P" + n(total, 13) + n(total, 13) +
                   n(total * 18 / 100, 13) + n(0, 26) + "1800N"))
            return false;
    }
    // All 50 registers come first, then three 54 items per note in the same note order. The items
    // are numbered 001 to 003 and cycle through the product codes, and their values sum to the
    // note's 50 total.
    for (qint64 i = 0; i < notas; ++i)
        for (int k = 0; k < 3; ++k) {
            const qint64 v = valorItem(i, k);
            if (!linha("54" + chave(i) + "551  " + numero(i) + "5102000" + n(k + 1, 3) +
                       produto(int((i * 3 + k) % kProdutos)) + n(1000, 11) + n(v, 12) + n(0, 12) + n(v, 12) + n(0, 24) +
                       "1800"))
                return false;
        }
    for (int p = 0; p < kProdutos; ++p)
        if (!linha("752024020120240229" + produto(p) + "96091000" +
                   QByteArray("PRODUTO DE TESTE").leftJustified(53, ' ') + "UN    " + n(0, 27)))
            return false;
    // The 90 register's grand total counts the 10, 11 and 90 lines, plus one 50 and three 54 per
    // note and one 75 per product.
    const qint64 total = 3 + notas * 4 + kProdutos;
    linha(("90" + informante + "110042490114  50" + n(notas, 8) + "54" + n(notas * 3, 8) + "75" + n(kProdutos, 8) +
           "99" + n(total, 8))
              .leftJustified(125, ' ') +
          "1");
    return flush(true) && f.flush();
}

// User plus system CPU time of `who`, in milliseconds; seconds and microseconds are summed
// separately, then scaled.
double cpuMs(int who) {
    struct rusage ru{};
    getrusage(who, &ru);
    return (ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1e3 + (ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e3;
}

struct Tempo {
    double relogio = 1e300; // best of three, ms
    double cpu = 1e300;     // CPU of that kind of run (user + system), best of three, ms
};

// Best of three runs; `who` says whose CPU time the work spends (this process or its children),
// which a machine shared with other work disturbs less than the wall clock.
Tempo bestOf3(int who, const std::function<void()>& work) {
    Tempo best;
    for (int i = 0; i < 3; ++i) {
        const double cpu0 = cpuMs(who);
        QElapsedTimer t;
        t.start();
        work();
        // The two minimums are kept apart, so wall time and CPU time may come from different runs.
        best.relogio = std::min(best.relogio, t.nsecsElapsed() / 1e6);
        best.cpu = std::min(best.cpu, cpuMs(who) - cpu0);
    }
    return best;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // A non-numeric size becomes 0, which makeFile turns into a file with a single note.
    const qint64 mib = args.size() > 1 ? args[1].toLongLong() : 1024;
    const QString folder = args.size() > 2 ? args[2] : QStringLiteral("/tmp");
    // The process id in the name keeps concurrent runs from sharing a file.
    const QString name = QDir(folder).filePath(QStringLiteral("zep_bench_conferir_%1.txt").arg(app.applicationPid()));

    std::printf("Gerando %lld MiB em %s ...\n", static_cast<long long>(mib), qPrintable(name));
    if (!makeFile(name, mib * 1024 * 1024)) {
        std::fprintf(stderr, "Não consegui gravar %s\n", qPrintable(name));
        QFile::remove(name);
        return 1;
    }
    auto wc = [&] {
        QProcess p;
        p.start(QStringLiteral("wc"), {QStringLiteral("-l"), name});
        p.waitForFinished(-1);
        // wc prints the count followed by the file name; only the first field is printed later.
        return p.readAllStandardOutput().trimmed();
    };
    wc(); // warms the page cache so both read from memory
    QByteArray wcOut;
    const Tempo wcMs = bestOf3(RUSAGE_CHILDREN, [&] { wcOut = wc(); });

    TClaConferenteSintegra conferente(QStringLiteral(ZEP_BENCH_TABELAS));
    bool ok = true;
    // ok stays false once any of the three runs fails.
    const Tempo conferirMs = bestOf3(RUSAGE_SELF, [&] { ok = conferente.ConfereArquivo(name) && ok; });

    // Peak memory is read after both measurements, so it covers building the file and the
    // checker's runs.
    struct rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    if (args.value(3) == QLatin1String("manter"))
        std::printf("arquivo mantido: %s\n", qPrintable(name));
    else
        QFile::remove(name);
    if (!ok) {
        std::fprintf(stderr, "%s\n", qPrintable(conferente.ErroLeitura()));
        return 1;
    }
    std::printf("linhas: %lld (wc -l: %s)   %lld erros, %lld avisos\n", static_cast<long long>(conferente.Linhas()),
                wcOut.split(' ').value(0).constData(), static_cast<long long>(conferente.Erros()),
                static_cast<long long>(conferente.Avisos()));
    for (int i = 0; i < std::min<int>(5, int(conferente.Problemas().size())); ++i)
        std::printf("  %s\n", qUtf8Printable(conferente.Problemas().at(i).Texto()));
    std::printf("wc -l:     %9.1f ms (CPU %9.1f ms)\n", wcMs.relogio, wcMs.cpu);
    std::printf("conferir:  %9.1f ms (CPU %9.1f ms)  = %.2f x wc -l no relógio, %.2f x na CPU\n", conferirMs.relogio,
                conferirMs.cpu, conferirMs.relogio / wcMs.relogio, conferirMs.cpu / wcMs.cpu);
    // Up to 50 MiB the goal is absolute, 250 ms of wall time; above that it is relative to wc -l.
    if (mib <= 50)
        std::printf("meta: até 250 ms para um mês de 50 MiB: %s\n",
                    conferirMs.relogio <= 250 ? "atingida" : "NÃO atingida");
    else
        std::printf("meta: até 10 x wc -l no relógio: %s\n",
                    conferirMs.relogio <= 10 * wcMs.relogio ? "atingida" : "NÃO atingida");
    // ru_maxrss is in KiB on Linux, hence the division to get MiB.
    std::printf("pico de memória residente: %.1f MiB\n", ru.ru_maxrss / 1024.0);
    return 0;
}
