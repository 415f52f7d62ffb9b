#pragma once
// The stored procedures of the schema: their text lives here, the schema routine creates them (and
// brings an older text up to date), the code that reads them names their output columns.

#include <QList>
#include <QString>
#include <QStringList>

struct TProcedimento {
    QString nome;
    QString cabecalho; // "(parameters) RETURNS (columns)"
    QString corpo;     // from the first DECLARE to the last END, as the engine keeps it

    // "TABLE.COLUMN" of every column the procedure reads: those its declarations take their types
    // from and those named in `outrasColunas`.
    QStringList Colunas() const;
    QStringList outrasColunas{};
};

// Every procedure of the schema.
const QList<TProcedimento>& ProcedimentosDoEsquema();

// "ZEP_NOTAS_MES(MES)": the notes of a period (model 65 left out), each header as a row of its own
// (the I_ columns null) followed by its items (the N_ columns null), in the order of register 54.
inline const QString kProcNotasMes = QStringLiteral("ZEP_NOTAS_MES");
