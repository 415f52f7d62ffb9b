#pragma once
// The export columns of an in-memory table: one per field, in field order, of the kind the field's
// type gives (text; whole numbers and floats as numbers; dates as dates; anything else empty).

#include "export/ZepExportacao.h"

#include <QHash>
#include <functional>

class TClaMemTable;

struct TFormatoCampo {
    QString Formato;
    int Escala = 0;
};

// `rotulo` gives the label of a column (the grid's title); `formatos` the display format and
// scale of a field by name.
QList<TColunaExportacao> ColunasDaTabela(const TClaMemTable& tabela, const std::function<QString(int)>& rotulo,
                                         const QHash<QString, TFormatoCampo>& formatos = {});
