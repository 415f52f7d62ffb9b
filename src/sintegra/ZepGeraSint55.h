#pragma once
// Register 55: one record per GNRE payment of the month (TBGNRE).
// Register 70: one record per transport document of the month (TBCTRC).
// Register 74: one record per line of the inventories reported in the month (TBPRINV and
// TBPRINVITEM); their product codes go to the run's set for register 75.

#include "sintegra/TClaGeradorRegistro.h"

#include <QDate>
#include <QString>

class TClaGeraSint55 : public TClaGeradorRegistro {
public:
    bool Gera(TContextoSintegra& ctx) override;
};

class TClaGeraSint70 : public TClaGeradorRegistro {
public:
    bool Gera(TContextoSintegra& ctx) override;
};

class TClaGeraSint74 : public TClaGeradorRegistro {
public:
    bool Gera(TContextoSintegra& ctx) override;
};

// A GNRE payment as register 55 needs it (money in cents).
struct TGnreSintegra {
    QString ie, ufFavo, banco, agencia, numero, mesAno, conven;
    QDate dtGnre, dtVenc;
    qint64 valor = 0;
};
// cnpj and uf are the informant's.
QString MontaRegistro55(const QString& cnpj, const QString& uf, const TGnreSintegra& g);

// A transport document as register 70 needs it (money in cents).
struct TCtrcSintegra {
    QString cnpj, ie, uf, modelo, serie, subserie, numero, cfop, tipoFrete, situacao;
    QDate emissao;
    qint64 total = 0, base = 0, icms = 0, isenta = 0, outras = 0;
};
// Register 70 keeps one position for the series. A numeric series is read as its number ("001"
// is 1); a series that still needs more than one character does not fit and false is returned.
bool SerieRegistro70(const QString& serie, QString& serieRegistro);
// Empty when the document's series does not fit register 70 (SerieRegistro70).
QString MontaRegistro70(const TCtrcSintegra& c);

// An inventory line as register 74 needs it (quantity in thousandths, value in cents).
struct TInventarioSintegra {
    QDate dtInvent;
    QString produto, codPosse, cnpjPosse, iePosse, ufPosse;
    qint64 qtd = 0, valor = 0;
};
QString MontaRegistro74(const TInventarioSintegra& l);
