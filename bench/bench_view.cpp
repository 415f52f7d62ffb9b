// Measures the text viewer's core on a big file of 126-character CR LF records: opening up to
// the first page, going to the last line, and a case-insensitive search for a text on the last
// line, each against the same work done by wc -l and grep -i -c in the same run; then the
// peak resident memory of this process.
//
//   zep_bench_view [size in MiB, default 1024] [folder, default /tmp]

#include "view/TClaTextFile.h"
#include "view/TClaTextSearch.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// The marker is added only to the final record, so the search target sits on the last line and
// both the viewer's search and grep must read the whole file to find it; each grep count should
// come out as 1.
const QByteArray kMarker = "ULTIMO REGISTRO DO ARQUIVO ZEP";

// Builds one record of exactly 128 bytes: the text is padded with spaces to 126 characters by
// leftJustified, then CR LF is appended.
QByteArray record(QRandomGenerator& rng, bool last) {
    static const char* names[] = {"COMERCIO DE ALIMENTOS LTDA", "JOAO DA SILVA ME", "DISTRIBUIDORA NORTE SA",
                                  "POSTO CENTRAL", "MERCADO BOA VISTA"};
    QByteArray r = "50";
    // Always 14 digits: the smallest value is 10000000000000 and the largest 10000000000000 +
    // 89999998 * 1000000 + 999998 = 99999998999998.
    r += QByteArray::number(10000000000000ULL + rng.bounded(89999999) * 1000000ULL + rng.bounded(999999));
    r += "ISENTO        20240115SP55001";
    // bounded(899999) yields 0..899998, so the number is always 100000..999998 and already six
    // digits wide.
    r += QByteArray::number(100000 + rng.bounded(899999)).rightJustified(6, '0');
    r += "5102";
    r += names[rng.bounded(5)];
    if (last)
        r += " " + kMarker;
    r = r.leftJustified(126, ' ', true);
    return r + "\r\n";
}

bool makeFile(const QString& name, qint64 bytes) {
    QFile f(name);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QRandomGenerator rng(57);
    QByteArray chunk;
    // One record per 128 bytes keeps the file close to the requested size, for example 1024 MiB
    // gives 8388608 lines; the minimum of one line means the marker record exists even for a size
    // of 0.
    const qint64 lines = std::max<qint64>(1, bytes / 128);
    for (qint64 i = 0; i < lines; ++i) {
        chunk += record(rng, i == lines - 1);
        // Records are written in chunks of at least 1 MiB, so memory stays small while writes stay
        // large; the last line forces out the final partial chunk.
        if (chunk.size() >= (1 << 20) || i == lines - 1) {
            if (f.write(chunk) != chunk.size())
                return false;
            chunk.clear();
        }
    }
    return f.flush();
}

