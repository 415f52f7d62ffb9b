#pragma once
// The order of the records within their type: the key fields of each type, compared byte by byte
// in ascending order as they stand in the record (50, 51, 53, 55, 61, 70, 71 by date; 54 by CNPJ,
// series, number and item; 57 likewise; 75 by product code). The writers put their records in
// this order and the file checker checks it: one rule for both.

#include <QByteArray>
#include <QString>

#include <array>
#include <string_view>
#include <utility>

struct TChaveOrdemSintegra {
    int n = 0;                                    // 0: the type has no order of its own
    std::array<std::pair<int, int>, 4> trechos{}; // start (0-based) and width of each key field
};

// The key fields of a type ("50", "54", "61R" ...).
constexpr TChaveOrdemSintegra ChaveOrdemSintegra(std::string_view tipo) {
    if (tipo == "50" || tipo == "51" || tipo == "53" || tipo == "55" || tipo == "61" || tipo == "70" || tipo == "71")
        return {1, {{{30, 8}}}};
    if (tipo == "54")
        return {4, {{{2, 14}, {18, 3}, {21, 6}, {34, 3}}}};
    if (tipo == "57")
        return {4, {{{2, 14}, {32, 3}, {35, 6}, {48, 3}}}};
    if (tipo == "75")
        return {1, {{{18, 14}}}};
    return {};
}

// The key of a record: its key fields one after the other as they will be in the file (Windows-1252,
// folded as the output folds them). Empty for a type without an order.
QByteArray ChaveOrdemRegistro(const QString& registro);
