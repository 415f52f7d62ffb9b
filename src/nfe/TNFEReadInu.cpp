#include "nfe/TNFEReadInu.h"

#include "nfe/NfeEventos.h"
#include "nfe/TClaNoXml.h"
#include "nfe/TClaXmlDocumento.h"

namespace {

const CampoTexto<TNFEinfInu> kPedido[] = {
    {"Id", &TNFEinfInu::Id},         {"tpAmb", &TNFEinfInu::tpAmb}, {"xServ", &TNFEinfInu::xServ},
    {"cUF", &TNFEinfInu::cUF},       {"ano", &TNFEinfInu::ano},     {"CNPJ", &TNFEinfInu::CNPJ},
    {"mod", &TNFEinfInu::modelo},    {"serie", &TNFEinfInu::serie}, {"nNFIni", &TNFEinfInu::nNFIni},
    {"nNFFin", &TNFEinfInu::nNFFin}, {"xJust", &TNFEinfInu::xJust},
};
const CampoTexto<TNFEinfInu> kRetorno[] = {
    {"tpAmb", &TNFEinfInu::tpAmb},     {"verAplic", &TNFEinfInu::verAplic}, {"cStat", &TNFEinfInu::cStat},
    {"xMotivo", &TNFEinfInu::xMotivo}, {"cUF", &TNFEinfInu::cUF},           {"ano", &TNFEinfInu::ano},
    {"CNPJ", &TNFEinfInu::CNPJ},       {"mod", &TNFEinfInu::modelo},        {"serie", &TNFEinfInu::serie},
    {"nNFIni", &TNFEinfInu::nNFIni},   {"nNFFin", &TNFEinfInu::nNFFin},     {"dhRecbto", &TNFEinfInu::dhRecbto},
    {"nProt", &TNFEinfInu::nProt},
};

} // namespace

bool TNFEReadInu::LerXml() {
    if (!NFEProcInuNFe || !XMLDOC || !XMLDOC->Root()) {
        return false;
    }
    TNFEProcInuNFe& proc = *NFEProcInuNFe;
    ParaCadaFilho(XMLDOC->Root(), [&](const TClaNoXml& no) {
        if (no.nome == "versao") {
            proc.Versao = no.Texto();
        } else if (no.nome == "infInut") {
            LeCampos(no.Elemento(), proc.NFEInuNFe.CancNFe, kPedido);
        } else if (no.nome == "retInutNFe") {
            ParaCadaFilho(no.Elemento(), [&](const TClaNoXml& filho) {
                if (filho.nome == "versao") {
                    proc.NFERetInuNFe.Versao = filho.Texto();
                } else if (filho.nome == "infInut") {
                    LeCampos(filho.Elemento(), proc.NFERetInuNFe.infInut, kRetorno);
                }
            });
        }
    });
    return true;
}
