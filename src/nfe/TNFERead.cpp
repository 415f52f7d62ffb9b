#include "nfe/TNFERead.h"

#include "nfe/CstIcms.h"
#include "nfe/NfeConversoes.h"
#include "nfe/TClaNoXml.h"
#include "nfe/TNFe.h"

#include <array>

namespace {

// ---- ide ----

const CampoTexto<TIde> kIde[] = {
    {"cUF", &TIde::cUF},
    {"cNF", &TIde::cNF},
    {"natOp", &TIde::natOp},
    {"indPag", &TIde::IndPag},
    {"mod", &TIde::Modelo},
    {"serie", &TIde::Serie},
    {"nNF", &TIde::nNF},
    {"dEmi", &TIde::sdEmi},
    {"dhEmi", &TIde::sdhEmi},
    {"dSaiEnt", &TIde::sdSaiEnt},
    {"dhSaiEnt", &TIde::sdhSaiEnt},
    {"tpNF", &TIde::tpNF},
    {"cMunFG", &TIde::cMunFG},
    {"tpImp", &TIde::TpImp},
    {"tpEmis", &TIde::tpEmis},
    {"cDV", &TIde::cDV},
    {"tpAmb", &TIde::tpAmb},
    {"finNFe", &TIde::finNFE},
    {"procEmi", &TIde::procEmi},
    {"verProc", &TIde::verProc},
    {"dhCont", &TIde::sdhCont},
    {"xJust", &TIde::xJust},
    {"idDest", &TIde::idDest},
    {"indFinal", &TIde::indFinal},
    {"indPres", &TIde::indPres},
};
const CampoTexto<TRefNFCollectionItem> kRefNF[] = {
    {"cUF", &TRefNFCollectionItem::cUF},     {"AAMM", &TRefNFCollectionItem::AAMM},
    {"CNPJ", &TRefNFCollectionItem::CNPJ},   {"mod", &TRefNFCollectionItem::Modelo},
    {"serie", &TRefNFCollectionItem::Serie}, {"nNF", &TRefNFCollectionItem::nNF},
};
const CampoTexto<TRefNFPCollectionItem> kRefNFP[] = {
    {"cUF", &TRefNFPCollectionItem::cUF},     {"AAMM", &TRefNFPCollectionItem::AAMM},
    {"CNPJ", &TRefNFPCollectionItem::CNPJ},   {"CPF", &TRefNFPCollectionItem::CPF},
    {"IE", &TRefNFPCollectionItem::IE},       {"mod", &TRefNFPCollectionItem::Modelo},
    {"serie", &TRefNFPCollectionItem::Serie}, {"nNF", &TRefNFPCollectionItem::nNF},
};
const CampoTexto<TRefECFCollectionItem> kRefECF[] = {
    {"mod", &TRefECFCollectionItem::Modelo},
    {"nECF", &TRefECFCollectionItem::nECF},
    {"nCOO", &TRefECFCollectionItem::nCOO},
};

void LeNFref(pugi::xml_node grupo, TNFRef& ref) {
    ParaCadaFilho(grupo, [&](const TClaNoXml& no) {
        if (no.nome == "refNFe") {
            ref.RefNFe.Add().RefNF = no.Texto();
        } else if (no.nome == "refCTe") {
            ref.RefCTe.Add().RefCte = no.Texto();
        } else if (no.nome == "refNF") {
            LeCampos(no.Elemento(), ref.RefNF.Add(), kRefNF);
        } else if (no.nome == "refNFP") {
            LeCampos(no.Elemento(), ref.RefNFP.Add(), kRefNFP);
        } else if (no.nome == "refECF") {
            LeCampos(no.Elemento(), ref.RefECF.Add(), kRefECF);
        }
    });
}

void LeIde(pugi::xml_node grupo, TIde& ide) {
    // Only this group decodes entities again: its texts may arrive escaped twice.
    ParaCadaFilho(grupo, [&](const TClaNoXml& no) {
        if (!AtribuiCampo(no, ide, kIde, &DecodeXmlEntities) && no.nome == "NFref") {
            LeNFref(no.Elemento(), ide.NFref);
        }
    });
}

// ---- emit, avulsa, dest, retirada, entrega ----

const CampoTexto<TEmit> kEmit[] = {
    {"CNPJ", &TEmit::CNPJ},   {"CPF", &TEmit::CPF},   {"xNome", &TEmit::xNome},
    {"xFant", &TEmit::xFant}, {"IE", &TEmit::IE},     {"IEST", &TEmit::IEST},
    {"IM", &TEmit::IM},       {"CNAE", &TEmit::CNAE}, {"CRT", &TEmit::CRT},
};
const CampoTexto<TEnderEmit> kEnderEmit[] = {
    {"xLgr", &TEnderEmit::xLgr},       {"nro", &TEnderEmit::nro},   {"xCpl", &TEnderEmit::xCpl},
    {"xBairro", &TEnderEmit::xBairro}, {"cMun", &TEnderEmit::cMun}, {"xMun", &TEnderEmit::xMun},
    {"UF", &TEnderEmit::UF},           {"CEP", &TEnderEmit::CEP},   {"cPais", &TEnderEmit::cPais},
    {"xPais", &TEnderEmit::xPais},     {"fone", &TEnderEmit::fone},
};
const CampoTexto<TAvulsa> kAvulsa[] = {
    {"CNPJ", &TAvulsa::CNPJ},  {"xOrgao", &TAvulsa::xOrgao}, {"matr", &TAvulsa::Matr},  {"xAgente", &TAvulsa::xAgente},
    {"fone", &TAvulsa::Fone},  {"UF", &TAvulsa::UF},         {"nDAR", &TAvulsa::nDAR},  {"dEmi", &TAvulsa::sdEmi},
    {"vDAR", &TAvulsa::svDAR}, {"repEmi", &TAvulsa::repEmi}, {"dPag", &TAvulsa::sdPag},
};
const CampoTexto<TDest> kDest[] = {
    {"CNPJ", &TDest::CNPJ},
    {"CPF", &TDest::CPF},
    {"xNome", &TDest::xNome},
    {"IE", &TDest::IE},
    {"ISUF", &TDest::ISUF},
    {"email", &TDest::email},
    {"idEstrangeiro", &TDest::idEstrangeiro},
    {"indIEDest", &TDest::indIEDest},
    {"IM", &TDest::IM},
};
const CampoTexto<TEnderDest> kEnderDest[] = {
    {"xLgr", &TEnderDest::xLgr},       {"nro", &TEnderDest::nro},   {"xCpl", &TEnderDest::xCpl},
    {"xBairro", &TEnderDest::xBairro}, {"cMun", &TEnderDest::cMun}, {"xMun", &TEnderDest::xMun},
    {"UF", &TEnderDest::UF},           {"CEP", &TEnderDest::CEP},   {"cPais", &TEnderDest::cPais},
    {"xPais", &TEnderDest::xPais},     {"fone", &TEnderDest::fone},
};

template <class Local>
const CampoTexto<Local> kLocal[] = {
    {"CNPJ", &Local::CNPJ}, {"CPF", &Local::CPF},   {"xLgr", &Local::xLgr},
    {"nro", &Local::nro},   {"xCpl", &Local::xCpl}, {"xBairro", &Local::xBairro},
    {"cMun", &Local::cMun}, {"xMun", &Local::xMun}, {"UF", &Local::UF},
};

void LeEmit(pugi::xml_node grupo, TEmit& emitente) {
    ParaCadaFilho(grupo, [&](const TClaNoXml& no) {
        if (!AtribuiCampo(no, emitente, kEmit) && no.nome == "enderEmit") {
            LeCampos(no.Elemento(), emitente.EnderEmit, kEnderEmit);
        }
    });
}

void LeDest(pugi::xml_node grupo, TDest& dest) {
    ParaCadaFilho(grupo, [&](const TClaNoXml& no) {
        if (!AtribuiCampo(no, dest, kDest) && no.nome == "enderDest") {
            LeCampos(no.Elemento(), dest.EnderDest, kEnderDest);
        }
    });
}

// ---- det/prod ----

const CampoTexto<TProd> kProd[] = {
    {"cProd", &TProd::cProd},       {"cEAN", &TProd::cEAN},     {"xProd", &TProd::xProd},
    {"NCM", &TProd::NCM},           {"EXTIPI", &TProd::EXTIPI}, {"genero", &TProd::genero},
    {"CFOP", &TProd::CFOP},         {"uCom", &TProd::uCom},     {"qCom", &TProd::sqCom},
    {"vUnCom", &TProd::svUnCom},    {"vProd", &TProd::svProd},  {"cEANTrib", &TProd::cEANTrib},
    {"uTrib", &TProd::uTrib},       {"qTrib", &TProd::sqTrib},  {"vUnTrib", &TProd::svUnTrib},
    {"vFrete", &TProd::svFrete},    {"vSeg", &TProd::svSeg},    {"vDesc", &TProd::svDesc},
    {"vOutro", &TProd::svOutro},    {"indTot", &TProd::IndTot}, {"xPed", &TProd::xPed},
    {"nItemPed", &TProd::nItemPed}, {"nFCI", &TProd::nFCI},     {"CEST", &TProd::cest},
};
const CampoTexto<TDICollectionItem> kDI[] = {
    {"nDI", &TDICollectionItem::nDi},
    {"dDI", &TDICollectionItem::sdDi},
    {"xLocDesemb", &TDICollectionItem::xLocDesemb},
    {"UFDesemb", &TDICollectionItem::UFDesemb},
    {"dDesemb", &TDICollectionItem::sdDesemb},
    {"cExportador", &TDICollectionItem::cExportador},
};
const CampoTexto<TAdiCollectionItem> kAdi[] = {
    {"nAdicao", &TAdiCollectionItem::snAdicao},        {"nSeqAdic", &TAdiCollectionItem::snSeqAdi},
    {"cFabricante", &TAdiCollectionItem::cFabricante}, {"nDraw", &TAdiCollectionItem::nDraw},
    {"vDescDI", &TAdiCollectionItem::svDescDI},
};
const CampoTexto<TveicProd> kVeicProd[] = {
    {"tpOp", &TveicProd::tpOP},
    {"chassi", &TveicProd::chassi},
    {"cCor", &TveicProd::cCor},
    {"xCor", &TveicProd::xCor},
    {"pot", &TveicProd::pot},
    {"cilin", &TveicProd::Cilin},
    {"pesoL", &TveicProd::pesoL},
    {"pesoB", &TveicProd::pesoB},
    {"nSerie", &TveicProd::nSerie},
    {"tpComb", &TveicProd::tpComb},
    {"nMotor", &TveicProd::nMotor},
    {"CMT", &TveicProd::CMT},
    {"dist", &TveicProd::dist},
    {"RENAVAM", &TveicProd::RENAVAM},
    {"anoMod", &TveicProd::anoMod},
    {"anoFab", &TveicProd::anoFab},
    {"tpPint", &TveicProd::tpPint},
    {"tpVeic", &TveicProd::tpVeic},
    {"espVeic", &TveicProd::espVeic},
    {"VIN", &TveicProd::VIN},
    {"condVeic", &TveicProd::condVeic},
    {"cMod", &TveicProd::cMod},
    {"cCorDENATRAM", &TveicProd::cCorDEN},
    {"lota", &TveicProd::lota},
    {"tpRest", &TveicProd::tpRest},
};
const CampoTexto<TMedCollectionItem> kMed[] = {
    {"nLote", &TMedCollectionItem::nLote}, {"qLote", &TMedCollectionItem::sqLote}, {"dFab", &TMedCollectionItem::sdFab},
    {"dVal", &TMedCollectionItem::sdVal},  {"vPMC", &TMedCollectionItem::svPMC},
};
const CampoTexto<TArmaCollectionItem> kArma[] = {
    {"tpArma", &TArmaCollectionItem::tpArma},
    {"nSerie", &TArmaCollectionItem::nSerie},
    {"nCano", &TArmaCollectionItem::nCano},
    {"descr", &TArmaCollectionItem::descr},
};
const CampoTexto<Tcomb> kComb[] = {
    {"cProdANP", &Tcomb::cProdANP}, {"pMixGN", &Tcomb::cpMixGN}, {"CODIF", &Tcomb::CODIF},
    {"qTemp", &Tcomb::sqTemp},      {"UFCons", &Tcomb::UFCons},
};
const CampoTexto<TCIDE> kCIDE[] = {
    {"qBCProd", &TCIDE::sqBCProd},
    {"vAliqProd", &TCIDE::svAliqProd},
    {"vCIDE", &TCIDE::svCIDE},
};
const CampoTexto<TEncerrante> kEncerrante[] = {
    {"nBico", &TEncerrante::nBico},     {"nBomba", &TEncerrante::nBomba},   {"nTanque", &TEncerrante::nTanque},
    {"vEncIni", &TEncerrante::vEncIni}, {"vEncFin", &TEncerrante::vEncFin},
};
const CampoTexto<TexportInd> kExportInd[] = {
    {"nRE", &TexportInd::nRE},
    {"chNFe", &TexportInd::chNFe},
    {"qExport", &TexportInd::sqExport},
};
const CampoTexto<TImpostoDevol> kImpostoDevol[] = {
    {"pDevol", &TImpostoDevol::spDevol},
    {"IPI", &TImpostoDevol::sIPI},
    {"vIPIDevol", &TImpostoDevol::svIPIDevol},
};

void LeDI(pugi::xml_node grupo, TDICollectionItem& di) {
    ParaCadaFilho(grupo, [&](const TClaNoXml& no) {
        if (!AtribuiCampo(no, di, kDI) && no.nome == "adi") {
            LeCampos(no.Elemento(), di.adi.Add(), kAdi);
        }
    });
}

void LeComb(pugi::xml_node grupo, Tcomb& comb) {
    ParaCadaFilho(grupo, [&](const TClaNoXml& no) {
        if (AtribuiCampo(no, comb, kComb)) {
            return;
        }
        if (no.nome == "CIDE") {
            LeCampos(no.Elemento(), comb.CIDE, kCIDE);
        } else if (no.nome == "encerrante") {
            LeCampos(no.Elemento(), comb.Encerrante, kEncerrante);
        }
    });
}

void LeDetExport(pugi::xml_node grupo, TdetExportCollectionItem& detExport) {
    ParaCadaFilho(grupo, [&](const TClaNoXml& no) {
        if (no.nome == "nDraw") {
            detExport.nDraw = no.Texto();
        } else if (no.nome == "exportInd") {
            LeCampos(no.Elemento(), detExport.exportInd, kExportInd);
        }
    });
}

void LeProd(pugi::xml_node grupo, TProd& prod) {
    ParaCadaFilho(grupo, [&](const TClaNoXml& no) {
        if (AtribuiCampo(no, prod, kProd)) {
            return;
        }
        if (no.nome == "DI") {
            LeDI(no.Elemento(), prod.DI.Add());
        } else if (no.nome == "veicProd") {
            LeCampos(no.Elemento(), prod.veicProd, kVeicProd);
        } else if (no.nome == "med") {
            LeCampos(no.Elemento(), prod.med.Add(), kMed);
        } else if (no.nome == "arma") {
            LeCampos(no.Elemento(), prod.arma.Add(), kArma);
        } else if (no.nome == "comb") {
            LeComb(no.Elemento(), prod.comb);
        } else if (no.nome == "detExport") {
            LeDetExport(no.Elemento(), prod.detExport.Add());
        } else if (no.nome == "impostoDevol") {
            LeCampos(no.Elemento(), prod.impostoDevol, kImpostoDevol);
        }
    });
}

// ---- det/imposto ----

const CampoTexto<TICMS> kIcms[] = {
    {"orig", &TICMS::orig},
    {"CST", &TICMS::CST},
    {"CSOSN", &TICMS::CSOSN},
    {"modBC", &TICMS::modBC},
    {"pRedBC", &TICMS::spRedBC},
    {"vBC", &TICMS::svBC},
    {"pICMS", &TICMS::spICMS},
    {"qICMS", &TICMS::spICMS},
    {"vICMS", &TICMS::svICMS},
    {"modBCST", &TICMS::modBCST},
    {"pMVAST", &TICMS::spMVAST},
    {"pRedBCST", &TICMS::spRedBCST},
    {"vBCST", &TICMS::svBCST},
    {"pICMSST", &TICMS::spICMSST},
    {"vICMSST", &TICMS::svICMSST},
    {"UFST", &TICMS::UFST},
    {"pBCOp", &TICMS::spBCOp},
    {"vBCSTRet", &TICMS::svBCSTRet},
    {"vICMSSTRet", &TICMS::svICMSSTRet},
    {"motDesICMS", &TICMS::motDesICMS},
    {"pCredSN", &TICMS::spCredSN},
    {"vCredICMSSN", &TICMS::svCredICMSSN},
    {"vBCSTDest", &TICMS::svBCSTDest},
    {"vICMSSTDest", &TICMS::svICMSSTDest},
    {"vICMSDeson", &TICMS::svICMSDeson},
    {"vICMSOp", &TICMS::svICMSOP},
    {"pDif", &TICMS::spDif},
    {"vICMSDif", &TICMS::svICMSDif},
    {"vBCUFDest", &TICMS::svBCUFDest},
    {"pFCPUFDest", &TICMS::spFCPUFDest},
    {"pICMSUFDest", &TICMS::spICMSUFDest},
    {"pICMSInter", &TICMS::spICMSInter},
    {"pICMSInterPart", &TICMS::spICMSInterPart},
    {"vFCPUFDest", &TICMS::svFCPUFDest},
    {"vICMSUFDest", &TICMS::svICMSUFDest},
    {"vICMSUFRemet", &TICMS::svICMSUFRemet},
};

const std::array<std::string_view, 22> kGruposIcms = {
    "ICMS00",    "ICMS10",    "ICMS20",    "ICMS30",    "ICMS40",    "ICMS51",     "ICMS60",    "ICMS70",
    "ICMS90",    "ICMSSN101", "ICMSSN102", "ICMSSN103", "ICMSSN201", "ICMSSN202",  "ICMSSN203", "ICMSSN300",
    "ICMSSN400", "ICMSSN500", "ICMSSN900", "ICMSPart",  "ICMSST",    "ICMSUFDest",
};

void LeCamposIcms(pugi::xml_node grupo, TICMS& icms) {
    ParaCadaFilho(grupo, [&](const TClaNoXml& no) {
        if (AtribuiCampo(no, icms, kIcms)) {
            return;
        }
        // An element this reader does not know normalises the CST: codes outside the
        // standard list become "00".
        if (!icms.CST.trimmed().isEmpty()) {
            icms.CST = CstIcmsToText(CstIcmsRefina(CstIcmsFromText(icms.CST), icms));
        }
    });
}

const CampoTexto<TIPI> kIpi[] = {
    {"clEnq", &TIPI::clEnq}, {"CNPJProd", &TIPI::CNPJProd}, {"cSelo", &TIPI::cSelo},
    {"qSelo", &TIPI::qSelo}, {"cEnq", &TIPI::cEnq},
};
const CampoTexto<TIPI> kIpiTrib[] = {
    {"CST", &TIPI::CST},      {"vBC", &TIPI::svBC},   {"qUnid", &TIPI::sqUnid},
    {"vUnid", &TIPI::svUnid}, {"pIPI", &TIPI::spIPI}, {"vIPI", &TIPI::svIPI},
};
const CampoTexto<TIPI> kIpiNT[] = {{"CST", &TIPI::CST}};
const CampoTexto<TII> kII[] = {
    {"vBC", &TII::svBC}, {"vDespAdu", &TII::svDespAdu}, {"vII", &TII::svII}, {"vIOF", &TII::svIOF}};
const CampoTexto<TPIS> kPis[] = {
    {"CST", &TPIS::CST},    {"vBC", &TPIS::svBC},         {"pPIS", &TPIS::spPIS},
    {"vPIS", &TPIS::svPIS}, {"qBCProd", &TPIS::sqBCProd}, {"vAliqProd", &TPIS::svAliqProd},
};
const CampoTexto<TPISST> kPisSt[] = {
    {"vBC", &TPISST::svBC},         {"pPIS", &TPISST::spPIS},
    {"qBCProd", &TPISST::sqBCProd}, {"vAliqProd", &TPISST::svAliqProd},
    {"vPIS", &TPISST::svPIS},
};
const CampoTexto<TCOFINS> kCofins[] = {
    {"CST", &TCOFINS::CST},          {"vBC", &TCOFINS::svBC},         {"pCOFINS", &TCOFINS::spCOFINS},
    {"vCOFINS", &TCOFINS::svCOFINS}, {"qBCProd", &TCOFINS::sqBCProd}, {"vAliqProd", &TCOFINS::svAliqProd},
};
const CampoTexto<TCOFINSST> kCofinsSt[] = {
    {"vBC", &TCOFINSST::svBC},         {"pCOFINS", &TCOFINSST::spCOFINS},
    {"qBCProd", &TCOFINSST::sqBCProd}, {"vAliqProd", &TCOFINSST::svAliqProd},
    {"vCOFINS", &TCOFINSST::svCOFINS},
};
const CampoTexto<TISSQN> kIssqn[] = {
    {"vBC", &TISSQN::svBC},
    {"vAliq", &TISSQN::svAliq},
    {"vISSQN", &TISSQN::svISSQN},
    {"cMunFG", &TISSQN::cMunFG},
    {"cListServ", &TISSQN::cListServ},
    {"cSitTrib", &TISSQN::cSitTrib},
    {"vDeducao", &TISSQN::svDeducao},
    {"vOutro", &TISSQN::svOutro},
    {"vDescIncond", &TISSQN::svDescIncond},
    {"vDescCond", &TISSQN::svDescCond},
    {"vISSRet", &TISSQN::svISSRet},
    {"indISS", &TISSQN::sIndSS},
    {"cServico", &TISSQN::cServico},
    {"cMun", &TISSQN::cMun},
    {"cPais", &TISSQN::cPais},
    {"nProcesso", &TISSQN::nProcesso},
    {"indIncentivo", &TISSQN::indIncentivo},
};

void LeIpi(pugi::xml_node grupo, TIPI& ipi) {
    ParaCadaFilho(grupo, [&](const TClaNoXml& no) {
        if (AtribuiCampo(no, ipi, kIpi)) {
            return;
        }
        if (no.nome == "IPITrib") {
            LeCampos(no.Elemento(), ipi, kIpiTrib);
        } else if (no.nome == "IPINT") {
            LeCampos(no.Elemento(), ipi, kIpiNT);
        }
    });
}

// PIS and COFINS: the fields sit in one of four alternative subgroups.
template <class T, size_t N>
void LeSubgrupos(pugi::xml_node grupo, T& alvo, const std::array<std::string_view, 4>& subgrupos,
                 const CampoTexto<T> (&tabela)[N]) {
    ParaCadaFilho(grupo, [&](const TClaNoXml& no) {
        for (std::string_view nome : subgrupos) {
            if (no.nome == nome) {
                LeCampos(no.Elemento(), alvo, tabela);
            }
        }
    });
}

void LeImposto(pugi::xml_node grupo, TImposto& imposto) {
    ParaCadaFilho(grupo, [&](const TClaNoXml& no) {
        if (no.nome == "ICMS") {
            ParaCadaFilho(no.Elemento(), [&](const TClaNoXml& icms) {
                for (std::string_view nome : kGruposIcms) {
                    if (icms.nome == nome) {
                        LeCamposIcms(icms.Elemento(), imposto.ICMS);
                        break;
                    }
                }
            });
        } else if (no.nome == "ICMSUFDest") {
            LeCamposIcms(no.Elemento(), imposto.ICMS);
        } else if (no.nome == "IPI") {
            LeIpi(no.Elemento(), imposto.IPI);
        } else if (no.nome == "II") {
            LeCampos(no.Elemento(), imposto.II, kII);
        } else if (no.nome == "PIS") {
            LeSubgrupos(no.Elemento(), imposto.PIS, {"PISAliq", "PISQtde", "PISNT", "PISOutr"}, kPis);
        } else if (no.nome == "PISST") {
            LeCampos(no.Elemento(), imposto.PISST, kPisSt);
        } else if (no.nome == "COFINS") {
            LeSubgrupos(no.Elemento(), imposto.COFINS, {"COFINSAliq", "COFINSQtde", "COFINSNT", "COFINSOutr"}, kCofins);
        } else if (no.nome == "COFINSST") {
            LeCampos(no.Elemento(), imposto.COFINSST, kCofinsSt);
        } else if (no.nome == "ISSQN") {
            LeCampos(no.Elemento(), imposto.ISSQN, kIssqn);
        }
    });
}

void LeDet(pugi::xml_node grupo, TDetCollectionItem& det) {
    ParaCadaFilho(grupo, [&](const TClaNoXml& no) {
        if (no.nome == "nItem") {
            det.nItem = no.Texto();
            det.Prod.nItem = det.nItem;
        } else if (no.nome == "prod") {
            LeProd(no.Elemento(), det.Prod);
        } else if (no.nome == "imposto") {
            LeImposto(no.Elemento(), det.Imposto);
        } else if (no.nome == "infAdProd") {
            det.infAdProd = no.Texto();
        } else if (no.nome == "impostoDevol") {
            LeCampos(no.Elemento(), det.Prod.impostoDevol, kImpostoDevol);
        }
    });
}

// ---- total ----

const CampoTexto<TICMSTot> kIcmsTot[] = {
    {"vBC", &TICMSTot::svBC},
    {"vICMS", &TICMSTot::svICMS},
    {"vBCST", &TICMSTot::svBCST},
    {"vST", &TICMSTot::svST},
    {"vProd", &TICMSTot::svProd},
    {"vFrete", &TICMSTot::svFrete},
    {"vSeg", &TICMSTot::svSeg},
    {"vDesc", &TICMSTot::svDesc},
    {"vII", &TICMSTot::svII},
    {"vIPI", &TICMSTot::svIPI},
    {"vPIS", &TICMSTot::svPIS},
    {"vCOFINS", &TICMSTot::svCOFINS},
    {"vOutro", &TICMSTot::svOutro},
    {"vNF", &TICMSTot::svNF},
    {"vFCPUFDest", &TICMSTot::svFCPUFDest},
    {"vICMSUFDest", &TICMSTot::svICMSUFDest},
    {"vICMSUFRemet", &TICMSTot::svICMSUFRemet},
    {"vICMSDeson", &TICMSTot::svICMSDeson},
};
const CampoTexto<TISSQNtot> kIssqnTot[] = {
    {"vServ", &TISSQNtot::svServ},         {"vBC", &TISSQNtot::svBC},         {"vISS", &TISSQNtot::svISS},
    {"vPIS", &TISSQNtot::svPIS},           {"vCOFINS", &TISSQNtot::svCOFINS}, {"dCompet", &TISSQNtot::sdCompet},
    {"vDeducao", &TISSQNtot::svDeducao},   {"vOutro", &TISSQNtot::svOutro},   {"vDescIncond", &TISSQNtot::svDescIncond},
    {"vDescCond", &TISSQNtot::svDescCond}, {"vISSRet", &TISSQNtot::svISSRet}, {"cRegTrib", &TISSQNtot::cRegTrib},
};
const CampoTexto<TretTrib> kRetTrib[] = {
    {"vRetPIS", &TretTrib::svRetPIS},   {"vRetCOFINS", &TretTrib::svRetCOFINS}, {"vRetCSLL", &TretTrib::svRetCSLL},
    {"vBCIRRF", &TretTrib::svBCIRRF},   {"vIRRF", &TretTrib::svIRRF},           {"vBCRetPrev", &TretTrib::svBCRetPrev},
    {"vRetPrev", &TretTrib::svRetPrev},
};

void LeTotal(pugi::xml_node grupo, TTotal& total) {
    ParaCadaFilho(grupo, [&](const TClaNoXml& no) {
        if (no.nome == "ICMSTot") {
            LeCampos(no.Elemento(), total.ICMSTot, kIcmsTot);
        } else if (no.nome == "ISSQNtot") {
            LeCampos(no.Elemento(), total.ISSQNtot, kIssqnTot);
        } else if (no.nome == "retTrib") {
            LeCampos(no.Elemento(), total.retTrib, kRetTrib);
        }
    });
}

// ---- transp ----

const CampoTexto<TTransporta> kTransporta[] = {
    {"CNPJ", &TTransporta::CNPJ}, {"CPF", &TTransporta::CPF},       {"xNome", &TTransporta::xNome},
    {"IE", &TTransporta::IE},     {"xEnder", &TTransporta::xEnder}, {"xMun", &TTransporta::xMun},
    {"UF", &TTransporta::UF},
};
const CampoTexto<TretTransp> kRetTransp[] = {
    {"vServ", &TretTransp::svServ},       {"vBCRet", &TretTransp::svBCRet}, {"pICMSRet", &TretTransp::spICMSRet},
    {"vICMSRet", &TretTransp::svICMSRet}, {"CFOP", &TretTransp::CFOP},      {"cMunFG", &TretTransp::cMunFG},
};
const CampoTexto<TveicTransp> kVeicTransp[] = {
    {"placa", &TveicTransp::placa}, {"UF", &TveicTransp::UF}, {"RNTC", &TveicTransp::RNTC}};
const CampoTexto<TReboqueCollectionItem> kReboque[] = {{"placa", &TReboqueCollectionItem::placa},
                                                       {"UF", &TReboqueCollectionItem::UF},
                                                       {"RNTC", &TReboqueCollectionItem::RNTC}};
const CampoTexto<TVolCollectionItem> kVol[] = {
    {"qVol", &TVolCollectionItem::qsVol},   {"esp", &TVolCollectionItem::esp},
    {"marca", &TVolCollectionItem::marca},  {"nVol", &TVolCollectionItem::nVol},
    {"pesoL", &TVolCollectionItem::spesoL}, {"pesoB", &TVolCollectionItem::spesoB},
};

void LeVol(pugi::xml_node grupo, TVolCollectionItem& vol) {
    ParaCadaFilho(grupo, [&](const TClaNoXml& no) {
        if (!AtribuiCampo(no, vol, kVol) && no.nome == "lacres") {
            ParaCadaFilho(no.Elemento(), [&](const TClaNoXml& lacre) {
                if (lacre.nome == "nLacre") {
                    vol.Lacres.Add().nLacre = lacre.Texto();
                }
            });
        }
    });
}

void LeTransp(pugi::xml_node grupo, TTransp& transp) {
    ParaCadaFilho(grupo, [&](const TClaNoXml& no) {
        if (no.nome == "modFrete") {
            transp.modFrete = no.Texto();
        } else if (no.nome == "transporta") {
            LeCampos(no.Elemento(), transp.Transporta, kTransporta);
        } else if (no.nome == "retTransp") {
            LeCampos(no.Elemento(), transp.retTransp, kRetTransp);
        } else if (no.nome == "veicTransp") {
            LeCampos(no.Elemento(), transp.veicTransp, kVeicTransp);
        } else if (no.nome == "reboque") {
            LeCampos(no.Elemento(), transp.Reboque.Add(), kReboque);
        } else if (no.nome == "vol") {
            LeVol(no.Elemento(), transp.Vol.Add());
        } else if (no.nome == "vagao") {
            transp.Transporta.Vagao = no.Texto();
        } else if (no.nome == "balsa") {
            transp.Transporta.Balsa = no.Texto();
        }
    });
}

// ---- cobr, infAdic, exporta, compra, cana, autXML, pag ----

const CampoTexto<TFat> kFat[] = {
    {"nFat", &TFat::nFat}, {"vOrig", &TFat::svOrig}, {"vDesc", &TFat::svDesc}, {"vLiq", &TFat::svLiq}};
const CampoTexto<TDupCollectionItem> kDup[] = {
    {"nDup", &TDupCollectionItem::nDup}, {"dVenc", &TDupCollectionItem::sdVenc}, {"vDup", &TDupCollectionItem::svDup}};

void LeCobr(pugi::xml_node grupo, TCobr& cobr) {
    ParaCadaFilho(grupo, [&](const TClaNoXml& no) {
        if (no.nome == "fat") {
            LeCampos(no.Elemento(), cobr.Fat, kFat);
        } else if (no.nome == "dup") {
            LeCampos(no.Elemento(), cobr.Dup.Add(), kDup);
        }
    });
}

const CampoTexto<TobsContCollectionItem> kObsCont[] = {{"xCampo", &TobsContCollectionItem::xCampo},
                                                       {"xTexto", &TobsContCollectionItem::xTexto}};
const CampoTexto<TobsFiscoCollectionItem> kObsFisco[] = {{"xCampo", &TobsFiscoCollectionItem::xCampo},
                                                         {"xTexto", &TobsFiscoCollectionItem::xTexto}};
const CampoTexto<TprocRefCollectionItem> kProcRef[] = {{"nProc", &TprocRefCollectionItem::nProc},
                                                       {"indProc", &TprocRefCollectionItem::indProc}};

void LeInfAdic(pugi::xml_node grupo, TInfAdic& inf) {
    ParaCadaFilho(grupo, [&](const TClaNoXml& no) {
        if (no.nome == "infAdFisco") {
            inf.infAdFisco = no.Texto();
        } else if (no.nome == "infCpl") {
            inf.infCpl = no.Texto();
        } else if (no.nome == "obsCont") {
            LeCampos(no.Elemento(), inf.obsCont.Add(), kObsCont);
        } else if (no.nome == "obsFisco") {
            LeCampos(no.Elemento(), inf.obsFisco.Add(), kObsFisco);
        } else if (no.nome == "procRef") {
            LeCampos(no.Elemento(), inf.procRef.Add(), kProcRef);
        }
    });
}

const CampoTexto<TExporta> kExporta[] = {
    {"UFembarq", &TExporta::UFembarq},         {"xLocEmbarq", &TExporta::xLocEmbarq},
    {"UFSaidaPais", &TExporta::UFSaidaPais},   {"xLocExporta", &TExporta::xLocExporta},
    {"xLocDespacho", &TExporta::xLocDespacho},
};
const CampoTexto<TCompra> kCompra[] = {
    {"xNEmp", &TCompra::xNEmp}, {"xPed", &TCompra::xPed}, {"xCont", &TCompra::xCont}};
const CampoTexto<TCana> kCana[] = {
    {"safra", &TCana::safra},      {"ref", &TCana::ref},          {"qTotMes", &TCana::sqTotMes},
    {"qTotAnt", &TCana::sqTotAnt}, {"qTotGer", &TCana::sqTotGer},
};
const CampoTexto<TForDiaCollectionItem> kForDia[] = {{"dia", &TForDiaCollectionItem::dia},
                                                     {"qtde", &TForDiaCollectionItem::sqtde}};
const CampoTexto<TDeducCollectionItem> kDeduc[] = {
    {"xDed", &TDeducCollectionItem::xDed},        {"vDed", &TDeducCollectionItem::svDed},
    {"vFor", &TDeducCollectionItem::svFor},       {"vTotDed", &TDeducCollectionItem::svTotDed},
    {"vLiqFor", &TDeducCollectionItem::svLiqFor},
};

void LeCana(pugi::xml_node grupo, TCana& cana) {
    ParaCadaFilho(grupo, [&](const TClaNoXml& no) {
        if (AtribuiCampo(no, cana, kCana)) {
            return;
        }
        if (no.nome == "forDia") {
            LeCampos(no.Elemento(), cana.fordia.Add(), kForDia);
        } else if (no.nome == "deduc") {
            LeCampos(no.Elemento(), cana.deduc.Add(), kDeduc);
        }
    });
}

const CampoTexto<TAutXml> kAutXml[] = {{"CNPJ", &TAutXml::CNPJ}, {"CPF", &TAutXml::CPF}};
const CampoTexto<TCard> kCard[] = {
    {"tpIntegra", &TCard::tpIntegra}, {"CNPJ", &TCard::CNPJ}, {"tBand", &TCard::tBand}, {"cAut", &TCard::cAut}};

void LePag(pugi::xml_node grupo, TPagCollectionItem& pag) {
    ParaCadaFilho(grupo, [&](const TClaNoXml& no) {
        if (no.nome == "tPag") {
            pag.tPag = no.Texto();
        } else if (no.nome == "vPag") {
            pag.svPag = no.Texto();
        } else if (no.nome == "card") {
            LeCampos(no.Elemento(), pag.Card, kCard);
        }
    });
}

// ---- signature and protocol ----

void LeAssinatura(pugi::xml_node nfe, TSignature& assinatura) {
    const pugi::xml_node signature = nfe.child("Signature");
    if (!signature) {
        return;
    }
    const pugi::xml_node reference = signature.child("SignedInfo").child("Reference");
    // URI is an attribute of Reference in a real signature; an element of that name is taken too.
    if (const pugi::xml_attribute uri = reference.attribute("URI")) {
        assinatura.URI = TClaNoXml(uri).Texto();
    } else if (const pugi::xml_node uriNo = reference.child("URI")) {
        assinatura.URI = TClaNoXml(uriNo).Texto();
    }
    if (const pugi::xml_node no = reference.child("DigestValue")) {
        assinatura.DigestValue = TClaNoXml(no).Texto();
    }
    if (const pugi::xml_node no = signature.child("SignatureValue")) {
        assinatura.SignatureValue = TClaNoXml(no).Texto();
    }
    if (const pugi::xml_node no = signature.child("KeyInfo").child("X509Data").child("X509Certificate")) {
        assinatura.X509Certificate = TClaNoXml(no).Texto();
    }
}

const CampoTexto<TProcNFe> kInfProt[] = {
    {"tpAmb", &TProcNFe::tpAmb},
    {"verAplic", &TProcNFe::verAplic},
    {"chNFe", &TProcNFe::chNFe},
    {"nProt", &TProcNFe::nProt},
    {"cStat", &TProcNFe::cStat},
    {"xMotivo", &TProcNFe::xMotivo},
    {"digVal", &TProcNFe::digVal},
    {"dhRecbto", &TProcNFe::sdhRecbto},
    // The standard places cMsg after xMotivo, so a message from the tax office replaces the reason.
    {"cMsg", &TProcNFe::xMotivo},
};

} // namespace

