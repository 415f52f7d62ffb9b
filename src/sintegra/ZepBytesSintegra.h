#pragma once
// Reading the bytes of a SINTEGRA record: digits, blanks, numbers, dates, CNPJ and CPF, and the
// bytes a record may not hold. A field is a pointer to its first byte and its width.

#include <QString>

#include <bit>
#include <cstddef>
#include <cstring>

constexpr int kLarguraSintegra = 126;

inline bool EhDigito(char c) {
    return c >= '0' && c <= '9';
}

// Eight bytes of a record as one word (the first byte lowest, on the little-endian machines the
// checker runs on), so that a field of digits is looked at eight bytes at a time.
inline quint64 Le8(const char* p) {
    quint64 w;
    std::memcpy(&w, p, 8);
    return w;
}

constexpr quint64 kUnsPorByte = 0x0101010101010101ULL;

// Per byte of `w`, a nonzero byte where it is not a digit ('0' to '9') and zero where it is: the
// high half of each byte must be 3 and the low half at most 9 (adding 6 to it must not carry).
inline quint64 NaoDigitos8(quint64 w) {
    const quint64 x = w ^ (0x30 * kUnsPorByte);
    return (x & (0xF0 * kUnsPorByte)) | (((x & (0x0F * kUnsPorByte)) + 0x06 * kUnsPorByte) & (0xF0 * kUnsPorByte));
}

inline bool SoDigitos(const char* p, int n) {
    static_assert(std::endian::native == std::endian::little);
    if (n < 8) {
        for (int i = 0; i < n; ++i)
            if (!EhDigito(p[i]))
                return false;
        return true;
    }
    // Whole words, then the last eight bytes (which may look at some twice).
    quint64 fora = NaoDigitos8(Le8(p + n - 8));
    for (int i = 0; i + 8 <= n; i += 8)
        fora |= NaoDigitos8(Le8(p + i));
    return !fora;
}

inline bool SoBrancos(const char* p, int n) {
    for (int i = 0; i < n; ++i)
        if (p[i] != ' ')
            return false;
    return true;
}

inline bool SoZeros(const char* p, int n) {
    for (int i = 0; i < n; ++i)
        if (p[i] != '0')
            return false;
    return true;
}

// The number eight digits spell, the first the most significant: pairs, then fours, then all.
inline quint64 Valor8(quint64 w) {
    w -= 0x30 * kUnsPorByte;
    w = (w * 10 + (w >> 8)) & 0x00FF00FF00FF00FFULL;
    w = (w * 100 + (w >> 16)) & 0x0000FFFF0000FFFFULL;
    return (w * 10000 + (w >> 32)) & 0xFFFFFFFFULL;
}

// The number a field of digits spells (up to 18 digits).
inline qint64 ValorDigitos(const char* p, int n) {
    if (n < 8) {
        qint64 v = 0;
        for (int i = 0; i < n; ++i)
            v = v * 10 + (p[i] - '0');
        return v;
    }
    static constexpr qint64 kPotencia[8] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};
    qint64 v = 0;
    int i = 0;
    for (; i + 8 <= n; i += 8)
        v = v * 100000000 + qint64(Valor8(Le8(p + i)));
    if (const int resto = n - i) {
        // The last eight bytes with the ones already read turned into '0'.
        const quint64 ja = ~0ULL >> (8 * resto);
        const quint64 w = (Le8(p + n - 8) & ~ja) | (0x30 * kUnsPorByte & ja);
        v = v * kPotencia[resto] + qint64(Valor8(w));
    }
    return v;
}

int DiasNoMes(int ano, int mes);

// AAAAMMDD as the number AAAAMMDD, or 0 when it is not a calendar date (year 1900 on).
int DataValida(const char* p);

// MMAAAA as the number AAAAMM, or 0 when it is not a month (year 1900 on).
int MesAnoValido(const char* p);

// 14 digits that are a CNPJ, or a CPF behind three zeros.
bool CnpjOuCpf(const char* p);

// A control character, DEL, or a byte Windows-1252 leaves undefined.
inline bool ByteInvalido(unsigned char c) {
    return c < 0x20 || c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

// Whether every byte is printable ASCII (0x20 to 0x7E), the usual record: one pass with no branch
// per byte, before any byte is looked at alone.
inline bool SoAsciiVisivel(const char* p, int n) {
    unsigned char fora = 0;
    for (int i = 0; i < n; ++i)
        fora |= static_cast<unsigned char>(static_cast<unsigned char>(p[i] - 0x20) >= 0x5F);
    return !fora;
}

// Bytes of the file quoted in a message: Windows-1252, with control characters and the bytes the
// code page leaves undefined shown as "?".
QString TextoDosBytes(const char* p, int n);

// A 50 of a denied note or a voided number ("2" or "4" in position 126) reports no operation:
// its CFOP is whatever was stored and is not looked up.
inline bool SemOperacao(const char* p50) {
    return p50[125] == '2' || p50[125] == '4';
}

// Items 991 to 999 of a 54 carry the note's freight, insurance and other amounts, not a product.
inline bool Item54Reservado(const char* p54) {
    return SoDigitos(p54 + 34, 3) && ValorDigitos(p54 + 34, 3) > 990;
}

// Up to 16 bytes of a record as a key of the checker's sets (a product code, an IE and its UF).
struct TChaveSintegra {
    quint64 a = 0, b = 0;
    bool operator==(const TChaveSintegra&) const = default;
};

struct THashChaveSintegra {
    std::size_t operator()(const TChaveSintegra& k) const {
        const quint64 h = (k.a * 0x9E3779B97F4A7C15ULL ^ k.b) * 0xC2B2AE3D27D4EB4FULL;
        return std::size_t(h ^ (h >> 29));
    }
};

// `n` bytes (9 to 16) padded with blanks to 16, as two words read straight from the record: the
// second is the last 8 bytes moved down over those the first already holds, blanks filling the
// top (the words of a little-endian machine, as a copy of the padded bytes would give).
inline TChaveSintegra ChaveDosBytes(const char* p, int n) {
    static_assert(std::endian::native == std::endian::little);
    Q_ASSERT(n >= 9 && n <= 16);
    constexpr quint64 kBrancos = 0x2020202020202020ULL;
    const int brancos = 16 - n;
    TChaveSintegra k;
    std::memcpy(&k.a, p, 8);
    std::memcpy(&k.b, p + n - 8, 8);
    if (brancos > 0)
        k.b = k.b >> (8 * brancos) | kBrancos << (8 * (8 - brancos));
    return k;
}
