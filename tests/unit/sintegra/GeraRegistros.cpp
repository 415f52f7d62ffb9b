/*
 * Helpers that drive the generation for tests. GeraEMostra runs a full generation and then shows
 * its messages the way the screen does. GeraRegistros runs the chosen register writers in order on
 * one shared context that writes into an in-memory buffer, and files each writer's records under
 * its register. It stops at the first writer that fails.
 */
#include "GeraRegistros.h"

#include "common/ZepDialogs.h"
#include "sintegra/TClaGeraArquivo.h"
#include "sintegra/TClaGeradorRegistro.h"
#include "sintegra/TClaSaidaSintegra.h"

#include "TempDatabase.h"

#include <QBuffer>

#include <gtest/gtest.h>

bool GeraEMostra(TClaGeraArquivo& geracao, const TParametrosGeracao& parametros) {
    const bool ok = geracao.GeraArquivo(parametros);
    MostraAvisos(geracao.Mensagens());
    return ok;
}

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
        // The number of records written before this writer, so that mid(antes) keeps only its own
        // records from the re-read buffer.
        const qint64 antes = registros.Quantidade();
        // A writer that fails, or a buffer that cannot be finished, records its type under
        // "falhou" and skips every later writer.
        if (!gerador->Gera(ctx) || !registros.Conclui()) {
            if (!ctx.falha.texto.isEmpty())
                MostraAviso(ctx.falha);
            porTipo[QStringLiteral("falhou")] << tipo;
            break;
        }
        porTipo[tipo] = TClaSaidaSintegra::LeRegistros(bytes.data()).mid(antes);
    }
    return porTipo;
}
