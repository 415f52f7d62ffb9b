#pragma once
// The writer interface of the SINTEGRA file.
//
// A generation run (TClaGeraArquivo) builds registers 10 and 11 itself, then asks one writer per
// register family for its records, always in this order:
//
//     "50", "51", "53", "54", "55", "61", "61R", "70", "74", "75"
//
// and finally adds 88SME/88SMS and 90 itself. The order, the condition under which each writer
// is called (rows of the period in TBNF, TBNF61, TBCTRC, TBPRINV; 55 on every run) and the count
// of records per type (VTRegistros, 61R counted as "61") belong to the driver alone: a writer
// never sorts, counts or removes records.
//
// Writing a new register:
//  1. Derive from TClaGeradorRegistro and implement Gera(). Read with bound parameters on
//     ctx.conexao (the period as ctx.periodo.MesAno(), or MesAnoBarra() for inventory
//     descriptions); read money as exact cents (LeCentavos of db/ZepDinheiro.h) and format it with
//     FormatFixedDigits, rounding half away from zero on the decimal value.
//  2. Build each record with the field formats of ZepSintegraFormato.h (CampoX, CampoN,
//     CampoData, MontaCGC, ExtractNumNF) and FormatRate4, exactly 126 characters, and append it
//     to ctx.registros (`ctx.registros << registro`) in file order. The output writes it to the
//     file at once: a writer keeps no list of its records, and a register whose records must wait
//     for a later turn keeps them in a TClaFilaRegistros (a temporary file), not in memory. The
//     output refuses a record of any other width or with a control character and names it (line
//     and type) to the user; the driver then stops the run.
//  3. Writers of 54, 61R and 74 add each product code to ctx.produtos; 75 reads it.
//  4. On a database error return ctx.Falha(...) with what to tell the user (ZepSql::FalhaDSQL for a
//     failed statement): the run stops, no file is written, and the caller shows the message.
//  5. Return the writer from CriaGeradorRegistro (ZepGeradoresSintegra.cpp) for its register.
//
// A writer whose records carry a CFOP (50, 70) marks ctx.HasEntradas / ctx.HasSaidas from the
// CFOPs it writes (`MarcaMovimento`); after "61"/"61R" the driver counts exits. The driver adds
// 88SME/88SMS from these marks.

#include "common/ZepAviso.h"
#include "sintegra/TClaPeriodoSintegra.h"
#include "sintegra/TClaProdutosSintegra.h"
#include "sintegra/TClaSaidaSintegra.h"
#include "sintegra/ZepRegistrosSintegra.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariantMap>
#include <memory>

class TClaNotasMes;

// What every writer receives for one run.
struct TContextoSintegra {
    QSqlDatabase conexao;           // the open taxpayer database
    TClaPeriodoSintegra periodo;    // a real month
    TDadosInformante informante;    // the row of TBID (CNPJ, IE, UF ... as stored)
    TClaSaidaSintegra& registros;   // the run's output: append only, in file order
    TClaProdutosSintegra& produtos; // the product-code set of registers 54, 61R, 74 and 75
    bool HasEntradas = false;
    bool HasSaidas = false;
    // The month's fiscal notes, read in one pass by the first writer of 50, 51, 53 and 54 that runs.
    std::shared_ptr<TClaNotasMes> notasMes{};
    // What stopped the run, for its caller to show.
    TAviso falha{};

    // Records why the run stops; returns false for the writer to return.
    bool Falha(const TAviso& aviso) {
        falha = aviso;
        return false;
    }
    bool Falha(const QString& erro) { return Falha(Mensagem(DialogKind::Error, erro)); }
};

// Runs a writer's query on ctx.conexao; a failed statement stops the run with its error.
bool Consulta(TContextoSintegra& ctx, QSqlQuery& q, const QString& sql, const QVariantMap& params = {});

// Marks an entry or an exit of the month by the CFOP of a record written.
void MarcaMovimento(TContextoSintegra& ctx, const QString& cfop);

class TClaGeradorRegistro {
public:
    virtual ~TClaGeradorRegistro() = default;
    // Appends this register's records; false after a failure recorded with ctx.Falha.
    virtual bool Gera(TContextoSintegra& ctx) = 0;
};

// The writer of one register of the fixed order ("50" ... "75"); nullptr when this build has none.
std::unique_ptr<TClaGeradorRegistro> CriaGeradorRegistro(const QString& registro);
