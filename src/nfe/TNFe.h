#pragma once
// Root of the in-memory NF-e/NFC-e: one member per group of the national layout. Readers only
// assign texts; SetValues converts the whole document in one pass. The model is input only and
// is never written back to XML.

#include "nfe/NfeAssinatura.h"
#include "nfe/NfeIdentificacao.h"
#include "nfe/NfeInformacoes.h"
#include "nfe/NfeItens.h"
#include "nfe/NfePagamento.h"
#include "nfe/NfeParticipantes.h"
#include "nfe/NfeTotais.h"
#include "nfe/NfeTransporte.h"

#include <QString>

struct TNFe {
    QString schema;
    TinfNFe InfNFe;
    TIde Ide;
    // Both addresses start in Brazil with the "no number" text; every other member starts empty.
    TEmit Emit = ComEnderecoPadrao(&TEmit::EnderEmit);
    TAvulsa Avulsa;
    TDest Dest = ComEnderecoPadrao(&TDest::EnderDest);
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

    // Back to a new document, items and payments included.
    void Clear() { *this = {}; }
    // Converts every text twin of the document. The additions of import declarations, fuel,
    // the item tax total and the protocol are left unconverted.
    void SetValues();
};
