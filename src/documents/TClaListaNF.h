#pragma once
// The list of the informant's fiscal notes (every model but 65, whose notes the consumer-note list
// shows): loading it into an in-memory copy, the entry/exit filter, the search by number, the copy
// of the keys into the data module's notes table, the 105-column list report and the columns its
// spreadsheet export writes.

#include "common/ZepAviso.h"
#include "export/ZepColunasTabela.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

class TClaMemTable;

class TClaListaNF {
public:
    // Fields of the copy, in the grid's order: MODELO, SERIE, NUMNF, CNPJ, IE, DTEMISSAO (date), UF,
    // CFOP, VLRTOTAL (cents), MESANOAPU, ID.
    static TClaMemTable* CriaLista();
    // The column titles of the grid (fields without one show their name).
    static QString Titulo(const QString& campo);
    // Fills the copy in the database's order.
    static TResultado Carrega(const QSqlDatabase& conexao, TClaMemTable& lista);
    // One row per note (cnpj, numnf, modelo, serie, dtemissao as dd/mm/yyyy, ie, uf) in `notas`,
    // which is emptied first.
    static void CopiaChaves(const TClaMemTable& lista, TClaMemTable& notas);

    enum class Filtro { Todas, Entradas, Saidas };
    // Entries have a CFOP up to 4999, exits from 5000.
    static bool Aceita(Filtro filtro, const QString& cfop);

    // The number typed in the search box as the list stores it (left-padded with "0" to nine
    // characters) in `numnf`; the warning when it is blank or not a number (dots and commas pass
    // the test).
    static std::optional<TAviso> NumeroBusca(const QString& digitado, QString& numnf);
    // First row of `ordem` (the rows as shown) whose NUMNF equals `numnf`; -1 when none.
    static int Localiza(const TClaMemTable& lista, const QList<int>& ordem, const QString& numnf);

    // Writes the list report of the rows of `ordem` to `arquivo` (Windows-1252, CR LF), ending with
    // the count and the total of the notes listed; nothing is written for an empty list. False
    // when there was nothing to write or the file failed.
    static bool EscreveRelatorio(const TClaMemTable& lista, const QList<int>& ordem, const QString& arquivo,
                                 const QString& ufInformante);
    // One report line (without its line break).
    static QString LinhaRelatorio(const TClaMemTable& lista, int row, const QString& ufInformante);

    // The informant's name (first row of TBID) for the sheet's title; empty when there is none.
    static TResultado TituloExportacao(const QSqlDatabase& conexao, QString& titulo);

    // What the export writes: every field of the copy, labelled with the grid's titles.
    static QList<TColunaExportacao> ColunasExportacao(const TClaMemTable& lista);
    // Display formats of the number fields (the total, kept in cents).
    static QHash<QString, TFormatoCampo> FormatosExportacao();
};
