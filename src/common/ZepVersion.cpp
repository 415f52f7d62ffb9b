#include "common/ZepVersion.h"

#include "ZepBuildInfo.h"

#include <QFile>

namespace {
// Tag + version + NUL, kept in the executable's data. The tag is split in two here so that the
// search key, which the reader assembles at run time, is found only in this array.
constexpr char kTagA[] = "ZEP.FILE";
constexpr char kTagB[] = "VERSION=";
const char kEmbeddedVersion[] = "ZEP.FILE"
                                "VERSION=" ZEP_VERSION4;
} // namespace

QString ZepVersion4() {
    // Reading through a volatile pointer keeps the tagged text in every program that asks for its version.
    const char* volatile text = kEmbeddedVersion;
    return QString::fromLatin1(text + sizeof(kTagA) - 1 + sizeof(kTagB) - 1);
}

QString GetFileVersionText(const QString& fileName, int parts) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray key = QByteArray(kTagA) + QByteArray(kTagB);
    const QByteArray data = file.readAll();
    int at = 0;
    while ((at = int(data.indexOf(key, at))) >= 0) {
        at += int(key.size());
        const int end = int(data.indexOf('\0', at));
        if (end < 0)
            return QString();
        const QList<QByteArray> numbers = data.mid(at, end - at).split('.');
        bool valid = numbers.size() == 4;
        for (const QByteArray& n : numbers) {
            bool ok = false;
            const uint value = n.toUInt(&ok);
            valid = valid && ok && value <= 0xFFFF;
        }
        if (!valid)
            continue;
        QStringList out;
        for (int i = 0; i < (parts == 4 ? 4 : 3); ++i)
            out << QString::number(numbers.at(i).toUInt());
        return out.join(QLatin1Char('.'));
    }
    return QString();
}
