#include "view/ZepCopyFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <memory>

bool CopyFileBytes(const QString& source, const QString& target, QString* error) {
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    const QFileInfo info(target);
    if (!QDir().mkpath(info.absolutePath()))
        return fail(QStringLiteral("não foi possível criar a pasta ") + info.absolutePath());
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return fail(in.errorString());
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return fail(out.errorString());
    constexpr qint64 kChunk = 1 << 20;
    std::unique_ptr<char[]> buffer(new char[kChunk]);
    for (;;) {
        const qint64 got = in.read(buffer.get(), kChunk);
        if (got < 0) {
            out.cancelWriting();
            return fail(in.errorString());
        }
        if (got == 0)
            break;
        if (out.write(buffer.get(), got) != got) {
            const QString why = out.errorString();
            out.cancelWriting();
            return fail(why);
        }
    }
    if (!out.commit())
        return fail(out.errorString());
    return true;
}
