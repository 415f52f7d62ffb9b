/*
 * Fills a TNFEProcCancNFe with the texts of a cancellation document already parsed into XMLDOC. It
 * covers both the cancNFe/retCancNFe pair and the event form with evento, retEvento and
 * retEnvEvento. LerXml walks the root's children once and hands each known group to a helper, and
 * the helpers go deeper by element name. The field tables map plain child names onto text members
 * for LeCampos and AtribuiCampo. Unknown elements are skipped, and values are copied as text
 * without conversion or checks.
 */
#include "nfe/TNFEReadCanc.h"

#include "nfe/NfeCamposEvento.h"
#include "nfe/NfeEventos.h"
#include "nfe/TClaNoXml.h"
#include "nfe/TClaXmlDocumento.h"

namespace {

// These are the request-side infCanc fields. The return table below adds status fields and maps
// dhRecbto to the text member sdhRecbto.
const CampoTexto<TNFEinfCanc> kInfCancPedido[] = {
    {"Id", &TNFEinfCanc::Id},       {"tpAmb", &TNFEinfCanc::tpAmb}, {"xServ", &TNFEinfCanc::xServ},
    {"chNFe", &TNFEinfCanc::chNFe}, {"nProt", &TNFEinfCanc::nProt}, {"xJust", &TNFEinfCanc::xJust},
};
const CampoTexto<TNFEinfCanc> kInfCancRetorno[] = {
    {"Id", &TNFEinfCanc::Id},       {"verAplic", &TNFEinfCanc::verAplic},
    {"cStat", &TNFEinfCanc::cStat}, {"xMotivo", &TNFEinfCanc::xMotivo},
    {"cUF", &TNFEinfCanc::cUF},     {"chNFe", &TNFEinfCanc::chNFe},
    {"nProt", &TNFEinfCanc::nProt}, {"dhRecbto", &TNFEinfCanc::sdhRecbto},
};
const CampoTexto<TNFERetInfEvento> kRetInfEvento[] = {
    {"tpAmb", &TNFERetInfEvento::tpAmb},
    {"verAplic", &TNFERetInfEvento::verAplic},
    {"cOrgao", &TNFERetInfEvento::cOrgao},
    {"cStat", &TNFERetInfEvento::cStat},
    {"xMotivo", &TNFERetInfEvento::xMotivo},
    {"chNFe", &TNFERetInfEvento::chNFe},
    {"tpEvento", &TNFERetInfEvento::tpEvento},
    {"xEvento", &TNFERetInfEvento::xEvento},
    {"nSeqEvento", &TNFERetInfEvento::nSeqEvento},
    {"CNPJDest", &TNFERetInfEvento::CNPJDest},
    {"dhRegEvento", &TNFERetInfEvento::dhRegEvento},
    {"nProt", &TNFERetInfEvento::nProt},
};
const CampoTexto<TNFERetEnvEvento> kRetEnvEvento[] = {
    {"versao", &TNFERetEnvEvento::Versao},   {"idLote", &TNFERetEnvEvento::idLote},
    {"tpAmb", &TNFERetEnvEvento::tpAmb},     {"verAplic", &TNFERetEnvEvento::verAplic},
    {"cOrgao", &TNFERetEnvEvento::cOrgao},   {"cStat", &TNFERetEnvEvento::cStat},
    {"xMotivo", &TNFERetEnvEvento::xMotivo},
};

// Fills env.Evento from an evento element: its versao, the infEvento fields listed in
// kCamposInfEvento, and from detEvento the version, description, protocol and justification.
void LeEvento(pugi::xml_node evento, TNFEEnvEvento& env) {
    TNFEInfEvento& inf = env.Evento.NFEInfEvento;
    ParaCadaFilho(evento, [&](const TClaNoXml& no) {
        if (no.nome == "versao") {
            env.Versao = no.Texto();
        } else if (no.nome == "infEvento") {
            ParaCadaFilho(no.Elemento(), [&](const TClaNoXml& campo) {
                // A child taken by the shared table ends here, and so does any child not named
                // detEvento, so only detEvento is opened further.
                if (AtribuiCampo(campo, inf, kCamposInfEvento) || campo.nome != "detEvento") {
                    return;
                }
                ParaCadaFilho(campo.Elemento(), [&](const TClaNoXml& det) {
                    if (det.nome == "versao") {
                        inf.detEvento.Versao = det.Texto();
                    } else if (det.nome == "descEvento") {
                        inf.detEvento.descEvento = det.Texto();
                    } else if (det.nome == "nProt") {
                        inf.nProt = det.Texto();
                    } else if (det.nome == "xJust") {
                        inf.xMotivo = det.Texto();
                    }
                });
            });
        }
    });
}

// The infCanc children of a request or return.
template <size_t N>
void LeInfCanc(pugi::xml_node grupo, QString& versao, TNFEinfCanc& inf, const CampoTexto<TNFEinfCanc> (&tabela)[N],
               bool leVersao) {
    ParaCadaFilho(grupo, [&](const TClaNoXml& no) {
        // With leVersao false, the return group reuses this walk and leaves its versao untouched.
        if (leVersao && no.nome == "versao") {
            versao = no.Texto();
        } else if (no.nome == "infCanc") {
            LeCampos(no.Elemento(), inf, tabela);
        }
    });
}

// Only the infEvento child is read here. The versao attribute on retEvento is read by the
// retEnvEvento branch of LerXml.
void LeInfRetEvento(pugi::xml_node retEvento, TNFERetEvento& ret) {
    ParaCadaFilho(retEvento, [&](const TClaNoXml& no) {
        if (no.nome == "infEvento") {
            LeCampos(no.Elemento(), ret.NFERetInfEvento, kRetInfEvento);
        }
    });
}

} // namespace

