#pragma once
// A set of entries with a key of 16 bytes (a note, a product code, a CNPJ or IE already checked):
// the entries in insertion order in a deque, so that they never move, found through an index of
// their positions by open addressing. `Entrada` holds its key in `chave`.

#include "sintegra/ZepBytesSintegra.h"

#include <deque>
#include <vector>

template <class Entrada> class TConjuntoSintegra {
public:
    // The 1-based position of the key's entry in insertion order; 0 when missing.
    std::size_t Posicao(const TChaveSintegra& k) const {
        if (slots_.empty())
            return 0;
        const std::size_t mascara = slots_.size() - 1;
        for (std::size_t i = THashChaveSintegra()(k) & mascara; slots_[i]; i = (i + 1) & mascara)
            if (entradas_[slots_[i] - 1].chave == k)
                return slots_[i];
        return 0;
    }

    Entrada* Acha(const TChaveSintegra& k) {
        const std::size_t pos = Posicao(k);
        return pos ? &entradas_[pos - 1] : nullptr;
    }

    // The entry of the key; a new one (only its key set) when missing, and `nova` then true.
    Entrada& Poe(const TChaveSintegra& k, bool& nova) {
        nova = false;
        if (Entrada* e = Acha(k))
            return *e;
        nova = true;
        if ((entradas_.size() + 1) * 2 > slots_.size())
            cresce();
        const std::size_t mascara = slots_.size() - 1;
        std::size_t i = THashChaveSintegra()(k) & mascara;
        while (slots_[i])
            i = (i + 1) & mascara;
        entradas_.push_back(Entrada{k});
        slots_[i] = quint32(entradas_.size());
        return entradas_.back();
    }

    std::size_t size() const { return entradas_.size(); }
    // By insertion order, from 0.
    Entrada& operator[](std::size_t i) { return entradas_[i]; }
    auto begin() const { return entradas_.begin(); }
    auto end() const { return entradas_.end(); }

    void clear() {
        std::deque<Entrada>().swap(entradas_);
        std::vector<quint32>().swap(slots_);
    }

private:
    // The index twice as big, rebuilt from the entries' keys.
    void cresce() {
        std::vector<quint32> novos(slots_.empty() ? 4096 : slots_.size() * 2, 0);
        const std::size_t mascara = novos.size() - 1;
        for (std::size_t pos = 1; pos <= entradas_.size(); ++pos) {
            std::size_t i = THashChaveSintegra()(entradas_[pos - 1].chave) & mascara;
            while (novos[i])
                i = (i + 1) & mascara;
            novos[i] = quint32(pos);
        }
        slots_.swap(novos);
    }

    std::deque<Entrada> entradas_;
    std::vector<quint32> slots_; // 1-based positions in entradas_ (0: free), at most half full
};
