#pragma once
// Reads an event file (procEventoNFe: evento and retEvento) into TNFEProcEvento. The values of
// the registration join those of the event sent, in the same TNFEInfEvento.

class TClaXmlDocumento;
struct TNFEProcEvento;

class TNFEReadEventos {
public:
    TNFEProcEvento* NFEProcEvento = nullptr; // owned by the caller
    TClaXmlDocumento* XMLDOC = nullptr;      // loaded by the caller

    // False only when the model or the document's root is missing.
    bool LerXml();
};
