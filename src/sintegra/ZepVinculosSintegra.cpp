/*
 * Ties the records of a file together as they are read. Each 50 makes a note, or adds to one,
 * keyed by its CNPJ, model, series and number. The 51, 53 and 54 records look that note up, and
 * the 53 and 54 add their amounts to it. Product codes are tracked by their first use and their
 * first 75. Calls go Reinicia, then the records in line order, then ConfereFim, which opens a run
 * of final problems.
 */
#include "sintegra/ZepVinculosSintegra.h"

#include "sintegra/ZepLayoutSintegra.h"
#include "sintegra/ZepProblemasSintegra.h"

#include "common/ZepUtil.h"

#include <QSet>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// A rate that is not digits, kept apart from every real one.
constexpr int kAliquotaIlegivel = 16383;

// The key of a note from the digits of its CNPJ and number (known to be digits) and the bytes of
// its model and series: the CNPJ as a number in one word; the number, the model and the series in
// the other.
TChaveSintegra chaveNota(const char* cnpj, const char* modelo, const char* serie, const char* numero) {
    TChaveSintegra k;
    k.a = quint64(ValorDigitos(cnpj, 14));
    // Byte i of the model and series goes to bits 24+8i, so the five bytes fill bits 24 to 63. The
    // six-digit number is at most 999999, below 2^24, so it never reaches them.
    auto byte = [](char c, int i) { return quint64(static_cast<unsigned char>(c)) << (24 + 8 * i); };
    k.b = quint64(ValorDigitos(numero, 6)) | byte(modelo[0], 0) | byte(modelo[1], 1) | byte(serie[0], 2) |
          byte(serie[1], 3) | byte(serie[2], 4);
    return k;
}

QString codigoDaChave(const TChaveSintegra& k) {
    // Reads the key's two words back as 16 bytes in memory order and keeps the first 14 as Latin-1
    // text, trimmed. It is called here only on product keys.
    char b[16];
    std::memcpy(b, &k.a, 8);
    std::memcpy(b + 8, &k.b, 8);
    return QString::fromLatin1(b, 14).trimmed();
}

} // namespace

// ---- notes ----

void TClaNotasConferidas::Nota::poeCfop(int cfop) {
    // The loop is bounded by 4 because nCfops is 5 once more than four CFOPs were seen. Example:
    // 5102, 5102, 5405 leave nCfops at 2.
    for (int i = 0; i < std::min(nCfops, 4); ++i)
        if (cfops[std::size_t(i)] == cfop)
            return;
    if (nCfops < 4)
        cfops[std::size_t(nCfops++)] = quint16(cfop);
    else
        nCfops = 5;
}

bool TClaNotasConferidas::Nota::temCfop(int cfop) const {
    if (nCfops > 4)
        return true;
    for (int i = 0; i < nCfops; ++i)
        if (cfops[std::size_t(i)] == cfop)
            return true;
    return false;
}

std::size_t TClaNotasConferidas::HashPar::operator()(const Par& p) const {
    // The rate is at most 16383, below 2^16, so the CFOP shifted by 16 and the rate do not overlap
    // when they are mixed into the first word.
    return THashChaveSintegra()(TChaveSintegra{p.chave.a ^ (quint64(p.cfop) << 16 | quint64(p.aliq)), p.chave.b});
}

void TClaNotasConferidas::Reinicia() {
    notas_.clear();
    ultima_ = 0;
    pares_.clear();
}

TClaNotasConferidas::Nota* TClaNotasConferidas::notaDoItem(const TChaveSintegra& k) {
    // Tries the 1-based positions ultima_ and ultima_+1 (notes 3 and 4 when ultima_ is 3). It
    // tries none when ultima_ is 0, and never goes past the last note.
    for (std::size_t pos = ultima_; pos && pos <= ultima_ + 1 && pos <= notas_.size(); ++pos)
        if (notas_[pos - 1].chave == k) {
            ultima_ = pos;
            return &notas_[pos - 1];
        }
    const std::size_t pos = notas_.Posicao(k);
    if (!pos)
        return nullptr;
    ultima_ = pos;
    return &notas_[pos - 1];
}

// Only 50 lines give a hint, and they use the same offsets as Nota50, so the hinted key is the one
// that line will build.
void TClaNotasConferidas::Antecipa(const char* p) const {
    // Bytes that are not digits make a key no note has: the hint is wasted, nothing more.
    if (p[0] == '5' && p[1] == '0')
        notas_.Antecipa(chaveNota(p + 2, p + 40, p + 42, p + 45));
}

