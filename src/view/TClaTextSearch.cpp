#include "view/TClaTextSearch.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

void addUnique(uchar* set, int& count, uchar value) {
    for (int i = 0; i < count; ++i)
        if (set[i] == value)
            return;
    if (count < 8)
        set[count++] = value;
}

} // namespace

TClaTextSearch::TClaTextSearch(TClaTextFile& file, const QString& text) : file_(file) {
    const QList<uint> codePoints = text.toUcs4();
    for (uint u : codePoints) {
        const char32_t cp = u;
        const char32_t forms[] = {cp, QChar::toLower(cp), QChar::toUpper(cp), QChar::toCaseFolded(cp),
                                  QChar::toTitleCase(cp)};
        Unit unit;
        qsizetype length = -1;
        for (char32_t f : forms) {
            QByteArray bytes;
            if (!TClaTextCodec::encode(file_.encoding(), QString::fromUcs4(&f, 1), bytes) || bytes.isEmpty())
                continue;
            // Case forms of another byte length (rare, e.g. the Kelvin sign) are left out so
            // that a hit keeps the length of the text.
            if (length < 0)
                length = bytes.size();
            if (bytes.size() == length &&
                std::find(unit.alternatives.begin(), unit.alternatives.end(), bytes) == unit.alternatives.end())
                unit.alternatives.push_back(bytes);
        }
        if (unit.alternatives.empty()) {
            units_.clear();
            return;
        }
        length_ += length;
        units_.push_back(std::move(unit));
    }
    if (units_.empty())
        return;
    for (const QByteArray& a : units_.front().alternatives)
        addUnique(first_, firstCount_, uchar(a.front()));
    for (const QByteArray& a : units_.back().alternatives)
        addUnique(last_, lastCount_, uchar(a.back()));
}

bool TClaTextSearch::matchesAt(const uchar* p) const {
    for (const Unit& unit : units_) {
        const qsizetype len = unit.alternatives.front().size();
        bool any = false;
        for (const QByteArray& a : unit.alternatives) {
            if (std::memcmp(p, a.constData(), len) == 0) {
                any = true;
                break;
            }
        }
        if (!any)
            return false;
        p += len;
    }
    return true;
}

// Candidate starts are [0, limit); the data holds at least limit + length_ - 1 bytes.
qint64 TClaTextSearch::scan(const uchar* data, qint64 limit, bool wantLast) const {
    qint64 best = -1;
    qint64 s = 0;
#if defined(__SSE2__)
    __m128i f[8], l[8];
    for (int i = 0; i < firstCount_; ++i)
        f[i] = _mm_set1_epi8(char(first_[i]));
    for (int i = 0; i < lastCount_; ++i)
        l[i] = _mm_set1_epi8(char(last_[i]));
    const qint64 tail = length_ - 1;
    for (; s + 16 <= limit; s += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + s));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + s + tail));
        __m128i mf = _mm_cmpeq_epi8(a, f[0]);
        for (int i = 1; i < firstCount_; ++i)
            mf = _mm_or_si128(mf, _mm_cmpeq_epi8(a, f[i]));
        __m128i ml = _mm_cmpeq_epi8(b, l[0]);
        for (int i = 1; i < lastCount_; ++i)
            ml = _mm_or_si128(ml, _mm_cmpeq_epi8(b, l[i]));
        unsigned mask = unsigned(_mm_movemask_epi8(_mm_and_si128(mf, ml)));
        while (mask) {
            const qint64 at = s + __builtin_ctz(mask);
            if (matchesAt(data + at)) {
                if (!wantLast)
                    return at;
                best = at;
            }
            mask &= mask - 1;
        }
    }
#endif
    for (; s < limit; ++s) {
        const uchar c = data[s];
        if (std::find(first_, first_ + firstCount_, c) != first_ + firstCount_ && matchesAt(data + s)) {
            if (!wantLast)
                return s;
            best = s;
        }
    }
    return best;
}

uchar* TClaTextSearch::buffer(qint64 size) {
    if (bufferSize_ < size) {
        buffer_.reset(new uchar[size]);
        bufferSize_ = size;
    }
    return buffer_.get();
}

TextHit TClaTextSearch::findForward(qint64 from) {
    if (!isUsable())
        return {};
    const qint64 size = file_.size();
    qint64 pos = std::max(from, file_.index().bodyStart());
    uchar* buf = buffer(window_ + length_ - 1);
    while (pos + length_ <= size) {
        const qint64 want = std::min(window_ + length_ - 1, size - pos);
        const qint64 got = file_.readAt(pos, reinterpret_cast<char*>(buf), want);
        if (got < length_)
            break;
        const qint64 limit = got - length_ + 1;
        const qint64 at = scan(buf, limit, false);
        if (at >= 0)
            return {pos + at, length_};
        pos += limit;
    }
    return {};
}

TextHit TClaTextSearch::findBackward(qint64 before) {
    if (!isUsable())
        return {};
    const qint64 bodyStart = file_.index().bodyStart();
    qint64 end = std::min(before, file_.size() - length_ + 1);
    uchar* buf = buffer(window_ + length_ - 1);
    while (end > bodyStart) {
        const qint64 start = std::max(bodyStart, end - window_);
        const qint64 want = end - start + length_ - 1;
        const qint64 got = file_.readAt(start, reinterpret_cast<char*>(buf), want);
        if (got < want)
            return {};
        const qint64 at = scan(buf, end - start, true);
        if (at >= 0)
            return {start + at, length_};
        end = start;
    }
    return {};
}
