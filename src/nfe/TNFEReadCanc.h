#pragma once
// Reads a cancellation file into TNFEProcCancNFe: the legacy request/return pair (cancNFe,
// retCancNFe) or the cancellation event with its registration (evento, retEvento, retEnvEvento).

class TClaXmlDocumento;
struct TNFEProcCancNFe;

class TNFEReadCanc {
public:
    TNFEProcCancNFe* NFEProcCancNFe = nullptr; // owned by the caller
    TClaXmlDocumento* XMLDOC = nullptr;        // loaded by the caller

    // False only when the model or the document's root is missing.
    bool LerXml();
};
