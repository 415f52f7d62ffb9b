#include "TestSupport.h"
#include <QProcess>

QString FixturePath(const QString& name) {
    return QStringLiteral(ZEP_FIXTURES_DIR "/") + name;
}

QString SourceTabelasPath() {
    return QStringLiteral(ZEP_TABELAS_SOURCE_DIR "/");
}

SaidaCli RodaZepCli(const QStringList& args, int esperaMs) {
    QProcess p;
    p.start(QStringLiteral(ZEP_CLI_PATH), args);
    SaidaCli s;
    if (!p.waitForFinished(esperaMs))
        return s;
    s.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    s.out = QString::fromUtf8(p.readAllStandardOutput());
    s.err = QString::fromUtf8(p.readAllStandardError());
    return s;
}
