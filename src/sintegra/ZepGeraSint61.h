#pragma once
// Register 61: the month's consumer notes (TBNF61), one record per note, or one per note and rate
// when its items carry several rates, each with the first and last numbers of the note's day,
// model, series and subseries. Register 61R: per product and rate, the items of the month's
// consumer notes together with the items of the NFC-e (model 65) kept in TBNF/TBITNF.

#include "sintegra/TClaGeradorRegistro.h"

#include <QDate>
#include <QString>

class TClaGeraSint61 : public TClaGeradorRegistro {
public:
    bool Gera(TContextoSintegra& ctx) override;
};

class TClaGeraSint61R : public TClaGeradorRegistro {
public:
    bool Gera(TContextoSintegra& ctx) override;
};

// The values of one register 61 record: cents, the rate in hundredths of a percent.
struct TValores61 {
    qint64 total = 0, bc = 0, icms = 0, isento = 0, outras = 0;
    qint64 aliq = 0;
};

struct TNota61 {
    QString modelo, serie, subserie, numnf;
    QDate dtEmissao;
};

QString MontaRegistro61(const TNota61& nota, const QString& numInicial, const QString& numFinal,
                        const TValores61& valores);
// Quantity in hundredths as stored, money in cents, rate in hundredths of a percent.
QString MontaRegistro61R(const QString& mesAno, const QString& produto, qint64 qtd, qint64 vlrProd, qint64 vlrBC,
                         qint64 aliq);
