#pragma once
// Builders of the registers the driver writes itself: 10 and 11 (the informant), 88SME/88SMS
// (no entries / no exits) and 90 (totals). They take plain values, so they are tested without a
// database; the driver reads TBID into TDadosInformante.

#include "db/ZepTBID.h"
#include "sintegra/TClaContagemRegistros.h"
#include "sintegra/TClaPeriodoSintegra.h"

#include <QString>
#include <QStringList>

// natureza: 1, 2 or 3 (the item of the nature-of-operations list); finalidade: 1 or 2.
QString MontaRegistro10(const TDadosInformante& inf, const TClaPeriodoSintegra& periodo, int natureza, int finalidade);
QString MontaRegistro11(const TDadosInformante& inf);

enum class TTipo88 { SemEntradas, SemSaidas };
QString MontaRegistro88(TTipo88 tipo, const QString& cnpjInformante);

// The 90 lines for the count table. qtdRegistrosAntes is the number of records already in the
// list; the total written after "99" adds the 90 lines themselves. Each line holds the header
// ("90" + CNPJ + IE) and at most nine pairs (type + N(8)); blanks to 125; position 126 is the
// number of 90 lines of the file.
QStringList MontaRegistros90(const QString& cnpjInformante, const QString& ieInformante,
                             const TClaContagemRegistros& contagem, int qtdRegistrosAntes);
