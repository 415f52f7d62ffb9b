#include "view/TClaTextFile.h"

#include <algorithm>
#include <cstring>

TClaTextFile::TClaTextFile(int linesPerEntry, qint64 bytesPerEntry) : index_(linesPerEntry, bytesPerEntry) {}

bool TClaTextFile::open(const QString& fileName) {
    close();
    file_.setFileName(fileName);
    // Unbuffered: the index pass and the searches read large blocks themselves.
    if (!file_.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        error_ = file_.errorString();
        return false;
    }
    if (!index_.build(file_)) {
        error_ = file_.errorString();
        file_.close();
        index_.clear();
        return false;
    }
    char last = '\n';
    if (index_.size() > index_.bodyStart())
        readAt(index_.size() - 1, &last, 1);
    lastLineTerminated_ = last == '\n';
    detectEncoding();
    return true;
}

void TClaTextFile::close() {
    file_.close();
    index_.clear();
    cache_.clear();
    error_.clear();
    encoding_ = TextEncoding::Windows1252;
}

void TClaTextFile::detectEncoding() {
    // A byte-order mark settles it; otherwise a stretch from the first non-ASCII byte is
    // tried as UTF-8: Windows-1252 text with accents almost never passes.
    if (index_.hasByteOrderMark()) {
        encoding_ = TextEncoding::Utf8;
        return;
    }
    encoding_ = TextEncoding::Windows1252;
    if (index_.firstHighByte() < 0)
        return;
    QByteArray sample(64 * 1024, Qt::Uninitialized);
    const qint64 got = readAt(index_.firstHighByte(), sample.data(), sample.size());
    if (got > 0 && TClaTextCodec::isValidUtf8(sample.constData(), got, got == sample.size()))
        encoding_ = TextEncoding::Utf8;
}

qint64 TClaTextFile::readAt(qint64 offset, char* data, qint64 size) {
    if (!file_.seek(offset))
        return -1;
    qint64 total = 0;
    while (total < size) {
        const qint64 got = file_.read(data + total, size - total);
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        total += got;
    }
    return total;
}

TClaTextFile::Block& TClaTextFile::block(size_t number) {
    for (Block& b : cache_) {
        if (b.number == number) {
            b.lastUse = ++useCounter_;
            return b;
        }
    }
    Block fresh;
    fresh.number = number;
    fresh.firstLine = index_.blockFirstLine(number);
    fresh.offset = index_.blockBegin(number);
    const qint64 len = index_.blockEnd(number) - fresh.offset;
    fresh.bytes.resize(len);
    const qint64 got = readAt(fresh.offset, fresh.bytes.data(), len);
    // A file that shrank under us reads short; the missing lines then come out empty.
    fresh.bytes.resize(std::max<qint64>(0, got));
    const qint64 lines = index_.blockLineEnd(number) - fresh.firstLine;
    fresh.starts.reserve(lines + 1);
    const char* p = fresh.bytes.constData();
    const qsizetype n = fresh.bytes.size();
    qsizetype pos = 0;
    for (qint64 i = 0; i < lines; ++i) {
        fresh.starts.push_back(std::min(pos, n));
        const void* nl = pos < n ? std::memchr(p + pos, '\n', n - pos) : nullptr;
        pos = nl ? static_cast<const char*>(nl) - p + 1 : n;
    }
    fresh.starts.push_back(n);
    fresh.lastUse = ++useCounter_;
    if (int(cache_.size()) >= maxCachedBlocks_) {
        auto oldest = std::min_element(cache_.begin(), cache_.end(),
                                       [](const Block& a, const Block& b) { return a.lastUse < b.lastUse; });
        *oldest = std::move(fresh);
        return *oldest;
    }
    cache_.push_back(std::move(fresh));
    return cache_.back();
}

TClaTextFile::Block& TClaTextFile::blockOfLine(qint64 n, qint64& indexInBlock) {
    Block& b = block(index_.blockOfLine(n));
    indexInBlock = n - b.firstLine;
    return b;
}

qsizetype TClaTextFile::contentLength(const Block& b, qint64 i) {
    const qsizetype begin = b.starts[i];
    qsizetype end = b.starts[i + 1];
    if (end > begin && b.bytes[end - 1] == '\n') {
        --end;
        if (end > begin && b.bytes[end - 1] == '\r')
            --end;
    }
    return end - begin;
}

QByteArray TClaTextFile::lineBytes(qint64 n) {
    if (n < 0 || n >= lineCount())
        return {};
    qint64 i;
    Block& b = blockOfLine(n, i);
    return b.bytes.mid(b.starts[i], contentLength(b, i));
}

QString TClaTextFile::line(qint64 n) {
    if (n < 0 || n >= lineCount())
        return {};
    qint64 i;
    Block& b = blockOfLine(n, i);
    return TClaTextCodec::decode(encoding_, b.bytes.constData() + b.starts[i], contentLength(b, i));
}

qint64 TClaTextFile::lineLength(qint64 n) {
    if (n < 0 || n >= lineCount())
        return 0;
    qint64 i;
    Block& b = blockOfLine(n, i);
    return TClaTextCodec::charsInBytes(encoding_, b.bytes.constData() + b.starts[i], contentLength(b, i));
}

qint64 TClaTextFile::lineOffset(qint64 n) {
    if (n <= 0)
        return index_.bodyStart();
    if (n >= lineCount())
        return size();
    qint64 i;
    Block& b = blockOfLine(n, i);
    return b.offset + b.starts[i];
}

TextPosition TClaTextFile::positionOf(qint64 offset) {
    if (lineCount() == 0)
        return {};
    offset = std::clamp(offset, index_.bodyStart(), size());
    if (offset >= size() && lastLineTerminated_ && size() > index_.bodyStart())
        return {lineCount() - 1, lineLength(lineCount() - 1)};
    Block& b = block(index_.blockOfOffset(offset));
    const qsizetype rel = qsizetype(offset - b.offset);
    auto it = std::upper_bound(b.starts.begin(), b.starts.end() - 1, rel);
    const qint64 i = std::max<qint64>(0, (it - b.starts.begin()) - 1);
    const qsizetype inLine = std::min<qsizetype>(rel - b.starts[i], contentLength(b, i));
    const qint64 column = TClaTextCodec::charsInBytes(encoding_, b.bytes.constData() + b.starts[i], inLine);
    return {b.firstLine + i, column};
}

qint64 TClaTextFile::offsetOf(TextPosition pos) {
    if (lineCount() == 0)
        return index_.bodyStart();
    pos.line = std::clamp<qint64>(pos.line, 0, lineCount() - 1);
    qint64 i;
    Block& b = blockOfLine(pos.line, i);
    const char* p = b.bytes.constData() + b.starts[i];
    return b.offset + b.starts[i] +
           TClaTextCodec::bytesForChars(encoding_, p, contentLength(b, i), std::max<qint64>(0, pos.column));
}
