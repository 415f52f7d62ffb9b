#include "common/TClaFileFinder.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
QString withSlash(const QString& path) {
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}
} // namespace

TClaFileFinder::TClaFileFinder() : path_(withSlash(QDir::currentPath())) {}

void TClaFileFinder::SetPath(const QString& path) {
    const QString p = withSlash(QDir::fromNativeSeparators(path));
    if (p != path_ && QFileInfo(p).isDir())
        path_ = p;
}

bool TClaFileFinder::matches(const QString& name) const {
    if (FileMask.isEmpty())
        return true;
    for (const QString& mask : FileMask) {
        if (mask == QLatin1String("*.*") || mask == QLatin1String("*"))
            return true;
        const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(mask),
                                    QRegularExpression::CaseInsensitiveOption);
        if (re.match(name).hasMatch())
            return true;
    }
    return false;
}

void TClaFileFinder::searchIn(const QString& dir) {
    const bool any = FileAttr.contains(TFileAttr::ffaAnyFile);
    QDir::Filters filters = QDir::Files | QDir::NoDotAndDotDot | QDir::System;
    if (any || FileAttr.contains(TFileAttr::ffaHidden))
        filters |= QDir::Hidden;
    if (any || FileAttr.contains(TFileAttr::ffaDirectory))
        filters |= QDir::Dirs;
    const QFileInfoList entries = QDir(dir).entryInfoList(filters, QDir::Name);
    for (const QFileInfo& fi : entries) {
        if (!matches(fi.fileName()))
            continue;
        QString entry = dir + fi.fileName();
        for (TFileField field : IncludeFields) {
            entry += QLatin1Char(',');
            switch (field) {
            case TFileField::ffDate:
                entry += fi.lastModified().toString(QStringLiteral("yyyyMMdd"));
                break;
            case TFileField::ffTime:
                entry += fi.lastModified().toString(QStringLiteral("hh:mm:ss"));
                break;
            case TFileField::ffSize:
                entry += QString::number(fi.size());
                break;
            case TFileField::ffAttribute: {
                QString words;
                if (!fi.isWritable())
                    words += QStringLiteral("ReadOnly ");
                if (fi.isHidden())
                    words += QStringLiteral("Hidden ");
                if (fi.isDir())
                    words += QStringLiteral("Directory ");
                entry += words;
                break;
            }
            }
        }
        if (!IncludeFields.isEmpty())
            entry = entry.trimmed();
        result_ << entry;
    }
    if (!InSubFolders)
        return;
    const QFileInfoList subdirs = QDir(dir).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QFileInfo& sub : subdirs)
        if (!sub.isSymLink())
            searchIn(dir + sub.fileName() + QLatin1Char('/'));
}

const QStringList& TClaFileFinder::SearchForFiles() {
    result_.clear();
    searchIn(path_);
    if (Sorted)
        result_.sort();
    return result_;
}
