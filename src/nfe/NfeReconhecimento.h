#pragma once
// Recognition of the NF-e documents that are not notes: cancellations (legacy form or event
// 110111) and voided number ranges. Each operation loads the file itself and reports whether it
// is a document of that kind; a file that cannot be loaded, or whose dates do not convert, is not.

#include "nfe/TInutiliza.h"
#include "nfe/TNF.h"

#include <QDate>
#include <QString>

class TClaXmlDocumento;

inline const QString kTpEventoCancelamento = QStringLiteral("110111");

// Day, month and year from characters 9-10, 6-7 and 1-4 of "YYYY-MM-DD..."; a null date when
// the text is short, not numeric there, or not a real date.
QDate TrataData(const QString& texto);

// A cancellation file: a cancellation event with its registration (root children evento and
// retEvento or retEnvEvento), or a legacy request/return pair whose return homologated it.
bool LerCancelamento(const QString& arquivo, TNF& cancel);
// An event file (procEventoNFe) of a cancellation; the date is the event's own.
bool LerEventoCancelamento(const QString& arquivo, TNF& cancel);
// A voided-range file with its return (procInutNFe or retInutNFe) giving both ends of the range.
bool LerInutilizacao(const QString& arquivo, TInutiliza& faixa);

// The same recognitions over a document already loaded.
bool LerCancelamento(TClaXmlDocumento& doc, TNF& cancel);
bool LerEventoCancelamento(TClaXmlDocumento& doc, TNF& cancel);
bool LerInutilizacao(TClaXmlDocumento& doc, TInutiliza& faixa);