pugi::xml_node TNFERead::AbreInfNFe() {
    const TClaXmlDocumento::Resultado r = doc_.LoadFromString(XML);
    // A document that does not parse reads as no note; the import records it as an invalid XML.
    if (r != TClaXmlDocumento::Resultado::Ok && r != TClaXmlDocumento::Resultado::Vazio)
        return {};
    return doc_.Root().child("NFe").child("infNFe");
}

bool TNFERead::LerXml(bool bTodaNF) {
    if (!NFE) {
        return false;
    }
    const pugi::xml_node infNFe = AbreInfNFe();
    if (!infNFe) {
        return false;
    }
    TNFe& nfe = *NFE;
    ParaCadaFilho(infNFe, [&](const TClaNoXml& no) {
        const std::string_view n = no.nome;
        const pugi::xml_node e = no.Elemento();
        if (n == "versao") {
            nfe.InfNFe.Versao = no.Texto();
        } else if (n == "Id") {
            nfe.InfNFe.ID = no.Texto();
        } else if (!e) {
            return; // other attributes
        } else if (n == "ide") {
            LeIde(e, nfe.Ide);
        } else if (n == "emit") {
            LeEmit(e, nfe.Emit);
        } else if (n == "avulsa") {
            LeCampos(e, nfe.Avulsa, kAvulsa);
        } else if (n == "dest") {
            LeDest(e, nfe.Dest);
        } else if (n == "retirada") {
            LeCampos(e, nfe.Retirada, kLocal<TRetirada>);
        } else if (n == "entrega") {
            LeCampos(e, nfe.Entrega, kLocal<TEntrega>);
        } else if (n == "det") {
            LeDet(e, nfe.Det.Add());
        } else if (n == "total") {
            LeTotal(e, nfe.Total);
        } else if (n == "transp") {
            LeTransp(e, nfe.Transp);
        } else if (n == "cobr") {
            LeCobr(e, nfe.Cobr);
        } else if (n == "infAdic") {
            LeInfAdic(e, nfe.InfAdic);
        } else if (n == "exporta") {
            LeCampos(e, nfe.Exporta, kExporta);
        } else if (n == "compra") {
            LeCampos(e, nfe.Compra, kCompra);
        } else if (n == "cana") {
            LeCana(e, nfe.Cana);
        } else if (n == "autXML") {
            LeCampos(e, nfe.AutXml, kAutXml);
        } else if (n == "pag") {
            LePag(e, nfe.Pagamento.Add());
        }
    });
    if (bTodaNF) {
        LeAssinatura(infNFe.parent(), nfe.Signature);
        if (const pugi::xml_node infProt = doc_.Root().child("protNFe").child("infProt")) {
            LeCampos(infProt, nfe.ProcNFe, kInfProt);
        }
    }
    return true;
}

bool TNFERead::LerXmlItems() {
    if (!NFE) {
        return false;
    }
    NFE->Clear();
    const pugi::xml_node infNFe = AbreInfNFe();
    if (!infNFe) {
        return false;
    }
    for (pugi::xml_node det = infNFe.child("det"); det; det = det.next_sibling("det")) {
        LeDet(det, NFE->Det.Add());
    }
    return true;
}
