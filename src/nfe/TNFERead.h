#pragma once
// Fills a TNFe with the element texts of one authorised NF-e/NFC-e (root nfeProc with NFe and
// protNFe). Nothing is validated or converted here: that is TNFe::SetValues' job.

#include "nfe/TClaXmlDocumento.h"

#include <QString>

struct TNFe;

class TNFERead {
public:
    TNFERead() = default;
    TNFERead(const TNFERead&) = delete;
    TNFERead& operator=(const TNFERead&) = delete;

    TNFe* NFE = nullptr; // filled by the reader, owned by the caller
    QString XML;         // the whole document text

    // Reads the whole document, with bTodaNF also its signature values and protocol. False when
    // NFE is unset, the text does not parse or there is no NFe/infNFe under the root.
    // The model is not cleared first: give it a fresh one.
    bool LerXml(bool bTodaNF);
    // Clears NFE and reads only the items.
    bool LerXmlItems();

private:
    pugi::xml_node AbreInfNFe();

    TClaXmlDocumento doc_;
};
