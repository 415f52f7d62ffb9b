#pragma once
// Case-insensitive search of a text over the bytes of a file, read in large windows. The
// text is turned once into byte alternatives in the file's encoding (both cases of every
// letter), so the file is never decoded while searching; two probe bytes filter candidates.

#include "view/TClaTextFile.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

struct TextHit {
    qint64 offset = -1; // byte offset where the hit starts
    qint64 length = 0;  // in bytes
    bool found() const { return offset >= 0; }
};

class TClaTextSearch {
public:
    TClaTextSearch(TClaTextFile& file, const QString& text);

    // False for an empty text or one the file's encoding cannot hold (nothing can match).
    bool isUsable() const { return !units_.empty(); }
    // First hit that starts at or after `from`.
    TextHit findForward(qint64 from);
    // Last hit that starts before `before`.
    TextHit findBackward(qint64 before);

    void setWindowSize(qint64 bytes) { window_ = std::max<qint64>(1, bytes); }

private:
    struct Unit {
        std::vector<QByteArray> alternatives; // all of the same length
    };
    bool matchesAt(const uchar* p) const;
    qint64 scan(const uchar* data, qint64 limit, bool wantLast) const;
    uchar* buffer(qint64 size);

    TClaTextFile& file_;
    std::vector<Unit> units_;
    qint64 length_ = 0;
    uchar first_[8] = {};
    int firstCount_ = 0;
    uchar last_[8] = {};
    int lastCount_ = 0;
    qint64 window_ = 4 * 1024 * 1024;
    std::unique_ptr<uchar[]> buffer_;
    qint64 bufferSize_ = 0;
};
