#pragma once
// What a spreadsheet export writes: the columns of a list (label, kind, display format) and a
// source of rows. Writers and the export driver only see this, so any grid's model can be exported
// and zep-cli can export without widgets.

#include <QAbstractItemModel>
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

enum class TTipoCampo { Texto, Numero, Data, Outro };

struct TColunaExportacao {
    QString Rotulo;
    TTipoCampo Tipo = TTipoCampo::Texto;
    // Number or date format of the cell ("#,##0.00", "dd/mm/yyyy"); empty for the default.
    QString Formato;
    // Numbers held as whole units of 10^-Escala (cents: 2), so money never passes through a float
    // before the writer.
    int Escala = 0;
    // Column of the source model this column reads.
    int ColunaModelo = 0;
};

class TFonteExportacao {
public:
    virtual ~TFonteExportacao() = default;
    virtual int Linhas() const = 0;
    // The stored value of a cell (Qt's edit role for models).
    virtual QVariant Valor(int linha, int coluna) const = 0;
};

// Rows of a model in the order it shows them (a proxy keeps the grid's ordering and filter).
class TFonteModelo : public TFonteExportacao {
public:
    explicit TFonteModelo(const QAbstractItemModel& modelo) : modelo_(modelo) {}
    int Linhas() const override { return modelo_.rowCount(); }
    QVariant Valor(int linha, int coluna) const override {
        return modelo_.data(modelo_.index(linha, coluna), Qt::EditRole);
    }

private:
    const QAbstractItemModel& modelo_;
};

// Called once per data row written; false stops the writing (the user cancelled).
using TAvancoExportacao = std::function<bool()>;
enum class TResultadoEscrita { Ok, Cancelado, Falhou };

// The sheet every spreadsheet writer lays out: the informant's name in D1 (merged over D:Q, 15
// points bold), an empty title area in D3 (merged over 21 columns, 12 points bold), the labels in
// row 4 and the rows from row 5.
struct TLeiauteFolha {
    static constexpr int LinhaTitulo = 0, ColunaTitulo = 3, UltimaColunaTitulo = 16;
    static constexpr int LinhaH1 = 2, UltimaColunaH1 = 3 + 20;
    static constexpr int LinhaRotulos = 3, PrimeiraLinhaDados = 4;
    static constexpr int LarguraPadrao = 3;
};

namespace ZepExportacao {
// Decimal text of a number cell with "," as separator (the text route and the CLI listing).
QString TextoNumero(const QVariant& valor, int escala);
// The date of a date cell; invalid for a null or empty value.
QDate DataCelula(const QVariant& valor);
// Days since 30/12/1899: how spreadsheets store a date.
double SerialPlanilha(const QDate& data);
// The number of a number cell as the spreadsheet stores it.
double NumeroPlanilha(const QVariant& valor, int escala);
// The format of a date cell: its own or "dd/mm/yyyy".
QString FormatoData(const TColunaExportacao& coluna);
// Characters a cell's value takes when shown, to size its column.
int LarguraTexto(const TColunaExportacao& coluna, const QVariant& valor);
} // namespace ZepExportacao
