#include "validation/ZepDigito.h"

#include <initializer_list>

namespace {

// Positions are counted from 1, as in the published rules.
QString trecho(const QString& s, int de, int ate) {
    return s.mid(de - 1, ate - de + 1);
}

// Sum of digit x weight over consecutive positions starting at 'de'; the caller has checked
// that those positions are digits.
int somaPesos(const QString& s, int de, std::initializer_list<int> pesos) {
    int soma = 0;
    int i = de;
    for (int p : pesos)
        soma += ValorDigito(s.at(i++ - 1)) * p;
    return soma;
}

bool dvConfere(const QString& s, int posicao, QChar dv) {
    return !dv.isNull() && s.at(posicao - 1) == dv;
}

bool dvConfere(const QString& s, int posicao, int dv) {
    return dvConfere(s, posicao, CharDigito(dv));
}

// Trailing blanks: the space and every control character below it.
QString semBrancosAFinal(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1).unicode() <= u' ')
        --n;
    return s.left(n);
}

int reducaoCNPJ(int soma) {
    const int r = soma % 11;
    return r < 2 ? 0 : 11 - r;
}

// Both check digits of a 14-digit number by the CNPJ rule (also PI's 14-character IE).
bool digitosCNPJ(const QString& s) {
    if (s.size() != 14 || !SoDigitos(s))
        return false;
    const int dv1 = reducaoCNPJ(somaPesos(s, 1, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    const int dv2 = reducaoCNPJ(somaPesos(s, 1, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3}) + 2 * dv1);
    return dvConfere(s, 13, dv1) && dvConfere(s, 14, dv2);
}

// Forms where the last position is CalcDV11 of all before it.
bool dv11NoFim(const QString& s, int tamanho) {
    return s.size() == tamanho && SoDigitos(s) && dvConfere(s, tamanho, CalcDV11(s.left(tamanho - 1)));
}

// AC and DF: two digits, weights cycling 2..9.
bool regraAC(const QString& s) {
    return s.size() == 13 && SoDigitos(s) && dvConfere(s, 12, CalcDV11Ciclo(s.left(11), 9)) &&
           dvConfere(s, 13, CalcDV11Ciclo(s.left(12), 9));
}

bool regraAL(const QString& s) {
    if (s.size() != 9 || !s.startsWith(QLatin1String("24")) || !SoDigitos(s))
        return false;
    const int r = (somaPesos(s, 1, {9, 8, 7, 6, 5, 4, 3, 2}) * 10) % 11;
    return dvConfere(s, 9, r == 10 ? 0 : r);
}

bool regraAM(const QString& s) {
    if (s.startsWith(QLatin1String("99")))
        return true;
    if (s.size() != 8 && s.size() != 9)
        return false;
    return dv11NoFim(PadZeros(s, 9), 9);
}

bool regraAP(const QString& s) {
    if (s.size() != 9 || !s.startsWith(QLatin1String("03")) || !SoDigitos(s))
        return false;
    const int n = trecho(s, 1, 8).toInt();
    int p = 0;
    int d = 0;
    if (n <= 3017000) {
        p = 5;
    } else if (n <= 3019022) {
        p = 9;
        d = 1;
    }
    const int r = (p + somaPesos(s, 1, {9, 8, 7, 6, 5, 4, 3, 2})) % 11;
    int dv = 11 - r;
    if (r == 1)
        dv = 0;
    else if (r == 0)
        dv = d;
    return dvConfere(s, 9, dv);
}

// BA: modulus 10 or 11 chosen by one leading digit; the last digit is computed first and
// then enters the sum of the digit before it.
int dvBA(int soma, bool modulo10) {
    if (modulo10) {
        const int r = soma % 10;
        return r == 0 ? 0 : 10 - r;
    }
    const int r = soma % 11;
    return r < 2 ? 0 : 11 - r;
}

bool moduloDezBA(QChar escolha) {
    const int v = ValorDigito(escolha);
    return v != 6 && v != 7 && v != 9;
}

bool regraBA(const QString& s) {
    if (!SoDigitos(s))
        return false;
    if (s.size() == 8) {
        const bool mod10 = moduloDezBA(s.at(0));
        const int dv8 = dvBA(somaPesos(s, 1, {7, 6, 5, 4, 3, 2}), mod10);
        const int dv7 = dvBA(somaPesos(s, 1, {8, 7, 6, 5, 4, 3}) + 2 * dv8, mod10);
        return dvConfere(s, 8, dv8) && dvConfere(s, 7, dv7);
    }
    if (s.size() == 9) {
        const bool mod10 = moduloDezBA(s.at(1));
        const int dv9 = dvBA(somaPesos(s, 1, {8, 7, 6, 5, 4, 3, 2}), mod10);
        const int dv8 = dvBA(somaPesos(s, 1, {9, 8, 7, 6, 5, 4, 3}) + 2 * dv9, mod10);
        return dvConfere(s, 9, dv9) && dvConfere(s, 8, dv8);
    }
    return false;
}

bool regraCE(const QString& s) {
    return s.size() <= 9 && dv11NoFim(PadZeros(s, 9), 9);
}

// "07" is the original range. The Federal District's tax office (Secretaria de Economia do DF,
// Cadastro Fiscal do DF) has issued registrations beginning "08" since 09/2020, same digits.
bool regraDF(const QString& s) {
    return (s.startsWith(QLatin1String("07")) || s.startsWith(QLatin1String("08"))) && regraAC(s);
}

bool regraES(const QString& s) {
    if (s.size() != 9 || !SoDigitos(s))
        return false;
    if (dvConfere(s, 9, CalcDV11(s.left(8))))
        return true;
    return dvConfere(s, 8, CalcDV11Cinco(s.left(7))) && dvConfere(s, 9, CalcDV11Cinco(s.left(8)));
}

bool regraGO(const QString& s) {
    if (s.size() != 9 || !SoDigitos(s))
        return false;
    const int r = somaPesos(s, 1, {9, 8, 7, 6, 5, 4, 3, 2}) % 11;
    int dv = 11 - r;
    if (r == 0) {
        dv = 0;
    } else if (r == 1) {
        const int n = s.left(8).toInt();
        dv = (n >= 10103105 && n <= 10119997) ? 1 : 0;
    }
    return dvConfere(s, 9, dv);
}

bool regraMG(const QString& s) {
    if (s.startsWith(QLatin1String("PR"))) {
        // Rural producer: no check digit, only the shape.
        const QString resto = s.mid(2);
        return resto.size() >= 4 && resto.size() <= 8 && SoDigitos(resto);
    }
    if (s.size() != 13 || !SoDigitos(s))
        return false;
    const QString comZero = trecho(s, 1, 3) + QLatin1Char('0') + trecho(s, 4, 11);
    return dvConfere(s, 12, CalcDV10Alternado(comZero)) && dvConfere(s, 13, CalcDV11Ciclo(s.left(12), 11));
}

bool comPrefixoDV11(const QString& s, const char* prefixo) {
    return s.startsWith(QLatin1String(prefixo)) && dv11NoFim(s, 9);
}

bool regraMT(const QString& s) {
    if (s.size() > 11)
        return false;
    const QString t = PadZeros(s, 11);
    return SoDigitos(t) && dvConfere(t, 11, CalcDV11Ciclo(t.left(10), 9));
}

int reducaoOnzeMenos(int soma) {
    int dv = 11 - soma % 11;
    if (dv > 9)
        dv -= 10;
    return dv;
}

bool regraPE(const QString& s) {
    if (s.size() == 14 && s.startsWith(QLatin1String("18")) && s.at(2) != QLatin1Char('0')) {
        if (!SoDigitos(s))
            return false;
        return dvConfere(s, 14, reducaoOnzeMenos(somaPesos(s, 1, {5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2})));
    }
    const QString t = PadZeros(s, 9);
    if (t.size() != 9 || !SoDigitos(t))
        return false;
    // Both digits reduce as CalcDV11 does (0 for remainders 0 and 1).
    return dvConfere(t, 8, CalcDV11(t.left(7))) && dvConfere(t, 9, CalcDV11(t.left(8)));
}

bool regraPI(const QString& s) {
    if (s.size() == 14)
        return digitosCNPJ(s);
    return dv11NoFim(s, 9);
}

bool regraPR(const QString& s) {
    return s.size() == 10 && SoDigitos(s) && dvConfere(s, 9, CalcDV11Ciclo(s.left(8), 7)) &&
           dvConfere(s, 10, CalcDV11Ciclo(s.left(9), 7));
}

bool regraRJ(const QString& s) {
    return s.size() == 8 && SoDigitos(s) && dvConfere(s, 8, CalcDV11Ciclo(s.left(7), 7));
}

bool regraRN(const QString& s) {
    if ((s.size() != 9 && s.size() != 10) || !s.startsWith(QLatin1String("20")) || !SoDigitos(s))
        return false;
    int soma = 0;
    int peso = 2;
    for (qsizetype i = s.size() - 2; i >= 0; --i)
        soma += ValorDigito(s.at(i)) * peso++;
    const int r = (soma * 10) % 11;
    return dvConfere(s, int(s.size()), r == 10 ? 0 : r);
}

bool regraRO(const QString& s) {
    if (s.size() == 9) {
        // Only positions 4 to 9 take part in the rule.
        const QString lidos = trecho(s, 4, 9);
        return SoDigitos(lidos) && dvConfere(s, 9, reducaoOnzeMenos(somaPesos(s, 4, {6, 5, 4, 3, 2})));
    }
    if (s.size() == 14) {
        return SoDigitos(s) &&
               dvConfere(s, 14, reducaoOnzeMenos(somaPesos(s, 1, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})));
    }
    return false;
}