void TClaNotasConferidas::Nota50(const char* p, qint64 linha, TClaProblemasSintegra& problemas) {
    // A 50 without a CNPJ, number, CFOP or total of digits makes no note.
    if (!SoDigitos(p + 2, 14) || !SoDigitos(p + 45, 6) || !SoDigitos(p + 51, 4) || !SoDigitos(p + 56, 13))
        return;
    const TChaveSintegra k = chaveNota(p + 2, p + 40, p + 42, p + 45);
    const int cfop = int(ValorDigitos(p + 51, 4));
    const int aliq = SoDigitos(p + 121, 4) ? int(ValorDigitos(p + 121, 4)) : kAliquotaIlegivel;
    bool nova = false;
    Nota& n = notas_.Poe(k, nova);
    if (!n.linha50) {
        n.linha50 = linha;
        n.aliq50 = aliq;
    } else {
        pares_.emplace(Par{k, n.cfops[0], n.aliq50}, n.linha50);
        const auto [par, novo] = pares_.emplace(Par{k, cfop, aliq}, linha);
        if (!novo)
            problemas.Poe(linha, Reg50, QStringLiteral("CNPJ/Modelo/Série/Número/CFOP/Alíquota"), 3, 125,
                          TGravidadeSintegra::Erro,
                          QStringLiteral("registro 50 repetido: a linha %1 já traz a mesma nota com o mesmo CFOP e a "
                                         "mesma alíquota")
                              .arg(par->second),
                          false);
    }
    // The total adds every 50 of the note. normal takes the flag of the latest 50.
    n.total50 += ValorDigitos(p + 56, 13);
    n.poeCfop(cfop);
    n.normal = p[125] == 'N' || p[125] == 'E';
    ++n.registros;
}

void TClaNotasConferidas::Registro51(const char* p, qint64 linha, TClaProblemasSintegra& problemas) {
    // A 51 only checks that its note exists and adds nothing to the sums. Its series starts at
    // byte 40 and its number at byte 43.
    if (!SoDigitos(p + 2, 14) || !SoDigitos(p + 43, 6))
        return;
    // A 51 has no model: its note is of model 01 or 55.
    if (notas_.Acha(chaveNota(p + 2, "01", p + 40, p + 43)) || notas_.Acha(chaveNota(p + 2, "55", p + 40, p + 43)))
        return;
    problemas.Poe(linha, Reg51, QStringLiteral("CNPJ/Série/Número"), 3, 49, TGravidadeSintegra::Erro,
                  QStringLiteral("registro 51 sem nota fiscal (registro 50) de mesmo CNPJ, série e número"), false);
}

void TClaNotasConferidas::Registro53(const char* p, qint64 linha, TClaProblemasSintegra& problemas) {
    if (!SoDigitos(p + 2, 14) || !SoDigitos(p + 45, 6))
        return;
    Nota* nota = notaDoItem(chaveNota(p + 2, p + 40, p + 42, p + 45));
    // A CFOP that is not digits is not compared, so such a 53 needs only its note.
    if (!nota || (SoDigitos(p + 51, 4) && !nota->temCfop(int(ValorDigitos(p + 51, 4))))) {
        problemas.Poe(linha, Reg53, QStringLiteral("CNPJ/Modelo/Série/Número/CFOP"), 3, 55, TGravidadeSintegra::Erro,
                      QStringLiteral("registro 53 sem nota fiscal (registro 50) de mesmo CNPJ, modelo, série, número "
                                     "e CFOP"),
                      false);
        return;
    }
    // An ST amount that is not digits adds nothing and does not widen the tolerance.
    if (SoDigitos(p + 69, 13)) {
        nota->soma += ValorDigitos(p + 69, 13);
        ++nota->registros;
    }
}

void TClaNotasConferidas::Item54(const char* p, qint64 linha, TClaProblemasSintegra& problemas) {
    // An item without a CNPJ, number or CFOP of digits is not looked for.
    if (!SoDigitos(p + 2, 14) || !SoDigitos(p + 21, 6) || !SoDigitos(p + 27, 4))
        return;
    Nota* nota = notaDoItem(chaveNota(p + 2, p + 16, p + 18, p + 21));
    if (!nota || !nota->temCfop(int(ValorDigitos(p + 27, 4)))) {
        problemas.Poe(linha, Reg54, QStringLiteral("CNPJ/Modelo/Série/Número/CFOP"), 3, 31, TGravidadeSintegra::Erro,
                      QStringLiteral("item sem nota fiscal (registro 50) de mesmo CNPJ, modelo, série, número e CFOP"),
                      false);
        return;
    }
    // The note counts as having items even when the amounts below are not digits. Example of a
    // plain item: product 10000, discount 1000 and IPI 500 add 9500 cents.
    nota->tem54 = true;
    ++nota->registros;
    // What the item adds to its note: the product less the discount plus the IPI; a reserved item
    // (freight, insurance, other amounts) its amount, in the discount's place.
    if (SoDigitos(p + 62, 12) && SoDigitos(p + 74, 12) && SoDigitos(p + 110, 12))
        nota->soma += Item54Reservado(p)
                          ? ValorDigitos(p + 74, 12)
                          : ValorDigitos(p + 62, 12) - ValorDigitos(p + 74, 12) + ValorDigitos(p + 110, 12);
}

