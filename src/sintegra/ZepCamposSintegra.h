#pragma once
// The checks of one record's own bytes: each field of its type by what it may hold (digits,
// dates, CNPJ and CPF, IE of the UF, the CFOP and model tables, codes), and the checks of a 50, 54
// and 75 that read more than one field.

#include "sintegra/TClaConferenteSintegra.h"
#include "sintegra/ZepBytesSintegra.h"
#include "sintegra/ZepConjuntoSintegra.h"
#include "sintegra/ZepLayoutSintegra.h"

#include <QByteArray>

#include <array>
#include <bitset>
#include <vector>

class TClaProblemasSintegra;
class TClaProdutosConferidos;

// What register 10 tells the lines after it.
struct TContexto10 {
    bool viu10 = false;
    QByteArray cnpj, ie, uf;
    int periodoIni = 0, periodoFim = 0; // AAAAMMDD, 0 when unknown
    int periodoMesAno = 0;              // AAAAMM, 0 when the dates are not one whole month
};

class TClaCamposSintegra {
public:
    // The CFOP and model tables from the tables folder (a missing table: those checks skipped).
    explicit TClaCamposSintegra(const QString& tabPath);

    bool TemTabelaCfop() const { return temCfop_; }
    bool TemTabelaModelos() const { return temModelos_; }
    void Reinicia();

    // Where the problems of the line go and the products it names.
    void Linha(qint64 linha, TClaProblemasSintegra& problemas, TClaProdutosConferidos& produtos) {
        linha_ = linha;
        problemas_ = &problemas;
        produtos_ = &produtos;
    }

    // Register 10 read into `ctx`, with the problems of its period.
    void Le10(const char* p, TContexto10& ctx);
    // The fields of a record of full width without a bad byte.
    void ConfereCampos(int tipo, const char* p, const TContexto10& ctx);
    // The checks of a 50, 54 or 75 that read more than one field; nothing for the other types.
    void ConfereRegistro(int tipo, const char* p, const TContexto10& ctx);

private:
    static std::size_t idx(const char* p) {
        return std::size_t(static_cast<unsigned char>(p[0]) << 8 | static_cast<unsigned char>(p[1]));
    }
    void campo(int tipo, const TCampoSintegra& c, const char* p, const TContexto10& ctx);
    void ie(int tipo, const TCampoSintegra& c, const char* p);
    void erro(int tipo, const TCampoSintegra& c, const QString& mensagem);
    void aviso(int tipo, const TCampoSintegra& c, const QString& mensagem);
    void problema(int tipo, const char* campo, int ini, int fim, TGravidadeSintegra gravidade, const QString& mensagem);
    template <class F> bool documentoValido(const TChaveSintegra& k, F confere);
    bool cnpjOuCpf(const char* p);
    bool ieValida(const char* ie, const char* uf);

    // Per type, the positions of its fields of digits and of blanks: the usual record passes one
    // look at all its bytes against them, and only a record that fails it has those fields looked
    // at one by one.
    // Both are kept as the record's words (Le8): 0xFF in the bytes that must be digits or blanks,
    // the last word the record's last eight bytes. `especiais` are the fields looked at one by one
    // on every record (dates, codes, CNPJ...).
    static constexpr int kPalavras = (kLarguraSintegra + 7) / 8;
    struct Mascara {
        std::array<quint64, kPalavras> digito{}, branco{};
        std::vector<const TCampoSintegra*> especiais;
    };
    std::array<Mascara, NRegistrosSintegra> mascaras_{};
    // The last CNPJ field found valid: the items of a note repeat their note's.
    TChaveSintegra ultimoCnpj_;
    bool temUltimoCnpj_ = false;

    std::bitset<10000> cfops_;
    std::bitset<65536> modelos_, ufs_, ufsComIE_;
    bool temCfop_ = false, temModelos_ = false;
    // CNPJ, CPF and IE already checked (a few thousand in a month); emptied when it grows too big.
    struct Documento {
        TChaveSintegra chave;
        bool valido = false;
    };
    TConjuntoSintegra<Documento> documentos_;

    qint64 linha_ = 0;
    TClaProblemasSintegra* problemas_ = nullptr;
    TClaProdutosConferidos* produtos_ = nullptr;
};
