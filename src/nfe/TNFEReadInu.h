#pragma once
// Reads a voided-range file into TNFEProcInuNFe: the request's data when the root is the request
// itself (root children infInut), and the return (retInutNFe) wherever it is a root child.

class TClaXmlDocumento;
struct TNFEProcInuNFe;

class TNFEReadInu {
public:
    TNFEProcInuNFe* NFEProcInuNFe = nullptr; // owned by the caller
    TClaXmlDocumento* XMLDOC = nullptr;      // loaded by the caller

    // False only when the model or the document's root is missing.
    bool LerXml();
};
