#include "db/ZepRateio.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numeric>

namespace {

qint64 soma(const QList<qint64>& l) {
    return std::accumulate(l.begin(), l.end(), qint64(0));
}

} // namespace

TEST(Partilha, SharesAddUpToTheAmountByLargestRemainder) {
    const struct {
        const char* caso;
        qint64 total;
        QList<qint64> pesos;
        QList<qint64> esperado;
    } casos[] = {
        // 10,00 over three items of 100,00: the cent left goes to the later item of equal value.
        {"tres iguais", 1000, {10000, 10000, 10000}, {333, 333, 334}},
        {"frete 100 e 300", 1000, {10000, 30000}, {250, 750}},
        // Equal fractions: the higher value wins the cent, before the later item.
        {"empate pelo valor", 5, {3, 1, 6}, {2, 0, 3}},
        {"empate de mesmo valor", 2, {200, 100, 100}, {1, 0, 1}},
        // The largest fraction wins over a later item.
        {"maior resto", 10, {2, 1}, {7, 3}},
        {"um item de zero", 1000, {10000, 0, 20000}, {333, 0, 667}},
        {"um item", 12345, {1}, {12345}},
        {"total zero", 0, {0, 0}, {0, 0}},
        {"total negativo", -1000, {10000, 10000, 10000}, {-333, -333, -334}},
        {"peso negativo conta zero", 500, {-100, 100}, {0, 500}},
    };
    for (const auto& c : casos) {
        const auto partes = Partilha(c.total, c.pesos);
        ASSERT_TRUE(partes.has_value()) << c.caso;
        EXPECT_EQ(*partes, c.esperado) << c.caso;
        EXPECT_EQ(soma(*partes), c.total) << c.caso;
    }
}

// Items all worth 0 cannot share an amount: no shares, so each caller keeps its stored values.
TEST(Partilha, NothingToShareOverItemsAllWorthZero) {
    EXPECT_FALSE(Partilha(1000, {0, 0, 0}).has_value());
    EXPECT_FALSE(Partilha(1, {}).has_value());
    EXPECT_EQ(Partilha(0, {}), QList<qint64>());
}

// A thousand items of different values and amounts that leave many cents over: the sum is exact,
// every share is within one cent of its exact value, and no item of equal value gets less than an
// earlier one.
TEST(Partilha, AThousandItems) {
    QList<qint64> pesos;
    for (int i = 0; i < 1000; ++i)
        pesos << 100 + (i * 7919) % 99991;
    const qint64 somaPesos = soma(pesos);
    for (qint64 total : {qint64(99999), qint64(1), qint64(123456789), qint64(999)}) {
        const auto partes = Partilha(total, pesos);
        ASSERT_TRUE(partes.has_value());
        ASSERT_EQ(partes->size(), pesos.size());
        EXPECT_EQ(soma(*partes), total);
        for (qsizetype i = 0; i < pesos.size(); ++i) {
            const long double exato = static_cast<long double>(total) * pesos.at(i) / somaPesos;
            EXPECT_LT(std::abs(static_cast<long double>(partes->at(i)) - exato), 1.0L) << total << " " << i;
        }
    }
    const auto iguais = Partilha(999, QList<qint64>(1000, 500));
    ASSERT_TRUE(iguais.has_value());
    EXPECT_EQ(soma(*iguais), 999);
    EXPECT_EQ(iguais->front(), 0);
    EXPECT_EQ(iguais->back(), 1);
    for (qsizetype i = 1; i < iguais->size(); ++i)
        EXPECT_LE(iguais->at(i - 1), iguais->at(i));
}
