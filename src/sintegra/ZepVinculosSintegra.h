#pragma once
// The links between the records of a file: the notes (50) and the records that need one (51, 53,
// 54), and the product codes and their 75. Each set holds one entry per note or product code, so
// the memory grows with them and not with the file.

#include "sintegra/ZepConjuntoSintegra.h"

#include <QtGlobal>

#include <array>
#include <unordered_map>

class TClaProblemasSintegra;

// The notes of the file. Every record given here is of full width with no bad byte; the problems
// of its own line go to the list at once, the ones of a whole note at the end.
class TClaNotasConferidas {
public:
    void Reinicia();
    void Nota50(const char* p, qint64 linha, TClaProblemasSintegra& problemas);
    void Registro51(const char* p, qint64 linha, TClaProblemasSintegra& problemas);
    void Registro53(const char* p, qint64 linha, TClaProblemasSintegra& problemas);
    void Item54(const char* p, qint64 linha, TClaProblemasSintegra& problemas);
    // The note a 50 of full width some lines ahead will look for, brought into the cache early.
    void Antecipa(const char* p) const;
    // Notes without items, and notes whose items and ST do not add up to their total.
    void ConfereFim(TClaProblemasSintegra& problemas) const;

private:
    struct Nota {
        TChaveSintegra chave;
        qint64 total50 = 0; // cents
        qint64 soma = 0;    // items and ST, cents
        qint64 linha50 = 0;
        quint32 registros = 0;
        std::array<quint16, 4> cfops{};
        int nCfops = 0; // 5: more than four, any CFOP matches
        int aliq50 = 0; // the rate of the first 50, whose CFOP is cfops[0]
        bool normal = false;
        bool tem54 = false;

        void poeCfop(int cfop);
        bool temCfop(int cfop) const;
    };
    // A 50 repeated: the same note, CFOP and rate.
    struct Par {
        TChaveSintegra chave;
        int cfop, aliq;
        bool operator==(const Par&) const = default;
    };
    struct HashPar {
        std::size_t operator()(const Par& p) const;
    };

    // The note of an item: the items of a note follow one another, and the notes' items usually
    // come in the order of the notes, so the last note found and the one after it are tried first.
    Nota* notaDoItem(const TChaveSintegra& k);

    TConjuntoSintegra<Nota> notas_; // in the order of their first 50
    std::size_t ultima_ = 0;        // 1-based position of the last note found for an item
    std::unordered_map<Par, qint64, HashPar> pares_;
};

// The product codes named by the records and the ones given a 75.
class TClaProdutosConferidos {
public:
    void Reinicia();
    // A code (`largura` bytes, padded with blanks to 14) used by a line of type `tipo`.
    void Usa(const char* codigo, int largura, int tipo, qint64 linha);
    void Com75(const char* codigo, qint64 linha);
    // Codes used without a 75 and 75s of unused codes, in the order the codes first appear.
    void ConfereFim(TClaProblemasSintegra& problemas) const;

private:
    struct Produto {
        TChaveSintegra chave;
        qint64 linhaUso = 0; // first line that uses the code
        qint64 linha75 = 0;  // first 75 of the code
        int tipoUso = 0;
    };
    TConjuntoSintegra<Produto> produtos_; // in the order the codes first appear
};
