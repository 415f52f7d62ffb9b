#include "GeraRegistros.h"

#include "sintegra/TClaGeradorRegistro.h"
#include "sintegra/TClaSaidaSintegra.h"

#include "TempDatabase.h"

#include <QBuffer>

#include <gtest/gtest.h>

std::map<QString, QStringList> GeraRegistros(TempDatabase& banco, const QStringList& tipos,
                                             const TDadosInformante& informante, const QString& periodo) {
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    TClaSaidaSintegra registros(bytes);
    TClaProdutosSintegra produtos;
    TContextoSintegra ctx{banco.db(), TClaPeriodoSintegra(periodo), informante, registros, produtos};
    std::map<QString, QStringList> porTipo;
    for (const QString& tipo : tipos) {
        auto gerador = CriaGeradorRegistro(tipo);
        if (!gerador) {
            ADD_FAILURE() << "no writer for " << qPrintable(tipo);
            continue;
        }
        const qint64 antes = registros.Quantidade();
        if (!gerador->Gera(ctx) || !registros.Conclui()) {
            porTipo[QStringLiteral("falhou")] << tipo;
            break;
        }
        porTipo[tipo] = TClaSaidaSintegra::LeRegistros(bytes.data()).mid(antes);
    }
    return porTipo;
}
