#include "db/ZepRateio.h"

#include <algorithm>
#include <numeric>

namespace {

__extension__ typedef __int128 Inteiro128;

} // namespace

std::optional<QList<qint64>> Partilha(qint64 total, const QList<qint64>& pesos) {
    const qsizetype n = pesos.size();
    QList<qint64> partes(n, 0);
    if (total == 0)
        return partes;
    Inteiro128 soma = 0;
    for (qint64 p : pesos)
        soma += std::max<qint64>(p, 0);
    if (soma <= 0)
        return std::nullopt;
    // Shared as a positive amount; the sign goes back on at the end, so a negative total loses the
    // same cents, in the same places, as its positive counterpart gains.
    const bool negativo = total < 0;
    const Inteiro128 alvo = negativo ? -Inteiro128(total) : Inteiro128(total);
    QList<Inteiro128> restos(n, 0);
    Inteiro128 distribuido = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const Inteiro128 exato = alvo * std::max<qint64>(pesos.at(i), 0);
        partes[i] = qint64(exato / soma);
        restos[i] = exato % soma;
        distribuido += partes.at(i);
    }
    // Fewer cents are missing than there are items (each item lost less than one).
    const qsizetype faltam = qsizetype(alvo - distribuido);
    if (faltam > 0) {
        QList<qsizetype> ordem(n);
        std::iota(ordem.begin(), ordem.end(), qsizetype(0));
        const auto vemAntes = [&](qsizetype a, qsizetype b) {
            if (restos.at(a) != restos.at(b))
                return restos.at(a) > restos.at(b);
            if (pesos.at(a) != pesos.at(b))
                return pesos.at(a) > pesos.at(b);
            return a > b;
        };
        std::partial_sort(ordem.begin(), ordem.begin() + faltam, ordem.end(), vemAntes);
        for (qsizetype k = 0; k < faltam; ++k)
            ++partes[ordem.at(k)];
    }
    if (negativo)
        for (qint64& p : partes)
            p = -p;
    return partes;
}