bool regraRR(const QString& s) {
    return s.size() == 9 && SoDigitos(s) && dvConfere(s, 9, CalcDV9(s.left(8)));
}

bool regraRS(const QString& s) {
    if (s.size() < 8 || s.size() > 10)
        return false;
    const QString t = PadZeros(s, 10);
    return SoDigitos(t) && dvConfere(t, 10, CalcDV11Ciclo(t.left(9), 9));
}

bool regraSC(const QString& s) {
    if ((s.size() != 9 && s.size() != 11) || !SoDigitos(s))
        return false;
    return dvConfere(s, int(s.size()), CalcDV11Ciclo(s.left(s.size() - 1), 9));
}

bool regraSE(const QString& s) {
    if (s.size() == 9)
        return dv11NoFim(s, 9);
    if (s.size() == 10) {
        const QChar c = s.at(0);
        if (c == QLatin1Char('1') || c == QLatin1Char('5') || c == QLatin1Char('8') || c == QLatin1Char('9'))
            return dv11NoFim(s.mid(1), 9);
    }
    return false;
}

int restoSP(int soma) {
    const int r = soma % 11;
    return r == 10 ? 0 : r;
}

bool regraSP(const QString& s) {
    if (s.size() == 13 && s.at(0) == QLatin1Char('P')) {
        // Rural producer: one digit over positions 2 to 9; positions 11 to 13 are not checked.
        if (!SoDigitos(trecho(s, 2, 10)))
            return false;
        return dvConfere(s, 10, restoSP(somaPesos(s, 2, {1, 3, 4, 5, 6, 7, 8, 10})));
    }
    if (s.size() != 12 || !SoDigitos(s))
        return false;
    return dvConfere(s, 9, restoSP(somaPesos(s, 1, {1, 3, 4, 5, 6, 7, 8, 10}))) &&
           dvConfere(s, 12, restoSP(somaPesos(s, 1, {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2})));
}

