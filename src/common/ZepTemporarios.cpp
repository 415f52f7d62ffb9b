/*
 * Names work files after this process's id, and removes those left behind by processes that no
 * longer exist. The name built by ModeloTemporario has the shape that RemoveTemporariosOrfaos
 * parses back, so the two must change together.
 */
#include "common/ZepTemporarios.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <signal.h>
#endif

namespace {

// Whether no process of this id runs (it cannot be told on other systems: nothing is removed).
bool processoAcabou(qint64 pid) {
#ifdef Q_OS_UNIX
    // Invalid ids and this process's own id are never treated as gone. Signal 0 only tests whether
    // the process exists: ESRCH means there is no such process, while a permission error means it
    // does exist.
    if (pid <= 0 || pid == QCoreApplication::applicationPid())
        return false;
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
#else
    Q_UNUSED(pid);
    return false;
#endif
}

} // namespace

QString ModeloTemporario(const QString& prefixo, const QString& pasta) {
    return (pasta.isEmpty() ? QDir::tempPath() : pasta) + QLatin1Char('/') + prefixo + QLatin1Char('_') +
           QString::number(QCoreApplication::applicationPid()) + QStringLiteral("_XXXXXX");
}

int RemoveTemporariosOrfaos(const QStringList& prefixos, const QString& onde) {
    int removidos = 0;
    const QDir pasta(onde.isEmpty() ? QDir::tempPath() : onde);
    for (const QString& prefixo : prefixos) {
        // Example: the prefix "zep_ordem" matches "zep_ordem_4242_a1B2c3" and captures 4242.
        // Escaping keeps any dot in a prefix literal.
        const QRegularExpression nome(QLatin1Char('^') + QRegularExpression::escape(prefixo) +
                                      QStringLiteral("_(\\d+)_\\w{6}$"));
        for (const QString& arquivo : pasta.entryList({prefixo + QStringLiteral("_*")}, QDir::Files | QDir::Hidden)) {
            const auto m = nome.match(arquivo);
            if (m.hasMatch() && processoAcabou(m.captured(1).toLongLong()) && QFile::remove(pasta.filePath(arquivo)))
                ++removidos;
        }
    }
    return removidos;
}
