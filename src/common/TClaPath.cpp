/*
 * Works out an installation's folder layout from the executable's folder and keeps one instance
 * for the whole process. AppPathFor normalises the folder and drops a trailing "bin". The
 * constructor builds every folder and file name from that root and then creates the folders, so it
 * must run before anything reads them. The instance pointer is only stored here; it is never
 * created or freed.
 */
#include "common/TClaPath.h"

#include <QDir>

namespace {
// Not owned, and null until SetInstance is called, so readers such as PastaInicialDialogo must
// check it.
TClaPath* g_instance = nullptr;

QString withSlash(const QString& path) {
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}
} // namespace

// Example: "/opt/zep/Bin/" becomes "/opt/zep/" and "/bin" becomes "/". Any other last component is
// kept, and a slash is appended.
QString TClaPath::AppPathFor(const QString& exeDir) {
    QString dir = QDir::cleanPath(QDir::fromNativeSeparators(exeDir));
    const int slash = dir.lastIndexOf(QLatin1Char('/'));
    if (slash >= 0 && dir.mid(slash + 1).compare(QLatin1String("bin"), Qt::CaseInsensitive) == 0)
        dir = slash == 0 ? QStringLiteral("/") : dir.left(slash);
    return withSlash(dir);
}

TClaPath::TClaPath(const QString& exeDir) {
    AppPath = AppPathFor(exeDir);
    BinPath = AppPath + QStringLiteral("Bin/");
    DadosPath = AppPath + QStringLiteral("Dados/");
    DocPath = AppPath + QStringLiteral("Doc/");
    TabPath = AppPath + QStringLiteral("Tabelas/");
    TempPath = AppPath + QStringLiteral("Temp/");
    GeradosPath = AppPath + QStringLiteral("Gerados/");
    BackupPath = AppPath + QStringLiteral("Backup/");
    FileNameCFOP = DocPath + QStringLiteral("tabcfop.RTF");
    FileNameTabCST = DocPath + QStringLiteral("tabcst.RTF");
    FileNameTabMoDoc = DocPath + QStringLiteral("tabmodoc.rtf");

    // mkpath also creates missing parent folders and counts a folder that already exists as made.
    for (const QString& dir : {AppPath, BinPath, DadosPath, DocPath, TabPath, TempPath, GeradosPath, BackupPath})
        QDir().mkpath(dir);
}

QString TClaPath::NomeBancoInformante(const QString& uf, const QString& cnpj, const QString& ie) const {
    return DadosPath + uf + QLatin1Char('_') + cnpj.trimmed() + QLatin1Char('_') + ie.trimmed() +
           QStringLiteral("_ZEP.FDB");
}

TClaPath* TClaPath::Instance() {
    return g_instance;
}

void TClaPath::SetInstance(TClaPath* path) {
    g_instance = path;
}