// Best of three wall-clock runs, in milliseconds.
double bestOf3(const std::function<void()>& work) {
    // Starts far above any real time so the first run always replaces it.
    double best = 1e300;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

// Runs the tool to completion with no timeout and returns its trimmed standard output. An empty
// lcAll leaves the inherited environment untouched; otherwise only LC_ALL is overridden.
QByteArray runTool(const QString& program, const QStringList& args, const QString& lcAll) {
    QProcess p;
    if (!lcAll.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LC_ALL"), lcAll);
        p.setProcessEnvironment(env);
    }
    p.start(program, args);
    p.waitForFinished(-1);
    return p.readAllStandardOutput().trimmed();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // A non-numeric size converts to 0, and makeFile then writes a single line.
    const qint64 mib = args.size() > 1 ? args[1].toLongLong() : 1024;
    const QString folder = args.size() > 2 ? args[2] : QStringLiteral("/tmp");
    // The process id in the name keeps concurrent runs in the same folder from sharing one file.
    const QString name = QDir(folder).filePath(QStringLiteral("zep_bench_view_%1.txt").arg(app.applicationPid()));

    std::printf("Gerando %lld MiB em %s ...\n", static_cast<long long>(mib), qPrintable(name));
    if (!makeFile(name, mib * 1024 * 1024)) {
        std::fprintf(stderr, "Não consegui gravar %s\n", qPrintable(name));
        QFile::remove(name);
        return 1;
    }
    // grep -i and the viewer's search both get the lowercase form, so each must match it
    // case-insensitively against the uppercase text in the file.
    const QString pattern = QString::fromLatin1(kMarker).toLower();

    // Warm the page cache so every contender reads from memory.
    runTool(QStringLiteral("wc"), {QStringLiteral("-l"), name}, {});

    QByteArray wcOut, grepOut, grepOutC;
    const double wcMs = bestOf3([&] { wcOut = runTool(QStringLiteral("wc"), {QStringLiteral("-l"), name}, {}); });
    const double grepMs = bestOf3([&] {
        grepOut = runTool(QStringLiteral("grep"), {QStringLiteral("-i"), QStringLiteral("-c"), pattern, name}, {});
    });
    // The same grep runs again with LC_ALL=C, so the report can compare the environment's locale
    // with the C locale.
    const double grepCMs = bestOf3([&] {
        grepOutC = runTool(QStringLiteral("grep"), {QStringLiteral("-i"), QStringLiteral("-c"), pattern, name},
                           QStringLiteral("C"));
    });

    qint64 lines = 0;
    QString lastLine;
    // lastMs keeps the fastest of the three jumps, separately from openMs.
    double lastMs = 1e300;
    const double openMs = bestOf3([&] {
        TClaTextFile f;
        if (!f.open(name))
            std::abort();
        for (qint64 i = 0; i < 60; ++i) // the first screenful
            f.line(i);
        lines = f.lineCount();
        QElapsedTimer t; // not part of the opening: the jump the user makes next
        t.start();
        // Reads the last 60 lines, starting at 0 when the file has fewer lines than that.
        for (qint64 i = std::max<qint64>(0, f.lineCount() - 60); i < f.lineCount(); ++i)
            lastLine = f.line(i);
        lastMs = std::min(lastMs, t.nsecsElapsed() / 1e6);
    });

    // The file is opened outside the timed block, so searchMs covers only the search over an
    // already opened file.
    TClaTextFile file;
    file.open(name);
    TextPosition hitAt;
    const double searchMs = bestOf3([&] {
        TClaTextSearch search(file, pattern);
        const TextHit hit = search.findForward(0);
        hitAt = hit.found() ? file.positionOf(hit.offset) : TextPosition{-1, -1};
    });

    struct rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    // On Linux ru_maxrss is in KiB, so dividing by 1024 gives MiB.
    const double peakMiB = ru.ru_maxrss / 1024.0;
    // Counts only entries times the entry size, not any container overhead.
    const double indexKiB = file.index().entries().size() * sizeof(TextIndexEntry) / 1024.0;
    file.close();
    QFile::remove(name);

    std::printf("linhas: %lld (wc -l: %s)   ocorrências grep: %s / LC_ALL=C: %s\n", static_cast<long long>(lines),
                wcOut.split(' ').value(0).constData(), grepOut.constData(), grepOutC.constData());
    std::printf("achado na linha %lld coluna %lld; última linha termina em '%s'\n",
                static_cast<long long>(hitAt.line + 1), static_cast<long long>(hitAt.column + 1),
                qPrintable(lastLine.trimmed().right(30)));
    std::printf("wc -l:                 %9.1f ms\n", wcMs);
    std::printf("grep -i -c:            %9.1f ms  (locale do ambiente: %s)\n", grepMs,
                qPrintable(qEnvironmentVariable("LC_ALL", qEnvironmentVariable("LANG", QStringLiteral("C")))));
    std::printf("grep -i -c (LC_ALL=C): %9.1f ms\n", grepCMs);
    std::printf("abrir até a 1a página: %9.1f ms  = %.2f x wc -l        (meta <= 2)\n", openMs, openMs / wcMs);
    std::printf("ir à última linha:     %9.3f ms                       (meta <= 50 ms)\n", lastMs);
    std::printf("busca até o fim:       %9.1f ms  = %.2f x grep -i (ambiente), %.2f x grep -i (C)  (meta <= 3)\n",
                searchMs, searchMs / grepMs, searchMs / grepCMs);
    std::printf("índice: %.1f KiB; pico de memória residente: %.1f MiB   (meta < 100 MiB com 2 GiB)\n", indexKiB,
                peakMiB);
    return 0;
}