// Notes come in the order of their first 50, so the lines given to PoeFinal rise within this run.
void TClaNotasConferidas::ConfereFim(TClaProblemasSintegra& problemas) const {
    problemas.NovaFonte();
    notas_.ParaCada([&problemas](const Nota& n) {
        if (!n.normal)
            return;
        const char modelo[2] = {char(n.chave.b >> 24 & 0xFF), char(n.chave.b >> 32 & 0xFF)};
        // A note with no 54 is an error for model 55 and a warning for model 01. Any other model
        // is not reported. In all these cases the sums are not compared.
        if (!n.tem54) {
            const bool nfe = modelo[0] == '5' && modelo[1] == '5';
            if (nfe || (modelo[0] == '0' && modelo[1] == '1'))
                problemas.PoeFinal(n.linha50, Reg50, QString(), 0, 0,
                                   nfe ? TGravidadeSintegra::Erro : TGravidadeSintegra::Aviso,
                                   QStringLiteral("nota fiscal modelo %1 sem itens (registro 54)")
                                       .arg(QString::fromLatin1(modelo, 2)));
            return;
        }
        // Allows one cent per record counted in registros (its 50s, 53s and 54s). Example: with
        // registros at 3 and a total of 10000, a sum of 10002 passes and a sum of 10004 gets a
        // warning.
        if (std::llabs(n.total50 - n.soma) > qint64(n.registros))
            problemas.PoeFinal(n.linha50, Reg50, QStringLiteral("Valor total"), 57, 69, TGravidadeSintegra::Aviso,
                               QStringLiteral("soma dos itens (54) e da ST (53), %1, difere do total da nota (50), %2")
                                   .arg(FormatMoney(n.soma), FormatMoney(n.total50)));
    });
}

// ---- products ----

void TClaProdutosConferidos::Reinicia() {
    produtos_.clear();
}

// Only the first line and type that use the code are kept.
void TClaProdutosConferidos::Usa(const char* codigo, int largura, int tipo, qint64 linha) {
    bool novo = false;
    Produto& p = produtos_.Poe(ChaveDosBytes(codigo, largura), novo);
    if (!p.linhaUso) {
        p.linhaUso = linha;
        p.tipoUso = tipo;
    }
}

void TClaProdutosConferidos::Com75(const char* codigo, qint64 linha) {
    bool novo = false;
    Produto& p = produtos_.Poe(ChaveDosBytes(codigo, 14), novo);
    if (!p.linha75)
        p.linha75 = linha;
}

void TClaProdutosConferidos::ConfereFim(TClaProblemasSintegra& problemas) const {
    // Two passes. The first gathers, in capitals, every code that has a 75, and the second reports
    // each code that lacks a use or a 75. A reported code has only one of its two lines, which is
    // where it first appeared. So the reports follow the line order, provided the records came in
    // line order.
    problemas.NovaFonte();
    // A code whose 75 is spelt with other capitals is the same product to the program (codes are
    // looked up ignoring case): suspicious, not refused.
    QSet<QString> com75;
    produtos_.ParaCada([&com75](const Produto& p) {
        if (p.linha75)
            com75.insert(codigoDaChave(p.chave).toUpper());
    });
    produtos_.ParaCada([&problemas, &com75](const Produto& p) {
        const QString codigo = codigoDaChave(p.chave);
        // A code used without its own 75 is only a warning when it matches a 75 ignoring case;
        // otherwise it is an error.
        if (p.linhaUso && !p.linha75 && com75.contains(codigo.toUpper()))
            problemas.PoeFinal(
                p.linhaUso, p.tipoUso, QStringLiteral("Código do produto"), 0, 0, TGravidadeSintegra::Aviso,
                QStringLiteral("produto %1 com registro 75 escrito com outras maiúsculas e minúsculas").arg(codigo));
        else if (p.linhaUso && !p.linha75)
            problemas.PoeFinal(p.linhaUso, p.tipoUso, QStringLiteral("Código do produto"), 0, 0,
                               TGravidadeSintegra::Erro, QStringLiteral("produto %1 sem registro 75").arg(codigo));
        else if (p.linha75 && !p.linhaUso)
            problemas.PoeFinal(p.linha75, Reg75, QStringLiteral("Código do produto ou serviço"), 19, 32,
                               TGravidadeSintegra::Aviso,
                               QStringLiteral("registro 75 de produto sem uso no arquivo: %1").arg(codigo));
    });
}
