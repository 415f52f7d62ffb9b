#include "view/TClaLineIndex.h"

#include <QIODevice>

#include <algorithm>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr qint64 kReadSize = 256 * 1024; // stays in the L2 cache while it is scanned

// Bit i set when p[i] is LF, for 64 bytes; `high` collects the bytes' top bits.
#if defined(__SSE2__)
inline quint64 newlineMask(const char* p, __m128i& high) {
    const __m128i nl = _mm_set1_epi8('\n');
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 32));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 48));
    high = _mm_or_si128(high, _mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d)));
    const quint64 ma = quint16(_mm_movemask_epi8(_mm_cmpeq_epi8(a, nl)));
    const quint64 mb = quint16(_mm_movemask_epi8(_mm_cmpeq_epi8(b, nl)));
    const quint64 mc = quint16(_mm_movemask_epi8(_mm_cmpeq_epi8(c, nl)));
    const quint64 md = quint16(_mm_movemask_epi8(_mm_cmpeq_epi8(d, nl)));
    return ma | (mb << 16) | (mc << 32) | (md << 48);
}
#endif

} // namespace

TClaLineIndex::TClaLineIndex(int linesPerEntry, qint64 bytesPerEntry)
    : linesPerEntry_(std::max(1, linesPerEntry)), bytesPerEntry_(std::max<qint64>(1, bytesPerEntry)) {}

void TClaLineIndex::clear() {
    entries_.clear();
    lineCount_ = size_ = bodyStart_ = maxLineBytes_ = 0;
    firstHighByte_ = -1;
}

bool TClaLineIndex::build(QIODevice& device) {
    clear();
    if (!device.seek(0))
        return false;
    std::unique_ptr<char[]> buffer(new char[kReadSize]);

    qint64 base = 0;      // file offset of buffer[0]
    qint64 lineStart = 0; // offset where the current line starts
    qint64 lines = 0;     // complete lines seen
    qint64 entryLine = 0; // line and offset of the last entry
    qint64 entryOffset = 0;
    qint64 maxLine = 0;
    bool first = true;

    auto onNewline = [&](qint64 pos) {
        maxLine = std::max(maxLine, pos - lineStart);
        ++lines;
        lineStart = pos + 1;
        if (lines - entryLine >= linesPerEntry_ || lineStart - entryOffset >= bytesPerEntry_) {
            entries_.push_back({lines, lineStart});
            entryLine = lines;
            entryOffset = lineStart;
        }
    };

    for (;;) {
        const qint64 got = device.read(buffer.get(), kReadSize);
        if (got < 0)
            return false;
        if (got == 0)
            break;
        const char* p = buffer.get();
        qint64 i = 0;
        if (first) {
            first = false;
            if (got >= 3 && uchar(p[0]) == 0xEF && uchar(p[1]) == 0xBB && uchar(p[2]) == 0xBF)
                bodyStart_ = 3;
            lineStart = entryOffset = bodyStart_;
            entries_.push_back({0, bodyStart_});
            i = bodyStart_;
        }
        bool sawHigh = false;
#if defined(__SSE2__)
        __m128i high = _mm_setzero_si128();
        for (; i + 64 <= got; i += 64) {
            quint64 mask = newlineMask(p + i, high);
            while (mask) {
                onNewline(base + i + __builtin_ctzll(mask));
                mask &= mask - 1;
            }
        }
        sawHigh = _mm_movemask_epi8(high) != 0;
#endif
        for (; i < got; ++i) {
            if (p[i] == '\n')
                onNewline(base + i);
            sawHigh = sawHigh || uchar(p[i]) >= 0x80;
        }
        if (sawHigh && firstHighByte_ < 0) {
            for (qint64 k = std::max<qint64>(0, bodyStart_ - base); k < got; ++k) {
                if (uchar(p[k]) >= 0x80) {
                    firstHighByte_ = base + k;
                    break;
                }
            }
        }
        base += got;
    }
    size_ = base;
    if (lineStart < size_) {
        maxLine = std::max(maxLine, size_ - lineStart);
        ++lines;
    }
    lineCount_ = lines;
    maxLineBytes_ = maxLine;
    // An entry made after the final LF points at a line that does not exist.
    while (!entries_.empty() && entries_.back().line >= lineCount_ && entries_.size() > 1)
        entries_.pop_back();
    if (lineCount_ == 0)
        entries_.assign(1, TextIndexEntry{0, bodyStart_});
    return true;
}

size_t TClaLineIndex::blockOfLine(qint64 line) const {
    auto it = std::upper_bound(entries_.begin(), entries_.end(), line,
                               [](qint64 l, const TextIndexEntry& e) { return l < e.line; });
    return it == entries_.begin() ? 0 : size_t(it - entries_.begin() - 1);
}

size_t TClaLineIndex::blockOfOffset(qint64 offset) const {
    auto it = std::upper_bound(entries_.begin(), entries_.end(), offset,
                               [](qint64 o, const TextIndexEntry& e) { return o < e.offset; });
    return it == entries_.begin() ? 0 : size_t(it - entries_.begin() - 1);
}