bool regraTO(const QString& s) {
    if (s.size() == 11) {
        const QString tipo = trecho(s, 3, 4);
        if (tipo != QLatin1String("01") && tipo != QLatin1String("02") && tipo != QLatin1String("03") &&
            tipo != QLatin1String("99"))
            return false;
        return SoDigitos(s) && dvConfere(s, 11, CalcDV11(trecho(s, 1, 2) + trecho(s, 5, 10)));
    }
    return dv11NoFim(s, 9);
}

using RegraIE = bool (*)(const QString&);

struct UFRegra {
    const char* uf;
    RegraIE regra;
};

const UFRegra kRegras[] = {
    {"AC", regraAC},
    {"AL", regraAL},
    {"AM", regraAM},
    {"AP", regraAP},
    {"BA", regraBA},
    {"CE", regraCE},
    {"DF", regraDF},
    {"ES", regraES},
    {"GO", regraGO},
    {"MA", [](const QString& s) { return comPrefixoDV11(s, "12"); }},
    {"MG", regraMG},
    {"MS", [](const QString& s) { return comPrefixoDV11(s, "28"); }},
    {"MT", regraMT},
    // "75": new range of SEFA-PA (Secretaria da Fazenda do Pará), issued since 07/10/2024 when the
    // "15" numbers ran out, as the office announced that October; same check digit.
    {"PA", [](const QString& s) { return comPrefixoDV11(s, "15") || comPrefixoDV11(s, "75"); }},
    {"PB", [](const QString& s) { return dv11NoFim(s, 9); }},
    {"PE", regraPE},
    {"PI", regraPI},
    {"PR", regraPR},
    {"RJ", regraRJ},
    {"RN", regraRN},
    {"RO", regraRO},
    {"RR", regraRR},
    {"RS", regraRS},
    {"SC", regraSC},
    {"SE", regraSE},
    {"SP", regraSP},
    {"TO", regraTO},
};

} // namespace

bool ChkCNPJ(const QString& cnpj) {
    return digitosCNPJ(semBrancosAFinal(cnpj));
}

bool ChkCPF(const QString& cpf) {
    const QString s = semBrancosAFinal(cpf);
    if (s.size() != 11 || !SoDigitos(s))
        return false;
    const int dv1 = reducaoCNPJ(somaPesos(s, 1, {10, 9, 8, 7, 6, 5, 4, 3, 2}));
    const int dv2 = reducaoCNPJ(somaPesos(s, 1, {11, 10, 9, 8, 7, 6, 5, 4, 3}) + 2 * dv1);
    return dvConfere(s, 10, dv1) && dvConfere(s, 11, dv2);
}

bool ChkIE(const QString& ie, const QString& uf) {
    // An empty registration is no registration, even where a rule pads with zeros.
    if (ie.isEmpty())
        return false;
    for (const UFRegra& r : kRegras)
        if (uf == QLatin1String(r.uf))
            return r.regra(ie);
    return false;
}

const QStringList& UFsComRegraIE() {
    static const QStringList ufs = [] {
        QStringList l;
        for (const UFRegra& r : kRegras)
            l << QString::fromLatin1(r.uf);
        return l;
    }();
    return ufs;
}
