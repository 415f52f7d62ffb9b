#pragma once
// The record types of a SINTEGRA file and the fields of each one as the file checker reads them:
// positions, what each field may hold, and the order of the types in the file.

#include <span>

// The types the checker tells apart. Reg88Outro is an 88 of a subtype it does not check;
// RegDesconhecido a line whose type is none of these.
enum TRegistroSintegra : int {
    Reg10,
    Reg11,
    Reg50,
    Reg51,
    Reg53,
    Reg54,
    Reg55,
    Reg56,
    Reg57,
    Reg60M,
    Reg60A,
    Reg60D,
    Reg60I,
    Reg60R,
    Reg61,
    Reg61R,
    Reg70,
    Reg71,
    Reg74,
    Reg75,
    Reg76,
    Reg77,
    Reg85,
    Reg86,
    Reg88SME,
    Reg88SMS,
    Reg88EAN,
    Reg88STES,
    Reg88Outro,
    Reg90,
    RegDesconhecido,
    NRegistrosSintegra
};

// What a field may hold.
enum class TConteudoCampo : unsigned char {
    Digitos,       // digits only
    Texto,         // anything
    TextoObrig,    // text that may not be blank
    Brancos,       // positions reserved for blanks (a warning when not)
    Data,          // a calendar date AAAAMMDD
    DataOuZeros,   // a calendar date, or zeros
    DataPeriodo,   // a date inside the period of register 10
    DataPeriodoAv, // a date; outside the period only a warning (a GNRE goes by its reference month)
    MesAno,        // MMAAAA
    MesAnoPeriodo, // MMAAAA of the period of register 10
    Cnpj,          // CNPJ or CPF (three zeros, then its 11 digits), or zeros
    CnpjObrig,     // CNPJ or CPF
    Ie,            // the IE of the UF at `uf`, or ISENTO (or the extra word in `valores`)
    IeOuBrancos,   // as Ie, blanks allowed
    Uf,            // a UF code or EX
    UfOuBrancos,   // as Uf, blanks allowed
    Cfop,          // in the CFOP table
    Modelo,        // in the model table
    ModeloCupom,   // in the model table; other than 2B, 2C and 2D only a warning
    Codigo,        // one of `valores` ("A|B|C", each as wide as the field)
    Produto,       // a product code, which needs its 75
};

struct TCampoSintegra {
    const char* nome;
    int ini; // 1-based, inclusive
    int fim;
    TConteudoCampo conteudo;
    const char* valores = nullptr;
    int uf = 0; // position of the UF an IE is checked against
};

// "50", "60M", "88SME" ...; "88" for Reg88Outro and "" for RegDesconhecido.
const char* NomeDoRegistro(int tipo);

// Rank of the type in the order of the file (the two-digit types ascending, the subtypes of 60,
// 61 and 88 together); -1 for RegDesconhecido.
int OrdemDoRegistro(int tipo);

// The type of a line from its first bytes (`n` of them).
int RegistroDaLinha(const char* p, int n);

// The fields the checker reads in a record of the type (none for 88 of another subtype, 90 and
// an unknown type).
std::span<const TCampoSintegra> CamposDoRegistro(int tipo);
