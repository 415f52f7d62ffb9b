#include "nfe/TNFEReadEventos.h"

#include "nfe/NfeCamposEvento.h"
#include "nfe/NfeEventos.h"
#include "nfe/TClaNoXml.h"
#include "nfe/TClaXmlDocumento.h"

namespace {

const CampoTexto<TNFEDetEvento> kDetEvento[] = {
    {"versao", &TNFEDetEvento::Versao},
    {"descEvento", &TNFEDetEvento::descEvento},
    {"xCorrecao", &TNFEDetEvento::xCorrecao},
    {"xCondUso", &TNFEDetEvento::xCondUso},
};
// The registration's values go to the same object as the event's, replacing them where both exist.
const CampoTexto<TNFEInfEvento> kInfRetEvento[] = {
    {"Id", &TNFEInfEvento::Id},
    {"tpAmb", &TNFEInfEvento::tpAmb},
    {"verAplic", &TNFEInfEvento::verAplic},
    {"cOrgao", &TNFEInfEvento::cOrgao},
    {"cStat", &TNFEInfEvento::cStat},
    {"xMotivo", &TNFEInfEvento::xMotivo},
    {"chNFe", &TNFEInfEvento::chNFe},
    {"tpEvento", &TNFEInfEvento::tpEvento},
    {"xEvento", &TNFEInfEvento::xEvento},
    {"nSeqEvento", &TNFEInfEvento::nSeqEvento},
    {"CNPJDest", &TNFEInfEvento::CNPJDest},
    {"dhRegEvento", &TNFEInfEvento::dhRegEvento},
    {"nProt", &TNFEInfEvento::nProt},
};

} // namespace

bool TNFEReadEventos::LerXml() {
    if (!NFEProcEvento || !XMLDOC || !XMLDOC->Root()) {
        return false;
    }
    TNFEProcEvento& proc = *NFEProcEvento;
    TNFEInfEvento& inf = proc.Evento.Evento.NFEInfEvento;
    ParaCadaFilho(XMLDOC->Root(), [&](const TClaNoXml& no) {
        if (no.nome == "versao") {
            proc.Versao = no.Texto();
        } else if (no.nome == "evento") {
            ParaCadaFilho(no.Elemento(), [&](const TClaNoXml& filho) {
                if (filho.nome == "versao") {
                    proc.Evento.Versao = filho.Texto();
                } else if (filho.nome == "infEvento") {
                    ParaCadaFilho(filho.Elemento(), [&](const TClaNoXml& campo) {
                        if (!AtribuiCampo(campo, inf, kCamposInfEvento) && campo.nome == "detEvento") {
                            LeCampos(campo.Elemento(), inf.detEvento, kDetEvento);
                        }
                    });
                }
            });
        } else if (no.nome == "retEvento") {
            ParaCadaFilho(no.Elemento(), [&](const TClaNoXml& filho) {
                if (filho.nome == "versao") {
                    proc.NFERetEnvEvento.Versao = filho.Texto();
                } else if (filho.nome == "infEvento") {
                    LeCampos(filho.Elemento(), inf, kInfRetEvento);
                }
            });
        }
    });
    return true;
}
