#include "db/TClaConst.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

TClaConst::TClaConst() {
    le(DefaultIniFile());
}

TClaConst::TClaConst(const QString& iniFile) {
    le(iniFile);
}

TClaConst& TClaConst::Instance() {
    static TClaConst instance;
    return instance;
}

QString TClaConst::DefaultIniFile() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("zep.ini"));
}

void TClaConst::le(const QString& iniFile) {
    const QSettings settings(iniFile, QSettings::IniFormat);
    // An empty value counts as missing: an empty user name cannot open anything.
    usuario_ = settings.value(QStringLiteral("Banco/Usuario")).toString();
    if (usuario_.isEmpty())
        usuario_ = kUsuarioPadrao;
    senha_ = settings.value(QStringLiteral("Banco/Senha")).toString();
    if (senha_.isEmpty())
        senha_ = kSenhaPadrao;
}
