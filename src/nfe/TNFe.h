#pragma once
// Root of the in-memory NF-e/NFC-e: one member per group of the national layout. Readers only
// assign texts; SetValues converts the whole document in one pass. The model is input only and
// is never written back to XML.

#include "nfe/TAutXml.h"
#include "nfe/TAvulsa.h"
#include "nfe/TCana.h"
#include "nfe/TCobr.h"
#include "nfe/TCompra.h"
#include "nfe/TDest.h"
#include "nfe/TDetCollectionItem.h"
#include "nfe/TEmit.h"
#include "nfe/TEntrega.h"
#include "nfe/TExporta.h"
#include "nfe/TIde.h"
#include "nfe/TInfAdic.h"
#include "nfe/TPagCollectionItem.h"
#include "nfe/TProcNFe.h"
#include "nfe/TRetirada.h"
#include "nfe/TSignature.h"
#include "nfe/TTotal.h"
#include "nfe/TTransp.h"
#include "nfe/TinfNFe.h"

#include <QString>

class TNFe {
public:
    TNFe() { Clear(); }

    QString schema;
    TinfNFe InfNFe;
    TIde Ide;
    TEmit Emit;
    TAvulsa Avulsa;
    TDest Dest;
    TRetirada Retirada;
    TEntrega Entrega;
    TDetCollection Det;
    TTotal Total;
    TTransp Transp;
    TCobr Cobr;
    TInfAdic InfAdic;
    TExporta Exporta;
    TCompra Compra;
    TCana Cana;
    TSignature Signature;
    TProcNFe ProcNFe;
    TAutXml AutXml;
    TPagCollection Pagamento;

    // Empties every group; the addresses get country "BRASIL" (1058) and number "SEM NUMERO".
    void Clear();
    // Converts every text twin of the document. The additions of import declarations, fuel,
    // the item tax total and the protocol are left unconverted.
    void SetValues();
};
