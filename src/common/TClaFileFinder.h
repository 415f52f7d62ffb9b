#pragma once
// Lists the files of a folder tree that match a set of wildcard masks.

#include <QSet>
#include <QString>
#include <QStringList>

enum class TFileAttr { ffaReadOnly, ffaHidden, ffaSysFile, ffaVolumeID, ffaDirectory, ffaArchive, ffaAnyFile };
enum class TFileField { ffDate, ffTime, ffSize, ffAttribute };

class TClaFileFinder {
public:
    TClaFileFinder();

    QSet<TFileAttr> FileAttr{TFileAttr::ffaAnyFile};
    bool InSubFolders = false;
    QStringList FileMask;
    bool Sorted = false;
    QList<TFileField> IncludeFields; // appended in the order date, time, size, attribute

    QString Path() const { return path_; }
    // Takes effect only for an existing folder different from the current one.
    void SetPath(const QString& path);
    static QString Version() { return QStringLiteral("1.5"); }

    // Each entry: full path, then ",field" for every chosen field. Masks match without regard to case.
    const QStringList& SearchForFiles();

private:
    void searchIn(const QString& dir);
    bool matches(const QString& name) const;

    QString path_;
    QStringList result_;
};
