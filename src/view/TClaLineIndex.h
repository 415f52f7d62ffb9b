#pragma once
// Sparse line index of a text file, built in one streaming pass: one entry for every block
// of lines (and one more whenever a block grows past a byte limit, so that a file of very
// long lines still has short blocks). Memory grows with the number of blocks only.

#include <QtGlobal>

#include <vector>

class QIODevice;

struct TextIndexEntry {
    qint64 line = 0;   // 0-based number of the first line of the block
    qint64 offset = 0; // byte offset where that line starts
};

class TClaLineIndex {
public:
    static constexpr int kDefaultLinesPerEntry = 256;
    static constexpr qint64 kDefaultBytesPerEntry = qint64(1) << 20;

    explicit TClaLineIndex(int linesPerEntry = kDefaultLinesPerEntry, qint64 bytesPerEntry = kDefaultBytesPerEntry);

    // Reads the device from its start to its end once. False on a read error.
    bool build(QIODevice& device);
    void clear();

    // A line ends at LF (a CR just before it belongs to the terminator); a last line without
    // LF still counts; an empty file has no lines.
    qint64 lineCount() const { return lineCount_; }
    qint64 size() const { return size_; }
    // Offset of the first line: 3 after a UTF-8 byte-order mark, otherwise 0.
    qint64 bodyStart() const { return bodyStart_; }
    bool hasByteOrderMark() const { return bodyStart_ == 3; }
    // First byte >= 0x80 after the byte-order mark, -1 when the file is plain ASCII.
    qint64 firstHighByte() const { return firstHighByte_; }
    // Longest line in bytes, terminator excluded.
    qint64 maxLineBytes() const { return maxLineBytes_; }

    const std::vector<TextIndexEntry>& entries() const { return entries_; }
    // Index of the block holding a line (0 <= line < lineCount) or a byte offset.
    size_t blockOfLine(qint64 line) const;
    size_t blockOfOffset(qint64 offset) const;
    // Byte range [begin, end) of a block.
    qint64 blockBegin(size_t block) const { return entries_[block].offset; }
    qint64 blockEnd(size_t block) const { return block + 1 < entries_.size() ? entries_[block + 1].offset : size_; }
    qint64 blockFirstLine(size_t block) const { return entries_[block].line; }
    qint64 blockLineEnd(size_t block) const {
        return block + 1 < entries_.size() ? entries_[block + 1].line : lineCount_;
    }

private:
    int linesPerEntry_;
    qint64 bytesPerEntry_;
    std::vector<TextIndexEntry> entries_;
    qint64 lineCount_ = 0;
    qint64 size_ = 0;
    qint64 bodyStart_ = 0;
    qint64 firstHighByte_ = -1;
    qint64 maxLineBytes_ = 0;
};
