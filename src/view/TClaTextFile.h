#pragma once
// A text file opened read-only for viewing: the sparse line index plus a small cache of
// blocks read on demand, so any line can be fetched without reading the file whole.

#include "view/TClaLineIndex.h"
#include "view/TClaTextCodec.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <vector>

struct TextPosition {
    qint64 line = 0;   // 0-based
    qint64 column = 0; // 0-based, in UTF-16 units of the decoded line
    friend bool operator==(const TextPosition& a, const TextPosition& b) {
        return a.line == b.line && a.column == b.column;
    }
    friend bool operator<(const TextPosition& a, const TextPosition& b) {
        return a.line < b.line || (a.line == b.line && a.column < b.column);
    }
};

class TClaTextFile {
public:
    explicit TClaTextFile(int linesPerEntry = TClaLineIndex::kDefaultLinesPerEntry,
                          qint64 bytesPerEntry = TClaLineIndex::kDefaultBytesPerEntry);

    // Opens read-only and indexes the file; on failure errorString() says why.
    bool open(const QString& fileName);
    void close();
    bool isOpen() const { return file_.isOpen(); }
    QString fileName() const { return file_.fileName(); }
    QString errorString() const { return error_; }

    qint64 lineCount() const { return index_.lineCount(); }
    qint64 size() const { return index_.size(); }
    TextEncoding encoding() const { return encoding_; }
    const TClaLineIndex& index() const { return index_; }

    QString line(qint64 n);
    QByteArray lineBytes(qint64 n); // terminator removed
    qint64 lineOffset(qint64 n);    // where line n starts
    qint64 lineLength(qint64 n);    // in decoded characters

    TextPosition positionOf(qint64 offset); // offset inside the body, clamped
    qint64 offsetOf(TextPosition pos);      // column clamped to the line

    // Raw bytes at an offset; fewer at the end of the file, -1 on a read error.
    qint64 readAt(qint64 offset, char* data, qint64 size);

    void setCacheBlocks(int blocks) { maxCachedBlocks_ = std::max(1, blocks); }

private:
    struct Block {
        size_t number = 0;
        qint64 firstLine = 0;
        qint64 offset = 0;
        QByteArray bytes;
        std::vector<qsizetype> starts; // line starts inside bytes, plus one past the last line
        quint64 lastUse = 0;
    };
    Block& block(size_t number);
    Block& blockOfLine(qint64 n, qint64& indexInBlock);
    static qsizetype contentLength(const Block& b, qint64 i);
    void detectEncoding();

    TClaLineIndex index_;
    QFile file_;
    QString error_;
    TextEncoding encoding_ = TextEncoding::Windows1252;
    std::vector<Block> cache_;
    int maxCachedBlocks_ = 6;
    quint64 useCounter_ = 0;
    bool lastLineTerminated_ = true;
};
