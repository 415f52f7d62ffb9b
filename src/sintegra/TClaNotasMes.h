#pragma once
// The fiscal notes of one month, read once for the writers of registers 50, 51, 53 and 54.
//
// A month of a wholesaler holds some 100,000 notes and 1,000,000 items, so the month is read in
// ONE pass: a single statement returns each note header followed at once by its items in
// item-number order, notes by number (then issue date and the rest of the key), walked along the
// index of the number so that the engine sorts nothing of size. Each note is folded into its sums
// (per rate and CFOP) while its items pass, its records are built when its last item has gone by,
// and then it is forgotten. The records of each register go through a sort on disk
// (TClaOrdenacaoExterna) into the order of their type (ZepOrdemSintegra): 50, 51 and 53 then wait
// in temporary files (TClaFilaRegistros), 54 goes to the file from the sort in its turn. Memory
// holds one note, fixed sort buffers and the distinct product codes: it does not grow with the
// notes or the items.
//
// Money is whole cents (rates in hundredths, quantities in hundredths as stored); sums are exact
// and rounded once, half away from zero, where a register rounds.
//
// The first writer of a run that needs the month calls Do(ctx), which makes the pass; each
// writer then hands its register's records to the run's output (Descarrega50 ... Descarrega54).

#include "common/ZepAviso.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <memory>
#include <utility>

struct TContextoSintegra;
class TClaFilaRegistros;
class TClaPeriodoSintegra;

// A note header as the registers read it.
struct TNotaSintegra {
    int id = 0;
    QString cnpj, numnf, modelo, serie, ie, uf, cfop, situacao, tipoEmissao;
    QDate dtEmissao, dtSaiEnt;
    qint64 vlrBC = 0, vlrICMS = 0, vlrBCST = 0, vlrICMSST = 0, vlrFrete = 0, vlrSeguro = 0, vlrOutDesp = 0, vlrIPI = 0,
           vlrTotal = 0, vlrPisCof = 0, vlrServic = 0, vlrComple = 0;
};

// An item as the registers read it.
struct TItemSintegra {
    int numItem = 0;
    int id = 0;
    QString cfop, cst, produto;
    qint64 qtd = 0, vlrProd = 0, vlrIPI = 0, vlrBC = 0, vlrBCST = 0, vlrICMSST = 0, vlrDesc = 0, vlrFrete = 0,
           vlrSeguro = 0, vlrOutDesp = 0;
    qint64 aliqICMS = 0; // hundredths of a percent
};

// Sums over a set of items of one note.
struct TSomaItens {
    qint64 prod = 0, desc = 0, ipi = 0, bc = 0, bcST = 0, icmsST = 0, frete = 0, seguro = 0, outDesp = 0;
    qint64 icmsMilionesimos = 0; // sum of VLRBC x ALIQICMS / 100 in millionths (rounded when written)
    qint64 isenta = 0, outras = 0;
    int itens = 0;

    void Adiciona(const TItemSintegra& item);
    void Adiciona(const TSomaItens& outra);
};

// The items of one note folded by (rate, CFOP), with what registers 51 and 54 need besides.
struct TResumoItens {
    struct Par {
        qint64 aliq = 0;
        QString cfop;
        TSomaItens soma;
    };
    QList<Par> pares; // at most a few per note
    int itens = 0;
    bool temUltimo = false; // the item with the highest number (then the highest row id)
    int ultimoNumItem = 0;
    int ultimoId = 0;
    qint64 ultimoIPI = 0;
    QString ultimoCFOP;

    void Adiciona(const TItemSintegra& item);
    QStringList Cfops() const;       // distinct, ascending
    QList<qint64> Aliquotas() const; // distinct, ascending
    TSomaItens Soma() const;         // every item
    TSomaItens SomaCfop(const QString& cfop) const;
    TSomaItens SomaAliq(qint64 aliq) const;
};

// Field writers for the records of a busy month: they append to a record under construction
// instead of building a text per field, with the results of CampoX, CampoN and
// FormatFixedDigits (blanks and control characters trimmed at both ends; a value wider
// than its field kept whole).
void AcrescentaX(QString& registro, const QString& valor, int largura);
void AcrescentaN(QString& registro, const QString& valor, int largura);
// V(w,d) of a whole number of 10^-d units, absolute value (the registers carry no sign).
void AcrescentaV(QString& registro, qint64 unidades, int largura);

// The trimmed CFOP as a number (0 when it is not one).
int CfopNumero(const QString& cfop);
// Value field V(w,2) of cents (absolute value: the registers carry no sign).
QString CampoV(qint64 centavos, int largura);
// Rate field of an ICMS rate in hundredths: V(4,2), and "0000" for exactly 100 %.
QString CampoAliquota(qint64 centesimos);
// The situation character of registers 50, 51 and 53: "1" N, "2" S, "3" 2, "4" 4; empty otherwise.
QString CaractereSituacao(const QString& situacao);
// The date a record carries: issue date for an exit CFOP, entry date otherwise.
QDate DataDoRegistro(const TNotaSintegra& nota, const QString& cfopRegistro);

class TClaNotasMes {
public:
    TClaNotasMes();
    ~TClaNotasMes();

    // The month of the run, read on first use; null after a failure recorded in ctx (ctx.Falha)
    // (database error, a note without a valid situation, a temporary file that failed).
    static TClaNotasMes* Do(TContextoSintegra& ctx);

    // Each register's records to the run's output, in file order; false after a failure recorded in ctx.
    bool Descarrega50(TContextoSintegra& ctx);
    bool Descarrega51(TContextoSintegra& ctx);
    bool Descarrega53(TContextoSintegra& ctx);
    // The 54 records in their order, then each product code to the run's set.
    bool Descarrega54(TContextoSintegra& ctx);

private:
    struct Estado;
    TResultado le(const QSqlDatabase& conexao, const TClaPeriodoSintegra& periodo);
    bool descarrega(TClaFilaRegistros& fila, TContextoSintegra& ctx);

    std::unique_ptr<Estado> e_;
};
