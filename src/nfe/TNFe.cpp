#include "nfe/TNFe.h"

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
