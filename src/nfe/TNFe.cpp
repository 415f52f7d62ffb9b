#include "nfe/TNFe.h"

namespace {

template <class Endereco> void PoeEnderecoPadrao(Endereco& endereco) {
    endereco.xPais = QStringLiteral("BRASIL");
    endereco.cPais = QStringLiteral("1058");
    endereco.nro = QStringLiteral("SEM NUMERO");
}

} // namespace

void TNFe::Clear() {
    schema.clear();
    InfNFe.Clear();
    Ide.Clear();
    Emit.Clear();
    Avulsa.Clear();
    Dest.Clear();
    Retirada.Clear();
    Entrega.Clear();
    Det.Clear();
    Total.Clear();
    Cobr.Clear();
    Transp.Clear();
    InfAdic.Clear();
    Exporta.Clear();
    Compra.Clear();
    Cana.Clear();
    Signature.Clear();
    ProcNFe.Clear();
    AutXml.Clear();
    // Payments are emptied too, so a model read again never keeps those of the previous document.
    Pagamento.Clear();
    InfNFe.Versao.clear();
    PoeEnderecoPadrao(Emit.EnderEmit);
    PoeEnderecoPadrao(Dest.EnderDest);
}

void TNFe::SetValues() {
    Ide.SetValues();
    Avulsa.SetValues();
    for (auto& det : Det) {
        det.Prod.SetValues();
        det.Imposto.ICMS.SetValues();
        det.Imposto.IPI.SetValues();
        det.Imposto.II.SetValues();
        det.Imposto.PIS.SetValues();
        det.Imposto.PISST.SetValues();
        det.Imposto.COFINS.SetValues();
        det.Imposto.COFINSST.SetValues();
        det.Imposto.ISSQN.SetValues();
    }
    Total.ICMSTot.SetValues();
    Total.ISSQNtot.SetValues();
    Total.retTrib.SetValues();
    Cobr.Fat.SetValues();
    for (auto& dup : Cobr.Dup) {
        dup.SetValues();
    }
    Transp.SetValues();
    Transp.retTransp.SetValues();
    Cana.SetValues();
    for (auto& pag : Pagamento) {
        pag.SetValues();
    }
}
