/*
 * Builds one export column per field of an in-memory table, in field order. Each column takes its
 * label from the caller's `rotulo` function, its model column from the field's position and its
 * kind from the field's type. A field whose name is in `formatos` also gets that format and scale.
 */
#include "export/ZepColunasTabela.h"

#include "db/TClaMemTable.h"

QList<TColunaExportacao> ColunasDaTabela(const TClaMemTable& tabela, const std::function<QString(int)>& rotulo,
                                         const QHash<QString, TFormatoCampo>& formatos) {
    QList<TColunaExportacao> colunas;
    const auto& campos = tabela.campos();
    for (int c = 0; c < campos.size(); ++c) {
        TColunaExportacao col;
        col.Rotulo = rotulo(c);
        col.ColunaModelo = c;
        switch (campos[c].tipo) {
        case QMetaType::QString:
            col.Tipo = TTipoCampo::Texto;
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
            col.Tipo = TTipoCampo::Numero;
            break;
        case QMetaType::QDate:
        case QMetaType::QDateTime:
            col.Tipo = TTipoCampo::Data;
            break;
        // Booleans, times, byte arrays and any other type end up here; LarguraTexto gives such a
        // column a width of 0.
        default:
            col.Tipo = TTipoCampo::Outro;
            break;
        }
        // The lookup is by exact field name. A field missing from the hash keeps an empty format
        // and scale 0, so its numbers are read unscaled.
        const auto it = formatos.constFind(campos[c].nome);
        if (it != formatos.constEnd()) {
            col.Formato = it->Formato;
            col.Escala = it->Escala;
        }
        colunas << col;
    }
    return colunas;
}
