#pragma once
// "--nome valor" options of the maintenance commands, and their exit codes.

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

// Exit codes of the maintenance commands.
constexpr int kSaidaOk = 0;
constexpr int kSaidaFalha = 1;     // the operation failed; the database is as it was
constexpr int kSaidaUso = 2;       // wrong arguments
constexpr int kSaidaNadaFeito = 3; // nothing to do: no copy found, or an existing copy kept

// Reads "--nome valor" pairs and the flags given; nullopt for an unknown option or a missing value.
inline std::optional<QMap<QString, QString>> LeOpcoes(const QStringList& args, const QSet<QString>& comValor,
                                                      const QSet<QString>& marcas = {}) {
    QMap<QString, QString> opcoes;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (marcas.contains(a)) {
            opcoes.insert(a, QString());
        } else if (comValor.contains(a) && i + 1 < args.size()) {
            opcoes.insert(a, args.at(++i));
        } else {
            return std::nullopt;
        }
    }
    return opcoes;
}
