#pragma once
// A set of entries with a key of 16 bytes (a note, a product code, a CNPJ or IE already checked):
// the entries in insertion order in blocks that never move, found through an index by open
// addressing whose slots hold 32 bits of the key's hash and the entry's position. A look-up reads
// an entry only when those bits match, and growing rebuilds the index from the slots alone.
// `Entrada` holds its key in `chave`.

#include "sintegra/ZepBytesSintegra.h"

#include <memory>
#include <vector>

template <class Entrada> class TConjuntoSintegra {
public:
    // The 1-based position of the key's entry in insertion order; 0 when missing.
    std::size_t Posicao(const TChaveSintegra& k) const {
        if (slots_.empty())
            return 0;
        const quint32 marca = marcaDe(k);
        const std::size_t mascara = slots_.size() - 1;
        for (std::size_t i = marca & mascara; slots_[i]; i = (i + 1) & mascara)
            if (quint32(slots_[i] >> 32) == marca && (*this)[quint32(slots_[i]) - 1].chave == k)
                return quint32(slots_[i]);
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
        if ((n_ + 1) * 2 > slots_.size())
            cresce();
        const quint32 marca = marcaDe(k);
        const std::size_t mascara = slots_.size() - 1;
        std::size_t i = marca & mascara;
        while (slots_[i])
            i = (i + 1) & mascara;
        if (n_ == blocos_.size() * kPorBloco)
            blocos_.push_back(std::make_unique<Entrada[]>(kPorBloco));
        Entrada& e = (*this)[n_];
        e = Entrada{k};
        ++n_;
        slots_[i] = quint64(marca) << 32 | quint64(n_);
        return e;
    }

    std::size_t size() const { return n_; }
    // By insertion order, from 0.
    Entrada& operator[](std::size_t i) { return blocos_[i / kPorBloco][i % kPorBloco]; }
    const Entrada& operator[](std::size_t i) const { return blocos_[i / kPorBloco][i % kPorBloco]; }
    template <class F> void ParaCada(F f) const {
        for (std::size_t i = 0; i < n_; ++i)
            f((*this)[i]);
    }

    void clear() {
        std::vector<std::unique_ptr<Entrada[]>>().swap(blocos_);
        std::vector<quint64>().swap(slots_);
        n_ = 0;
    }

private:
    static constexpr std::size_t kPorBloco = 4096;

    static quint32 marcaDe(const TChaveSintegra& k) { return quint32(THashChaveSintegra()(k) >> 32); }

    // The index twice as big.
    void cresce() {
        std::vector<quint64> novos(slots_.empty() ? 4096 : slots_.size() * 2, 0);
        const std::size_t mascara = novos.size() - 1;
        for (const quint64 s : slots_) {
            if (!s)
                continue;
            std::size_t i = std::size_t(s >> 32) & mascara;
            while (novos[i])
                i = (i + 1) & mascara;
            novos[i] = s;
        }
        slots_.swap(novos);
    }

    std::vector<std::unique_ptr<Entrada[]>> blocos_;
    std::size_t n_ = 0;
    // 0: free; else 32 bits of the hash, then the 1-based position of the entry.
    std::vector<quint64> slots_;
};
