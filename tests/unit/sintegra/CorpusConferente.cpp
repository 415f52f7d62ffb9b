/*
 * Builds byte-exact files of 126-byte Sintegra records for a checker corpus and renders the
 * checker's verdict as text. MesValido generates a valid month from a seed with the Sorteio
 * generator. It sorts each type by the file's own order keys and closes with 90 records computed
 * by registros90. base() caches one small month, which the helpers and the Casos list copy and
 * damage in fields, lines, order, links between records, line ends or size, each case a named
 * generator run only when called. Saida feeds any such bytes to TClaConferenteSintegra and prints
 * counts, the per-type summary, structural marks and the report, hashing reports over 64 KiB.
 */
#include "CorpusConferente.h"

#include "sintegra/TClaConferenteSintegra.h"
#include "sintegra/ZepOrdemSintegra.h"
#include "validation/ZepCalcDV.h"

#include <QBuffer>
#include <QCryptographicHash>

#include <algorithm>
#include <cstring>
#include <map>
#include <string_view>

namespace corpus {

namespace {

// splitmix64: the same numbers on every platform and standard library.
class Sorteio {
public:
    // The whole generator state is s_, so two Sorteio built from the same seed give the same
    // sequence, which is what makes every generated month and damaged case reproducible.
    explicit Sorteio(quint64 semente) : s_(semente) {}
    quint64 Proximo() {
        // Each call first advances s_ by a fixed step, then mixes the new value with two
        // xor-shift-multiply rounds and a final xor-shift; the state itself only ever moves by
        // that step.
        quint64 z = (s_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Maps a draw to 0..n-1 by remainder, so n must be positive. Every call consumes one draw, so
    // the number and order of Ate calls decide every value that comes after them.
    int Ate(int n) { return int(Proximo() % quint64(n)); }

private:
    quint64 s_;
};

// Zero-pads on the left to w digits; a longer number is left whole, so num(1234, 3) stays "1234".
QByteArray num(qint64 v, int w) {
    return QByteArray::number(v).rightJustified(w, '0');
}

// Pads with spaces to w bytes and cuts anything past w, so the result is always exactly w bytes:
// txt("ECF0001", 20) gives the seven letters and 13 spaces.
QByteArray txt(const QByteArray& t, int w) {
    return t.leftJustified(w, ' ', true);
}

QByteArray cnpj(int i) {
    // Eight digits from 10000000 + (i × 7919) mod 80000000, always within 10000000..89999999, then
    // 0001; for i = 1 that is 100079190001. The two digits CalcDV11Ciclo appends make 14, the
    // second computed over the 13 before it.
    QByteArray b = num(10000000 + (qint64(i) * 7919) % 80000000, 8) + "0001";
    b += CalcDV11Ciclo(QString::fromLatin1(b), 9).toLatin1();
    b += CalcDV11Ciclo(QString::fromLatin1(b), 9).toLatin1();
    return b;
}

// A CPF in a CNPJ field: three zeros, then its 11 digits.
QByteArray cpf(int i) {
    // Nine digits from 100000000 + (i × 104729) mod 800000000, then two CalcDV11 digits, each
    // computed over all digits so far.
    QByteArray b = num(100000000 + (qint64(i) * 104729) % 800000000, 9);
    b += CalcDV11(QString::fromLatin1(b)).toLatin1();
    b += CalcDV11(QString::fromLatin1(b)).toLatin1();
    return "000" + b;
}

QByteArray produto(int i) {
    // P plus six digits, space-padded to the 14-byte product field: produto(3) is "P000003"
    // followed by seven spaces.
    return txt("P" + num(i, 6), 14);
}

// The informant's CNPJ and IE go into the 10 and 90 records; kIE is already padded to 14 bytes and
// kECF to 20, so both can be concatenated directly as fields.
const QByteArray kInformante = "11222333000181";
const QByteArray kIE = "110042490114  ";
const QByteArray kECF = txt("ECF0001", 20);

// A record of 126 positions, blank but for the fields given by their 1-based start.
struct Reg {
    QByteArray b;
    // Starts as 126 spaces with the type written over the first bytes, so a three-character type
    // such as 60M covers positions 1-3.
    explicit Reg(const char* tipo) : b(126, ' ') { b.replace(0, qsizetype(std::strlen(tipo)), tipo); }
    // Overwrites v.size() bytes from the 1-based position ini; p(31, "20240220") fills positions
    // 31-38, that is indexes 30-37.
    Reg& p(int ini, const QByteArray& v) {
        b.replace(ini - 1, v.size(), v);
        return *this;
    }
    // left(126) drops anything that a field written past position 126 would have added, so every
    // Reg converts to a line of exactly 126 bytes.
    operator QByteArray() const { return b.left(126); }
};

// The records of one type in the order the file keeps within the type.
void ordena(Linhas& linhas, std::string_view tipo) {
    // c lists the (offset, length) slices that order this type; the sort key is their
    // concatenation, rebuilt on each comparison.
    const TChaveOrdemSintegra c = ChaveOrdemSintegra(tipo);
    auto chave = [&c](const QByteArray& l) {
        QByteArray k;
        for (int i = 0; i < c.n; ++i)
            k += l.mid(c.trechos[std::size_t(i)].first, c.trechos[std::size_t(i)].second);
        return k;
    };
    // stable_sort keeps generation order for lines with equal keys, so the sorted result still
    // depends only on the seed.
    std::stable_sort(linhas.begin(), linhas.end(),
                     [&chave](const QByteArray& a, const QByteArray& b) { return chave(a) < chave(b); });
}

// Register 90 for the lines before it: the pairs of every two-digit type, then 99.
Linhas registros90(const Linhas& antes) {
    // Counted by the first two bytes, so 60M, 60A, 60D, 60I and 60R all count as 60, 61R as 61 and
    // every 88 subtype as 88; 10 and 11 are left out. The map yields the types in byte order.
    std::map<QByteArray, qint64> porTipo;
    for (const QByteArray& l : antes) {
        const QByteArray t = l.left(2);
        if (t != "10" && t != "11")
            ++porTipo[t];
    }
    QList<QByteArray> pares;
    for (const auto& [t, n] : porTipo)
        pares << t + num(n, 8);
    // Nine pairs fit in each 90 and the 99 pair needs a slot too, so n90 is the ceiling of (types
    // + 1) / 9. The base month has 18 counted types, giving 19 pairs in (18 + 1 + 8) / 9 = 3
    // records.
    const qsizetype n90 = (pares.size() + 1 + 8) / 9;
    // The 99 total counts every line before the 90s plus the 90 records themselves.
    pares << "99" + num(antes.size() + n90, 8);
    Linhas out;
    for (qsizetype i = 0; i < pares.size(); i += 9) {
        // 30 bytes of header plus at most 90 bytes of pairs stay within 125, so leftJustified only
        // pads; the number of 90 records then fills position 126.
        QByteArray r = "90" + kInformante + kIE;
        for (qsizetype k = i; k < std::min(i + 9, pares.size()); ++k)
            r += pares[k];
        out << r.leftJustified(125, ' ') + QByteArray::number(n90);
    }
    return out;
}

} // namespace

QByteArray JuntaCRLF(const Linhas& linhas) {
    QByteArray out;
    // Each 126-byte line plus CR LF takes 128 bytes, the spacing the line-end cases in Casos count
    // on when they compute offsets.
    out.reserve(linhas.size() * 128);
    // The last line gets its CR LF as well; ultima_sem_crlf and ultima_so_cr chop it back
    // afterwards.
    for (const QByteArray& l : linhas) {
        out += l;
        out += "\r\n";
    }
    return out;
}

// Per-note choices come from remainders of i and amounts from the Sorteio, so the same notas and
// semente always give the same lines.
Linhas MesValido(int notas, quint64 semente) {
    Sorteio s(semente);
    // The product count grows with the notes but stays within 4..2000; the floor of 4 keeps
    // produto(0) to produto(3), used by the fixed records below, in the 75 list. With 24 notes it
    // is 6.
    const int nProdutos = std::clamp(notas / 4, 4, 2000);
    Linhas l50, l51, l53, l54;
    for (int i = 0; i < notas; ++i) {
        // Every tenth note goes to another state: UF RJ, CFOP 6102 and an IE of ISENTO.
        const bool fora = i % 10 == 9;
        const QByteArray parte = i % 11 == 5 ? cpf(i % 13) : cnpj(i % 17);
        // The condition reads as (fora || i % 3), so only in-state notes with i a multiple of 3
        // carry the informant's IE.
        const QByteArray ie = fora || i % 3 ? QByteArray("ISENTO        ") : kIE;
        const QByteArray uf = fora ? "RJ" : "SP";
        // Days spread over 01..28 in order of i: with 24 notes, i = 23 gives 1 + 644 / 24 = 27.
        const QByteArray data = "202402" + num(1 + qint64(i) * 28 / notas, 2);
        const QByteArray modelo = i % 5 == 0 ? "01" : "55";
        const QByteArray serie = i % 7 == 3 ? "2  " : "1  ";
        const QByteArray numero = num(1000 + i, 6);
        const QByteArray cfop1 = fora ? "6102" : "5102";
        // On such a note the odd-numbered items go to CFOP 5405, splitting its value over two
        // totals.
        const bool duasCfops = i % 8 == 7 && !fora;
        // A cancelled note gets no items, freight or 53, so its 50 carries a total of 0 with
        // situation S.
        const bool cancelada = i % 13 == 12;
        const QByteArray situacao = cancelada ? "S" : i % 17 == 4 ? "E" : "N";
        // One to three items; with a single item only k = 0 runs and the 5405 total stays 0.
        const int nItens = 1 + s.Ate(3);
        qint64 totais[2] = {0, 0};
        Linhas itens;
        for (int k = 0; k < nItens && !cancelada; ++k) {
            const int c = duasCfops && k % 2 ? 1 : 0;
            // Each item draws its value, then maybe a discount, then maybe IPI; value minus
            // discount plus IPI goes into its CFOP's total.
            const qint64 v = 100 + s.Ate(100000), desconto = s.Ate(4) == 0 ? s.Ate(50) : 0;
            const qint64 ipi = s.Ate(5) == 0 ? s.Ate(300) : 0;
            totais[c] += v - desconto + ipi;
            // Products come from (i × 3 + k) mod nProdutos, so every item names a code present in
            // the 75 list.
            itens << "54" + parte + modelo + serie + numero + (c ? "5405" : cfop1) + "000" + num(k + 1, 3) +
                         produto((i * 3 + k) % nProdutos) + num(1000 + s.Ate(9000), 11) + num(v, 12) +
                         num(desconto, 12) + num(v, 12) + num(0, 12) + num(ipi, 12) + "1800";
        }
        // Freight is added to totais[0], so the 50 written below includes it.
        if (i % 9 == 4 && !cancelada) { // freight on item 991
            const qint64 frete = 100 + s.Ate(2000);
            totais[0] += frete;
            itens << "54" + parte + modelo + serie + numero + cfop1 + "000991" + QByteArray(14, ' ') + num(0, 11) +
                         num(0, 12) + num(frete, 12) + num(0, 12) + num(0, 12) + num(0, 12) + "0000";
        }
        // The substitution amount also joins totais[0]; it is added before nota50 reads the
        // totals.
        if (i % 6 == 3 && !cancelada) { // substitution on a 53
            const qint64 st = 50 + s.Ate(900);
            totais[0] += st;
            l53 << "53" + parte + ie + data + uf + modelo + serie + numero + cfop1 + "P" + num(st * 5, 13) +
                       num(st, 13) + num(0, 13) + situacao + " " + QByteArray(29, ' ');
        }
        // ICMS is 18 % by integer division, truncating: a total of 12345 gives 2222.
        auto nota50 = [&](const QByteArray& cfop, qint64 total) {
            l50 << "50" + parte + ie + data + uf + modelo + serie + numero + cfop + "P" + num(total, 13) +
                       num(total, 13) + num(total * 18 / 100, 13) + num(0, 13) + num(0, 13) + "1800" + situacao;
        };
        nota50(cfop1, totais[0]);
        // A second 50 is written only when some item actually reached 5405.
        if (duasCfops && totais[1])
            nota50("5405", totais[1]);
        // Every fourth note from i = 1 also gets a 51 whose IPI is a tenth of its first total.
        if (i % 4 == 1)
            l51 << "51" + parte + ie + data + uf + serie + numero + cfop1 + num(totais[0], 13) +
                       num(totais[0] / 10, 13) + num(0, 13) + num(0, 13) + QByteArray(20, ' ') + situacao;
        l54 << itens;
    }
    // Notes are built in order of i, not of key, so each type is sorted only once it is complete.
    ordena(l50, "50");
    ordena(l51, "51");
    ordena(l53, "53");
    ordena(l54, "54");

    // One hand-built record of each further type, in the order the file keeps between the 54s and
    // the 75s; only the fields given are filled and the rest stay blank.
    Linhas outros55 = {
        Reg("55")
            .p(3, cnpj(1))
            .p(17, "ISENTO        ")
            .p(31, "20240210")
            .p(39, "SP")
            .p(41, "RJ")
            .p(43, "001")
            .p(46, "1234")
            .p(50, txt("GNRE0001", 20))
            .p(70, num(12345, 13))
            .p(83, "20240310")
            .p(91, "022024")
            .p(97, txt("PROTOCOLO ICMS 41/08", 30)),
        Reg("56")
            .p(3, cnpj(2))
            .p(17, "55")
            .p(19, "1  ")
            .p(22, num(77, 6))
            .p(28, "5102")
            .p(32, "000")
            .p(35, "001")
            .p(38, txt("VEIC01", 14))
            .p(52, "1")
            .p(53, cnpj(3))
            .p(67, "0000")
            .p(71, txt("9BWZZZ377VT004251", 17)),
        Reg("57")
            .p(3, cnpj(2))
            .p(17, txt("ISENTO", 14))
            .p(31, "55")
            .p(33, "1  ")
            .p(36, num(77, 6))
            .p(42, "5102")
            .p(46, "000")
            .p(49, "001")
            .p(52, produto(0))
            .p(66, txt("LOTE1", 20)),
        Reg("60M")
            .p(4, "20240215")
            .p(12, kECF)
            .p(32, "001")
            .p(35, "2D")
            .p(37, num(100, 6))
            .p(43, num(150, 6))
            .p(49, num(15, 6))
            .p(55, "001")
            .p(58, num(500000, 16))
            .p(74, num(9000000, 16)),
        Reg("60A").p(4, "20240215").p(12, kECF).p(32, "1800").p(36, num(400000, 12)),
        Reg("60D")
            .p(4, "20240215")
            .p(12, kECF)
            .p(32, produto(1))
            .p(46, num(1000, 13))
            .p(59, num(5000, 16))
            .p(75, num(5000, 16))
            .p(91, "1800")
            .p(95, num(900, 13)),
        Reg("60I")
            .p(4, "20240215")
            .p(12, kECF)
            .p(32, "2D")
            .p(34, num(120, 6))
            .p(40, "001")
            .p(43, produto(2))
            .p(57, num(1000, 13))
            .p(70, num(300, 13))
            .p(83, num(300, 12))
            .p(95, "1800")
            .p(99, num(54, 12)),
        Reg("60R")
            .p(4, "022024")
            .p(10, produto(1))
            .p(24, num(1000, 13))
            .p(37, num(5000, 16))
            .p(53, num(5000, 16))
            .p(69, "1800"),
        Reg("61")
            .p(31, "20240220")
            .p(39, "02")
            .p(41, "D  ")
            .p(46, num(1, 6))
            .p(52, num(50, 6))
            .p(58, num(100000, 13))
            .p(71, num(100000, 13))
            .p(84, num(18000, 12))
            .p(96, num(0, 13))
            .p(109, num(0, 13))
            .p(122, "1800"),
        Reg("61R")
            .p(4, "022024")
            .p(10, produto(3))
            .p(24, num(1000, 13))
            .p(37, num(5000, 16))
            .p(53, num(5000, 16))
            .p(69, "1800"),
        Reg("70")
            .p(3, cnpj(4))
            .p(17, "ISENTO        ")
            .p(31, "20240212")
            .p(39, "SP")
            .p(41, "08")
            .p(43, "1")
            .p(46, num(321, 6))
            .p(52, "5353")
            .p(56, num(20000, 13))
            .p(69, num(20000, 14))
            .p(83, num(2400, 14))
            .p(97, num(0, 14))
            .p(111, num(0, 14))
            .p(125, "1N"),
        Reg("71")
            .p(3, cnpj(4))
            .p(17, "ISENTO        ")
            .p(31, "20240212")
            .p(39, "SP")
            .p(41, "08")
            .p(43, "1")
            .p(46, num(321, 6))
            .p(52, "SP")
            .p(54, cnpj(5))
            .p(68, "ISENTO        ")
            .p(82, "20240211")
            .p(90, "55")
            .p(92, "1  ")
            .p(95, num(55, 6))
            .p(101, num(20000, 14)),
        Reg("74")
            .p(3, "20231231")
            .p(11, produto(4 % nProdutos))
            .p(25, num(10000, 13))
            .p(38, num(50000, 13))
            .p(51, "1")
            .p(52, kInformante)
            .p(66, kIE)
            .p(80, "SP"),
    };
    // Records that come after the 75s, including the four 88 subtypes.
    Linhas depois75 = {
        Reg("76")
            .p(3, cnpj(6))
            .p(17, "ISENTO        ")
            .p(31, "22")
            .p(33, "1 ")
            .p(37, num(888, 10))
            .p(47, "5102")
            .p(51, "1")
            .p(52, "20240214")
            .p(60, "SP")
            .p(62, num(10000, 13))
            .p(75, num(10000, 13))
            .p(88, num(1800, 12))
            .p(100, num(0, 12))
            .p(112, num(0, 12))
            .p(124, "18N"),
        Reg("77")
            .p(3, cnpj(6))
            .p(17, "22")
            .p(19, "1 ")
            .p(23, num(888, 10))
            .p(33, "5102")
            .p(37, "1")
            .p(38, "001")
            .p(41, txt("S0001", 11))
            .p(52, num(1000, 13))
            .p(65, num(10000, 12))
            .p(77, num(0, 12))
            .p(89, num(10000, 12))
            .p(101, "18")
            .p(103, cnpj(7))
            .p(117, num(1, 10)),
        Reg("85")
            .p(3, num(12345678901LL, 11))
            .p(14, "20240205")
            .p(22, "1")
            .p(23, num(123456789012LL, 12))
            .p(35, "20240206")
            .p(43, txt("BL12345", 16))
            .p(59, "20240207")
            .p(67, "01")
            .p(69, "0249")
            .p(73, num(0, 8))
            .p(81, "20240208")
            .p(89, num(900, 6))
            .p(95, "20240204")
            .p(103, "55")
            .p(105, "001"),
        Reg("86")
            .p(3, num(123456789012LL, 12))
            .p(15, "20240206")
            .p(23, cnpj(8))
            .p(37, "ISENTO        ")
            .p(51, "SP")
            .p(53, num(900, 6))
            .p(59, "20240204")
            .p(67, "55")
            .p(69, "001")
            .p(72, produto(0))
            .p(86, num(10, 11))
            .p(97, num(100, 12))
            .p(109, num(1000, 12))
            .p(121, "0"),
        Reg("88SME").p(6, kInformante).p(20, txt("SEM MOVIMENTO DE ENTRADAS", 34)),
        Reg("88SMS").p(6, kInformante).p(20, txt("SEM MOVIMENTO DE SAIDAS", 34)),
        Reg("88EAN")
            .p(6, "13")
            .p(8, produto(1))
            .p(22, txt("LAPIS PRETO", 53))
            .p(75, "UN    ")
            .p(81, txt("7891234567895", 14)),
        Reg("88STES")
            .p(7, kInformante)
            .p(21, "20240229")
            .p(29, txt("P000001", 60))
            .p(89, num(10, 13))
            .p(102, num(100, 12))
            .p(114, num(100, 12)),
    };
    // One 75 per product code, plus S0001, which the 77 names as its code.
    Linhas l75;
    for (int k = 0; k < nProdutos; ++k)
        l75 << "752024020120240229" + produto(k) + "96091000" + txt("PRODUTO " + num(k, 6), 53) + "UN    " + num(0, 5) +
                   "1800" + num(0, 5) + num(0, 13);
    l75 << "752024020120240229" + txt("S0001", 14) + "00000000" + txt("SERVICO DE COMUNICACAO", 53) + "UN    " +
               num(0, 5) + "1800" + num(0, 5) + num(0, 13);
    ordena(l75, "75");

    Linhas linhas;
    // The 10 carries the period that every note's day falls in; 10 and 11 always open the file.
    linhas << "10" + kInformante + kIE + txt("EMPRESA DE TESTE LTDA", 35) + txt("SAO PAULO", 30) + "SP" + num(0, 10) +
                  "2024020120240229331";
    linhas << "11" + txt("RUA DAS FLORES", 34) + "00123" + QByteArray(22, ' ') + txt("CENTRO", 15) + "01001000" +
                  txt("MARIA", 28) + "001133335555";
    // Header, notes, items, the fixed records, the 75s and the later records, in that order;
    // registros90 then counts all of them.
    linhas << l50 << l51 << l53 << l54 << outros55 << l75 << depois75;
    linhas << registros90(linhas);
    return linhas;
}

} // namespace corpus

namespace corpus {

namespace {

// The month most cases damage: small enough for the whole report to be kept.
const Linhas& base() {
    // Built once on first call and shared; every case copies it before damaging, so no case sees
    // another's changes.
    static const Linhas linhas = MesValido(24, 1);
    return linhas;
}

// Index of the n-th line that starts with `prefixo` (0 = the first); -1 when there is none.
qsizetype acha(const Linhas& l, const char* prefixo, int n = 0) {
    // n counts down only on matching lines, because && stops before n-- on the others.
    for (qsizetype i = 0; i < l.size(); ++i)
        if (l[i].startsWith(prefixo) && n-- == 0)
            return i;
    // Callers index with the result directly, so the prefix and occurrence they ask for must exist
    // in the month.
    return -1;
}

// The base month with a field of the n-th line of a type replaced.
QByteArray campo(const char* prefixo, int n, int ini, const QByteArray& valor) {
    Linhas l = base();
    const qsizetype i = acha(l, prefixo, n);
    // Overwrites valor.size() bytes from the 1-based ini; the 90s are not rewritten, and their
    // counts still match because no line is added.
    l[i].replace(ini - 1, valor.size(), valor);
    return JuntaCRLF(l);
}

// The lines with their line ends, for the damage that touches the ends.
QByteArray junta(const Linhas& linhas, const QByteArray& fim) {
    QByteArray out;
    // Every line, the last one included, gets the same end.
    for (const QByteArray& l : linhas)
        out += l + fim;
    return out;
}

// n is the occurrence among lines with that prefix (0 = first) and ini the 1-based start, as campo
// uses them. A prefix of 61 also matches 61R lines, but the 61 comes first in the month, so n = 0
// finds it.
struct CasoCampo {
    const char* nome;
    const char* prefixo;
    int n;
    int ini;
    const char* valor;
};

// One field of one line changed.
const CasoCampo kCampos[] = {
    {"10_cnpj_invalido", "10", 0, 3, "11222333000182"},
    {"10_ie_invalida", "10", 0, 17, "110042490115"},
    {"10_nome_branco", "10", 0, 31, "                                   "},
    {"10_uf_invalida", "10", 0, 96, "ZZ"},
    {"10_fax_letra", "10", 0, 98, "00000A0000"},
    {"10_data_inicial_dia_2", "10", 0, 108, "20240202"},
    {"10_data_final_dia_28", "10", 0, 116, "20240228"},
    {"10_datas_outro_mes", "10", 0, 108, "2024030120240331"},
    {"10_data_invalida", "10", 0, 108, "20241301"},
    {"10_codigos", "10", 0, 124, "949"},
    {"11_cep_letra", "11", 0, 79, "0100I000"},
    {"11_logradouro_branco", "11", 0, 3, "                                  "},
    {"50_cnpj_dv", "50", 0, 3, "12345678000100"},
    {"50_cnpj_zeros", "50", 1, 3, "00000000000000"},
    {"50_cnpj_letra", "50", 2, 3, "1234567800010A"},
    {"50_cpf_invalido", "50", 3, 3, "00012345678900"},
    {"50_ie_invalida_sp", "50", 0, 17, "110042490115"},
    {"50_ie_branco_sp", "50", 0, 17, "              "},
    {"50_uf_invalida", "50", 2, 39, "XX"},
    {"50_data_invalida", "50", 3, 31, "20240230"},
    {"50_data_fora_periodo", "50", 4, 31, "20240301"},
    {"50_data_letra", "50", 5, 31, "2024O2O1"},
    {"50_modelo_inexistente", "50", 6, 41, "99"},
    {"50_cfop_letra", "50", 7, 52, "51O2"},
    {"50_cfop_inexistente", "50", 8, 52, "0000"},
    {"50_cfop_incoerente", "50", 9, 52, "6102"},
    {"50_cfop_exterior", "50", 10, 39, "EX"},
    {"50_emitente", "50", 11, 56, "X"},
    {"50_total_letra", "50", 12, 57, "00000000001X0"},
    {"50_aliquota_letra", "50", 13, 122, "18,0"},
    {"50_situacao", "50", 14, 126, "Z"},
    {"50_denegada_cfop_ausente", "50", 15, 126, "2"},
    {"50_inutilizada_cfop_ausente", "50", 16, 52, "0000P0000000000000"},
    {"51_brancos", "51", 0, 106, "X"},
    {"51_numero_letra", "51", 1, 44, "00A001"},
    {"53_antecipacao", "53", 0, 97, "9"},
    {"53_brancos", "53", 0, 120, "ABC"},
    {"53_st_letra", "53", 1, 70, "0000000000O10"},
    {"54_item_reservado_995", "54", 0, 35, "995"},
    {"54_produto_branco", "54", 1, 38, "              "},
    {"54_valor_diferente", "54", 2, 63, "000000000001"},
    {"54_valor_letra", "54", 3, 63, "00000000000X"},
    {"54_cfop_letra", "54", 4, 28, "510X"},
    {"54_quantidade_letra", "54", 5, 52, "0000000X000"},
    {"54_modelo_inexistente", "54", 6, 17, "ZZ"},
    {"55_data_fora_aviso", "55", 0, 31, "20240315"},
    {"55_mesano_invalido", "55", 0, 91, "132024"},
    {"55_ie_inexistente", "55", 0, 17, "INEXISTENTE   "},
    {"55_ie_invalida_rj", "55", 0, 17, "12345         "},
    {"55_vencimento_invalido", "55", 0, 83, "20240231"},
    {"56_tipo_operacao", "56", 0, 52, "7"},
    {"56_cst_letra", "56", 0, 32, "0A0"},
    {"56_brancos", "56", 0, 100, "X"},
    {"57_modelo_inexistente", "57", 0, 31, "3Z"},
    {"60M_modelo_2E", "60M", 0, 35, "2E"},
    {"60M_modelo_01", "60M", 0, 35, "01"},
    {"60M_modelo_inexistente", "60M", 0, 35, "ZZ"},
    {"60M_serie_branco", "60M", 0, 12, "                    "},
    {"60M_data_fora", "60M", 0, 4, "20240101"},
    {"60A_aliquota_branco", "60A", 0, 32, "    "},
    {"60D_produto_branco", "60D", 0, 32, "              "},
    {"60I_modelo_01", "60I", 0, 32, "01"},
    {"60I_produto_sem_75", "60I", 0, 43, "SEM75         "},
    {"60R_mesano_outro", "60R", 0, 4, "032024"},
    {"60R_mesano_invalido", "60R", 0, 4, "002024"},
    {"61_branco_126", "61", 0, 126, "X"},
    {"61_brancos_inicio", "61", 0, 3, "X"},
    {"61R_aliquota_letra", "61R", 0, 69, "18A0"},
    {"61R_mesano_outro", "61R", 0, 4, "012024"},
    {"70_cif_fob", "70", 0, 125, "5"},
    {"70_cfop_inexistente", "70", 0, 52, "1000"},
    {"71_uf_exterior", "71", 0, 52, "EX"},
    {"71_data_nota_invalida", "71", 0, 82, "20240000"},
    {"74_ie_e_uf_brancos", "74", 0, 66, "                "},
    {"74_ie_com_exterior", "74", 0, 66, "110042490114  EX"},
    {"74_uf_invalida", "74", 0, 80, "ZZ"},
    {"74_posse", "74", 0, 51, "4"},
    {"74_produto_sem_75", "74", 0, 11, "INVENTARIO    "},
    {"75_datas_invertidas", "75", 0, 3, "2024022920240201"},
    {"75_validade_diferente", "75", 1, 3, "20240101"},
    {"75_codigo_branco", "75", 2, 19, "              "},
    {"75_descricao_branco", "75", 3, 41, "          "},
    {"75_aliquota_letra", "75", 3, 105, "IS  "},
    {"76_tipo_receita", "76", 0, 51, "3"},
    {"76_ie_invalida", "76", 0, 17, "999           "},
    {"77_codigo_branco", "77", 0, 41, "           "},
    {"77_cnpj_mf", "77", 0, 103, "11111111111111"},
    {"85_tipo_conhecimento", "85", 0, 67, "05"},
    {"85_datas_zeradas", "85", 0, 35, "00000000"},
    {"85_averbacao_fora", "85", 0, 81, "20240115"},
    {"85_natureza", "85", 0, 22, "0"},
    {"86_serie_letra", "86", 0, 69, "A01"},
    {"86_relacionamento", "86", 0, 121, "4"},
    {"88SME_cnpj_zeros", "88SME", 0, 6, "00000000000000"},
    {"88SMS_mensagem_branco", "88SMS", 0, 20, "                                  "},
    {"88EAN_versao", "88EAN", 0, 6, "11"},
    {"88STES_data", "88STES", 0, 21, "20240231"},
    {"88STES_brancos", "88STES", 0, 126, "X"},
    {"88_subtipo_outro", "88SMS", 0, 3, "XYZ"},
    {"90_cnpj_diferente", "90", 0, 3, "11222333000100"},
    {"90_ie_diferente", "90", 0, 17, "ISENTO        "},
    {"90_par_letra", "90", 0, 33, "0000000A"},
    {"90_par_depois_de_brancos", "90", 0, 41, "          "},
    {"90_tipo_10_totalizado", "90", 0, 31, "10"},
    {"90_tipo_repetido", "90", 0, 41, "50"},
    {"90_total_tipo_errado", "90", 0, 33, "00000999"},
    {"90_total_geral_errado", "90", 2, 33, "00009999"},
    {"90_99_nao_ultimo", "90", 2, 51, "5000000001"},
    {"90_sem_99", "90", 2, 31, "          "},
    {"90_brancos", "90", 2, 121, "X"},
    {"90_posicao_126", "90", 1, 126, "5"},
    {"90_posicao_126_letra", "90", 0, 126, "X"},
    {"tipo_desconhecido_12", "54", 0, 1, "12"},
    {"tipo_desconhecido_99", "75", 0, 1, "99"},
    {"tipo_letras", "56", 0, 1, "AB"},
    {"tipo_60_outro", "60A", 0, 3, "Z"},
};

// Random damage of the kinds a file picks up: bytes, digits, whole lines and line ends.
QByteArray danificado(quint64 semente, int danos) {
    // The same seed gives the same damage, since every draw comes from s in a fixed order.
    Sorteio s(semente);
    Linhas l = base();
    // fins keeps one line end per line and is moved and removed together with l, so damage to an
    // end stays with its line.
    QList<QByteArray> fins(l.size(), "\r\n");
    // The array holds exactly the 13 listed bytes with no terminating null, so sizeof is their
    // count.
    static const char kBytes[] = {'0', '7', 'A', 'z', ' ', '\0', '\t', '\x81', '\xE9', '\x7F', '\x1A', '-', '\x9D'};
    for (int d = 0; d < danos; ++d) {
        // i and j are drawn on every round, used or not, so the sequence of draws does not depend
        // on which kind is chosen.
        const qsizetype i = s.Ate(int(l.size())), j = s.Ate(int(l.size()));
        QByteArray& linha = l[i];
        // Eleven kinds, 0..10: two cases lead to the digit change, making it twice as likely as
        // any other kind, and 10 falls to default.
        switch (s.Ate(11)) {
        case 0:
            if (!linha.isEmpty())
                linha[s.Ate(int(linha.size()))] = kBytes[s.Ate(int(sizeof kBytes))];
            break;
        case 1:
        case 2: { // a digit changed into another
            // Up to 20 random positions are tried; a line with no digit found is left as it is.
            for (int tenta = 0; tenta < 20 && !linha.isEmpty(); ++tenta) {
                const int p = s.Ate(int(linha.size()));
                if (linha[p] >= '0' && linha[p] <= '9') {
                    // Adding 1..9 modulo 10 always gives a different digit: '4' with a draw of 3
                    // becomes (4 + 1 + 3) % 10 = 8.
                    linha[p] = char('0' + (linha[p] - '0' + 1 + s.Ate(9)) % 10);
                    break;
                }
            }
            break;
        }
        case 3:
            l.swapItemsAt(i, j);
            break;
        case 4:
            // A copy of line i goes in at j together with its line end.
            l.insert(j, l[i]);
            fins.insert(j, fins[i]);
            break;
        case 5:
            // At least one line is always kept.
            if (l.size() > 1) {
                l.removeAt(i);
                fins.removeAt(i);
            }
            break;
        case 6:
            // Drops one to three bytes; chop on a shorter line leaves it empty.
            linha.chop(1 + s.Ate(3));
            break;
        case 7:
            linha += QByteArray(1 + s.Ate(3), 'X');
            break;
        case 8:
            // Either a bare LF or CR CR LF replaces CR LF.
            fins[i] = s.Ate(2) ? "\n" : "\r\r\n";
            break;
        case 9:
            // An empty line with a normal end goes in before line i.
            l.insert(i, QByteArray());
            fins.insert(i, "\r\n");
            break;
        default: { // two lines swapped within their type
            // Looks forward from i for the next line with the same two-byte prefix; when there is
            // none, nothing changes.
            const QByteArray tipo = linha.left(2);
            qsizetype k = i + 1;
            while (k < l.size() && !l[k].startsWith(tipo))
                ++k;
            if (k < l.size())
                l.swapItemsAt(i, k);
            break;
        }
        }
    }
    QByteArray out;
    for (qsizetype i = 0; i < l.size(); ++i)
        out += l[i] + fins[i];
    return out;
}

// Takes the lines by value, so base() is never changed.
Linhas semLinha(Linhas l, qsizetype i) {
    l.removeAt(i);
    return l;
}

// The base month with its 90 written again for the lines it now has.
QByteArray com90(Linhas l) {
    // Drops every trailing 90 so the new ones count the lines as they now are, leaving only the
    // removed or added link as the difference.
    while (!l.isEmpty() && l.last().startsWith("90"))
        l.removeLast();
    Linhas fim = l;
    fim << registros90(l);
    return JuntaCRLF(fim);
}

// The items (54) of the note of a 50 line, removed.
QByteArray semItens(const char* modelo) {
    Linhas l = base();
    qsizetype n = -1;
    // Takes the first 50 of that model whose last byte is N; mid(40, 2) is the model at position
    // 41.
    for (qsizetype i = 0; i < l.size() && n < 0; ++i)
        if (l[i].startsWith("50") && l[i].mid(40, 2) == modelo && l[i][125] == 'N')
            n = i;
    // A 54 matches its 50 by party (positions 3-16) and by model, series and number, found at
    // 41-51 on the 50 and at 17-27 on the 54.
    const QByteArray chave = l[n].mid(2, 14) + l[n].mid(40, 11);
    Linhas resto;
    for (const QByteArray& linha : l)
        if (!(linha.startsWith("54") && linha.mid(2, 14) + linha.mid(16, 11) == chave))
            resto << linha;
    return com90(resto);
}

// A big month (over the size from which the old checker took two threads).
Linhas mesGrande() {
    // 23000 notes give 2000 products, the cap; the month is rebuilt on each call rather than
    // cached like base().
    return MesValido(23000, 7);
}

// A line of `tamanho` bytes with no line end put after line `depois` of the base month.
QByteArray comLinhaGigante(qsizetype depois, qint64 tamanho, bool noFim) {
    Linhas l = base();
    // The giant line has no end of its own; with noFim it closes the file and the remaining lines
    // are dropped, so the caller passes depois = base().size() to keep them all before it.
    QByteArray out = JuntaCRLF(l.mid(0, depois));
    out += QByteArray(tamanho, 'A');
    if (!noFim)
        out += "\r\n" + JuntaCRLF(l.mid(depois));
    return out;
}

} // namespace

// Each case is a name, a generator run only when called, and whether to run without tables; the
// list keeps the order of the poe calls.
std::vector<Caso> Casos() {
    std::vector<Caso> c;
    auto poe = [&c](const char* nome, std::function<QByteArray()> f, bool semTabelas = false) {
        c.push_back(Caso{QString::fromLatin1(nome), std::move(f), semTabelas});
    };
    // Whole files and their line ends.
    poe("valido", [] { return JuntaCRLF(base()); });
    // The same bytes as valido, flagged to run without tables.
    poe("valido_sem_tabelas", [] { return JuntaCRLF(base()); }, true);
    poe("valido_so_lf", [] { return junta(base(), "\n"); });
    poe("valido_so_cr", [] { return junta(base(), "\r"); });
    poe("vazio", [] { return QByteArray(); });
    poe("so_fim_de_linha", [] { return QByteArray("\r\n"); });
    poe("so_marca_de_fim", [] { return QByteArray("\x1A"); });
    // 0x1A after a whole month, once here and twice in the next case.
    poe("marca_de_fim", [] { return JuntaCRLF(base()) + "\x1A"; });
    poe("marca_de_fim_e_mais", [] { return JuntaCRLF(base()) + "\x1A\x1A"; });
    // chopped(2) removes the final CR LF; the next case's chopped(1) removes just its LF.
    poe("ultima_sem_crlf", [] { return JuntaCRLF(base()).chopped(2); });
    poe("ultima_so_cr", [] { return JuntaCRLF(base()).chopped(1); });
    poe("uma_linha_so_lf", [] {
        QByteArray b = JuntaCRLF(base());
        // Lines sit 128 bytes apart, so 128 + 126 = 254 is the CR of the second line, which then
        // ends with LF alone.
        b.remove(128 + 126, 1);
        return b;
    });
    poe("cr_duplo", [] {
        QByteArray b = JuntaCRLF(base());
        // 128 × 3 + 126 = 510 is the CR of the fourth line; the extra CR before it gives CR CR LF.
        b.insert(128 * 3 + 126, '\r');
        return b;
    });
    poe("linha_vazia", [] {
        Linhas l = base();
        l.insert(5, QByteArray());
        return JuntaCRLF(l);
    });
    poe("largura_125_e_127", [] {
        Linhas l = base();
        l[3].chop(1);
        l[4] += ' ';
        return JuntaCRLF(l);
    });
    poe("linha_longa", [] {
        Linhas l = base();
        l[6] += QByteArray(500, '9');
        return JuntaCRLF(l);
    });
    poe("linha_curta_de_um_byte", [] {
        Linhas l = base();
        l.insert(7, "5");
        return JuntaCRLF(l);
    });
    for (const auto& [nome, byte, pos] : {std::tuple{"byte_tab", '\t', 40},
                                          {"byte_nul", '\0', 70},
                                          {"byte_81", '\x81', 10},
                                          {"byte_9d_no_fim", '\x9D', 125},
                                          {"byte_7f", '\x7F', 0},
                                          {"byte_acento_em_numero", '\xC9', 60},
                                          {"byte_acento_em_texto", '\xC9', 45},
                                          {"byte_cr_no_meio", '\r', 50}})
        poe(nome, [byte, pos] {
            Linhas l = base();
            // Index 2 is the first 50; pos is 0-based, so 125 is its last byte and 0 the first
            // byte of its type.
            l[2][pos] = byte;
            return JuntaCRLF(l);
        });
    // Fields.
    for (const CasoCampo& k : kCampos)
        poe(k.nome, [k] { return campo(k.prefixo, k.n, k.ini, k.valor); });
    // The lines of a file and their order.
    poe("sem_10", [] { return JuntaCRLF(semLinha(base(), 0)); });
    poe("sem_11", [] { return JuntaCRLF(semLinha(base(), 1)); });
    // mid(2) drops both header lines.
    poe("sem_10_e_11", [] { return JuntaCRLF(base().mid(2)); });
    // Keeps only the lines before the first 90, so all three 90 records go.
    poe("sem_90", [] { return JuntaCRLF(base().mid(0, acha(base(), "90"))); });
    poe("10_repetido", [] {
        Linhas l = base();
        l.insert(1, l[0]);
        return JuntaCRLF(l);
    });
    poe("11_repetido", [] {
        Linhas l = base();
        l.insert(2, l[1]);
        return JuntaCRLF(l);
    });
    poe("10_e_11_trocados", [] {
        Linhas l = base();
        l.swapItemsAt(0, 1);
        return JuntaCRLF(l);
    });
    poe("10_de_outro_mes_no_meio", [] {
        Linhas l = base();
        QByteArray outro = l[0];
        // Bytes 108-123 of the 10 hold its two dates; the copy goes in before the fourth 54.
        outro.replace(107, 16, "2024030120240331");
        l.insert(acha(l, "54", 3), outro);
        return JuntaCRLF(l);
    });
    poe("10_de_datas_ruins_no_meio", [] {
        Linhas l = base();
        QByteArray outro = l[0];
        // This copy also gets another CNPJ.
        outro.replace(2, 14, "99888777000100");
        outro.replace(107, 16, "2024030520240331");
        l.insert(acha(l, "54", 3), outro);
        return JuntaCRLF(l);
    });
    poe("90_repetido", [] {
        Linhas l = base();
        l << l.last();
        return JuntaCRLF(l);
    });
    poe("90_no_meio", [] {
        Linhas l = base();
        // The last 90 is copied in before the third 54.
        l.insert(acha(l, "54", 2), l.last());
        return JuntaCRLF(l);
    });
    poe("90_invertidos", [] {
        Linhas l = base();
        // With three 90 records this swaps the first with the last.
        l.swapItemsAt(l.size() - 1, l.size() - 3);
        return JuntaCRLF(l);
    });
    poe("registro_depois_do_90", [] {
        Linhas l = base();
        // A 75 appended after the 90s, which are not recounted.
        l << l[acha(l, "75")];
        return JuntaCRLF(l);
    });
    poe("tipos_fora_de_ordem", [] {
        Linhas l = base();
        l.swapItemsAt(acha(l, "50", 3), acha(l, "54", 3));
        l.swapItemsAt(acha(l, "70"), acha(l, "61"));
        return JuntaCRLF(l);
    });
    poe("50_fora_da_ordem", [] {
        Linhas l = base();
        // The third and the 21st 50 trade places; each of the 24 notes writes a 50, so both exist.
        l.swapItemsAt(acha(l, "50", 2), acha(l, "50", 20));
        return JuntaCRLF(l);
    });
    poe("54_e_75_fora_da_ordem", [] {
        Linhas l = base();
        l.swapItemsAt(acha(l, "54", 1), acha(l, "54", 9));
        l.swapItemsAt(acha(l, "75", 0), acha(l, "75", 3));
        l.swapItemsAt(acha(l, "75", 1), acha(l, "75", 2));
        return JuntaCRLF(l);
    });
    // Links between records.
    poe("item_sem_nota", [] { return campo("54", 3, 22, "999999"); });
    poe("item_cfop_de_outra_nota", [] { return campo("54", 4, 28, "5949"); });
    // Removing a note and rewriting the 90s leaves its items without a note as the only
    // difference.
    poe("nota_removida", [] {
        Linhas l = base();
        return com90(semLinha(l, acha(l, "50", 1)));
    });
    poe("nota_repetida", [] {
        Linhas l = base();
        // The fifth 50 is inserted again at its own index, so two equal lines sit together.
        l.insert(acha(l, "50", 4), l[acha(l, "50", 4)]);
        return com90(l);
    });
    poe("51_sem_nota", [] { return campo("51", 0, 44, "999999"); });
    poe("53_sem_nota", [] { return campo("53", 0, 46, "999999"); });
    poe("53_cfop_de_outra_nota", [] { return campo("53", 1, 52, "5949"); });
    poe("nota_55_sem_itens", [] { return semItens("55"); });
    poe("nota_01_sem_itens", [] { return semItens("01"); });
    poe("produto_sem_75", [] {
        Linhas l = base();
        return com90(semLinha(l, acha(l, "75", 2)));
    });
    poe("75_sem_uso", [] {
        Linhas l = base();
        // A copy of the first 75 with a code that no item names, placed before the first 76.
        QByteArray novo = l[acha(l, "75")];
        novo.replace(18, 14, "ZZ SEM USO    ");
        l.insert(acha(l, "76"), novo);
        return com90(l);
    });
    poe("75_com_outras_maiusculas", [] {
        Linhas l = base();
        // Position 38 of a 54 starts its product code, which then begins with p while its 75 keeps
        // P.
        l[acha(l, "54", 0)].replace(37, 1, "p");
        return JuntaCRLF(l);
    });
    // Random damage.
    for (int k = 0; k < 40; ++k)
        poe(qPrintable(QStringLiteral("danos_%1").arg(k, 2, 10, QLatin1Char('0'))),
            [k] { return danificado(1000 + quint64(k), 1 + k % 6); });
    // Big files.
    poe("grande_valido", [] { return JuntaCRLF(mesGrande()); });
    poe("grande_danificado", [] {
        Linhas l = mesGrande();
        // Indexes 2..125 leave the type bytes intact and stay in range because every generated
        // line has 126 bytes; Ate(5) picks one of the string's five bytes.
        Sorteio s(99);
        for (int d = 0; d < 400; ++d) {
            QByteArray& linha = l[s.Ate(int(l.size()))];
            linha[2 + s.Ate(124)] = "0X 9\t"[s.Ate(5)];
        }
        for (int d = 0; d < 20; ++d)
            l.swapItemsAt(s.Ate(int(l.size())), s.Ate(int(l.size())));
        // The last 90 is copied into the middle.
        l.insert(l.size() / 2, l.last());
        return JuntaCRLF(l);
    });
    poe("grande_lista_cheia", [] {
        Linhas l = mesGrande();
        for (QByteArray& linha : l)
            if (linha.startsWith("54")) {
                // Bytes 53 and 71 of every 54 become X, and every line ends with LF only.
                linha[52] = 'X';
                linha[70] = 'X';
            }
        return junta(l, "\n");
    });
    poe("grande_outro_10", [] {
        Linhas l = mesGrande();
        QByteArray outro = l[0];
        outro.replace(107, 16, "2024010120240131");
        l.insert(l.size() / 2, outro);
        return JuntaCRLF(l);
    });
    // 4 << 20 is 4194304 bytes; the three cases sit 100 bytes above it, exactly at it, and 7 above
    // it.
    poe("linha_gigante", [] { return comLinhaGigante(9, (4 << 20) + 100, false); });
    poe("linha_gigante_exata", [] { return comLinhaGigante(9, 4 << 20, false); });
    poe("linha_gigante_no_fim", [] { return comLinhaGigante(base().size(), (4 << 20) + 7, true); });
    return c;
}

} // namespace corpus

namespace corpus {

QByteArray Saida(const QString& nome, const QByteArray& arquivo, const QString& tabelas) {
    TClaConferenteSintegra conferente(tabelas);
    QBuffer dispositivo;
    dispositivo.setData(arquivo);
    dispositivo.open(QIODevice::ReadOnly);
    // A read failure yields a single line with the checker's message and nothing else.
    if (!conferente.Confere(dispositivo))
        return "falhou: " + conferente.ErroLeitura().toUtf8() + "\n";
    QByteArray marcas;
    // One mark per listed problem, E for structural ones and . for the rest, in the order
    // Problemas() holds them.
    for (const TProblemaSintegra& p : conferente.Problemas())
        marcas += p.estrutura ? 'E' : '.';
    QByteArray relatorio = conferente.Relatorio(nome).toUtf8();
    // Every line of the report ends with CR LF, and nothing else in it is a line end.
    const qsizetype fins = relatorio.count("\r\n");
    relatorio.replace("\r\n", "\n");
    if (relatorio.count('\n') != fins || relatorio.contains('\r'))
        return "fim de linha fora do lugar no relatório\n";
    QByteArray out = "Erros: " + QByteArray::number(conferente.Erros()) +
                     "\nAvisos: " + QByteArray::number(conferente.Avisos()) +
                     "\nLinhas: " + QByteArray::number(conferente.Linhas()) +
                     "\nListados: " + QByteArray::number(conferente.Problemas().size()) + "\nResumo por tipo:\n";
    for (const QString& s : conferente.ResumoPorTipo())
        out += "  " + s.toUtf8() + "\n";
    // Above 64 KiB the marks and the report are replaced by their SHA-256 in hex, with only the
    // start and end of the report kept readable.
    if (relatorio.size() > (64 << 10)) {
        auto sha = [](const QByteArray& b) { return QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex(); };
        // Readable ends: the first problems, and the last three before the summary.
        qsizetype fim = relatorio.lastIndexOf("\n\nResumo por tipo");
        for (int k = 0; k < 3 && fim > 0; ++k)
            fim = relatorio.lastIndexOf('\n', fim - 1);
        // The readable start runs up to and including the first line end at or after byte 4096.
        return out + "Estrutura SHA-256: " + sha(marcas) + "\nRelatório SHA-256: " + sha(relatorio) +
               "\nInício do relatório:\n" + relatorio.left(relatorio.indexOf("\n", 4096) + 1) + "Fim do relatório:\n" +
               relatorio.mid(fim + 1);
    }
    // Small reports are given whole, after their marks.
    return out + "Estrutura: " + marcas + "\nRelatório:\n" + relatorio;
}

} // namespace corpus
