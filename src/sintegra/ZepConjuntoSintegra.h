#pragma once
// A set of entries with a key of 16 bytes (a note, a product code, a CNPJ or IE already checked):
// the entries in insertion order in blocks that never move, found through an index by open
// addressing whose slots hold 32 bits of the key's hash and the entry's position. A look-up reads
// an entry only when those bits match, and growing rebuilds the index from the slots alone.
// `Entrada` holds its key in `chave`.
//
// The index and the blocks live in zeroed memory of their own (TMemoriaSintegra): a big month has
// millions of notes looked up at random, and in huge pages those look-ups stop missing the
// processor's address cache as well as its data cache; fresh memory needs no clearing either.

#include "sintegra/ZepBytesSintegra.h"

#include <new>
#include <type_traits>
#include <utility>
#include <vector>

// Zeroed memory of at least `bytes`, in huge pages where the system gives them on request.
class TMemoriaSintegra {
public:
    TMemoriaSintegra() = default;
    explicit TMemoriaSintegra(std::size_t bytes);
    ~TMemoriaSintegra();
    TMemoriaSintegra(TMemoriaSintegra&& o) noexcept
        : dados_(std::exchange(o.dados_, nullptr)), tamanho_(std::exchange(o.tamanho_, 0)) {}
    TMemoriaSintegra& operator=(TMemoriaSintegra&& o) noexcept {
        std::swap(dados_, o.dados_);
        std::swap(tamanho_, o.tamanho_);
        return *this;
    }
    void* Dados() const { return dados_; }

private:
    void* dados_ = nullptr;
    std::size_t tamanho_ = 0;
};

template <class Entrada> class TConjuntoSintegra {
    static_assert(std::is_trivially_destructible_v<Entrada>, "entries are dropped with their block");

public:
    // The 1-based position of the key's entry in insertion order; 0 when missing.
    std::size_t Posicao(const TChaveSintegra& k) const {
        if (!nSlots_)
            return 0;
        const quint32 marca = marcaDe(k);
        const std::size_t mascara = nSlots_ - 1;
        for (std::size_t i = marca & mascara; celulas()[i]; i = (i + 1) & mascara)
            if (quint32(celulas()[i] >> 32) == marca && (*this)[quint32(celulas()[i]) - 1].chave == k)
                return quint32(celulas()[i]);
        return 0;
    }

    Entrada* Acha(const TChaveSintegra& k) {
        const std::size_t pos = Posicao(k);
        return pos ? &(*this)[pos - 1] : nullptr;
    }

    // The entry of the key; a new one (only its key set) when missing, and `nova` then true.
    Entrada& Poe(const TChaveSintegra& k, bool& nova) {
        nova = false;
        if (Entrada* e = Acha(k))
            return *e;
        nova = true;
        if ((n_ + 1) * 2 > nSlots_)
            cresce();
        const quint32 marca = marcaDe(k);
        const std::size_t mascara = nSlots_ - 1;
        std::size_t i = marca & mascara;
        while (celulas()[i])
            i = (i + 1) & mascara;
        if (n_ == blocos_.size() * kPorBloco)
            blocos_.emplace_back(kPorBloco * sizeof(Entrada));
        Entrada* e = ::new (&(*this)[n_]) Entrada{k};
        ++n_;
        celulas()[i] = quint64(marca) << 32 | quint64(n_);
        return *e;
    }

    // A hint for a look-up to come: the index's slot of the key into the cache. It changes nothing.
    void Antecipa(const TChaveSintegra& k) const {
        if (nSlots_)
            __builtin_prefetch(&celulas()[marcaDe(k) & (nSlots_ - 1)]);
    }

    std::size_t size() const { return n_; }
    // By insertion order, from 0.
    Entrada& operator[](std::size_t i) { return bloco(i / kPorBloco)[i % kPorBloco]; }
    const Entrada& operator[](std::size_t i) const { return bloco(i / kPorBloco)[i % kPorBloco]; }
    template <class F> void ParaCada(F f) const {
        for (std::size_t i = 0; i < n_; ++i)
            f((*this)[i]);
    }

    void clear() {
        std::vector<TMemoriaSintegra>().swap(blocos_);
        indice_ = TMemoriaSintegra();
        nSlots_ = 0;
        n_ = 0;
    }

private:
    // Blocks of 2 MiB, the size of a huge page.
    static constexpr std::size_t kPorBloco = (std::size_t(2) << 20) / sizeof(Entrada);

    static quint32 marcaDe(const TChaveSintegra& k) { return quint32(THashChaveSintegra()(k) >> 32); }

    quint64* celulas() const { return static_cast<quint64*>(indice_.Dados()); }
    Entrada* bloco(std::size_t b) const { return static_cast<Entrada*>(blocos_[b].Dados()); }

    // The index twice as big.
    void cresce() {
        const std::size_t n = nSlots_ ? nSlots_ * 2 : 4096;
        TMemoriaSintegra novo(n * sizeof(quint64));
        auto* novos = static_cast<quint64*>(novo.Dados());
        const std::size_t mascara = n - 1;
        for (std::size_t j = 0; j < nSlots_; ++j) {
            const quint64 s = celulas()[j];
            if (!s)
                continue;
            std::size_t i = std::size_t(s >> 32) & mascara;
            while (novos[i])
                i = (i + 1) & mascara;
            novos[i] = s;
        }
        indice_ = std::move(novo);
        nSlots_ = n;
    }

    std::vector<TMemoriaSintegra> blocos_;
    std::size_t n_ = 0;
    // nSlots_ slots (a power of two, or none yet); 0: free; else 32 bits of the hash, then the
    // 1-based position of the entry.
    TMemoriaSintegra indice_;
    std::size_t nSlots_ = 0;
};
