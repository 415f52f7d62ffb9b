#include "TestSupport.h"

QString FixturePath(const QString& name) {
    return QStringLiteral(ZEP_FIXTURES_DIR "/") + name;
}

QString SourceTabelasPath() {
    return QStringLiteral(ZEP_TABELAS_SOURCE_DIR "/");
}