bool TNFEReadCanc::LerXml() {
    // It fails only when the model or the document is missing or has no root. Any other content,
    // even one with none of the known groups, still returns true at the end.
    if (!NFEProcCancNFe || !XMLDOC || !XMLDOC->Root()) {
        return false;
    }
    TNFEProcCancNFe& proc = *NFEProcCancNFe;
    ParaCadaFilho(XMLDOC->Root(), [&](const TClaNoXml& no) {
        if (no.nome == "versao") {
            proc.Versao = no.Texto();
        } else if (no.nome == "evento") {
            LeEvento(no.Elemento(), proc.Evento);
        } else if (no.nome == "cancNFe") {
            LeInfCanc(no.Elemento(), proc.CancNFe.Versao, proc.CancNFe.NFEinfCanc, kInfCancPedido, true);
        } else if (no.nome == "retCancNFe") {
            LeInfCanc(no.Elemento(), proc.RetCancNFe.Versao, proc.RetCancNFe.NFEinfCanc, kInfCancRetorno, false);
        } else if (no.nome == "retEvento") {
            // A top-level retEvento and one nested in retEnvEvento both fill the same
            // NFERetEnvEvento.NFERetEvento member.
            LeInfRetEvento(no.Elemento(), proc.NFERetEnvEvento.NFERetEvento);
        } else if (no.nome == "retEnvEvento") {
            TNFERetEnvEvento& env = proc.NFERetEnvEvento;
            ParaCadaFilho(no.Elemento(), [&](const TClaNoXml& campo) {
                if (AtribuiCampo(campo, env, kRetEnvEvento) || campo.nome != "retEvento") {
                    return;
                }
                // Here the retEvento version comes from an attribute, not a child element, and it
                // is left as it was when the attribute is absent.
                if (const pugi::xml_attribute versao = campo.Elemento().attribute("versao")) {
                    env.NFERetEvento.Versao = TClaNoXml(versao).Texto();
                }
                LeInfRetEvento(campo.Elemento(), env.NFERetEvento);
            });
        }
    });
    return true;
}
