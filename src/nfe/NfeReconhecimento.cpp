#include "nfe/NfeReconhecimento.h"

#include "nfe/NfeEventos.h"
#include "nfe/TClaXmlDocumento.h"
#include "nfe/TNFEReadCanc.h"
#include "nfe/TNFEReadEventos.h"
#include "nfe/TNFEReadInu.h"

namespace {

const QString kFormatoData = QStringLiteral("dd/MM/yyyy");

bool SoDigitos(QStringView texto) {
    for (QChar c : texto) {
        if (!c.isDigit() || c.unicode() > u'9') {
            return false;
        }
    }
    return !texto.isEmpty();
}

// Status of a legacy return that homologated the cancellation (within and after the deadline).
bool CancelamentoHomologado(const QString& cStat) {
    return cStat == QLatin1String("101") || cStat == QLatin1String("151");
}

// The result rule shared by both cancellation forms.
bool Completo(const TNF& cancel) {
    return !cancel.Chave.isEmpty() && !cancel.Status.isEmpty() && !cancel.DtRece.isEmpty();
}

QString DataTexto(const QString& texto) {
    const QDate data = TrataData(texto);
    return data.isValid() ? data.toString(kFormatoData) : QString();
}

} // namespace

QDate TrataData(const QString& texto) {
    if (texto.size() < 10) {
        return {};
    }
    const QStringView v(texto);
    if (!SoDigitos(v.mid(0, 4)) || !SoDigitos(v.mid(5, 2)) || !SoDigitos(v.mid(8, 2))) {
        return {};
    }
    const QDate data(v.mid(0, 4).toInt(), v.mid(5, 2).toInt(), v.mid(8, 2).toInt());
    return data.isValid() ? data : QDate();
}

bool LerCancelamento(const QString& arquivo, TNF& cancel) {
    TClaXmlDocumento doc;
    return doc.LoadFromFile(arquivo) == TClaXmlDocumento::Resultado::Ok && LerCancelamento(doc, cancel);
}

bool LerCancelamento(TClaXmlDocumento& doc, TNF& cancel) {
    TNFEProcCancNFe proc;
    TNFEReadCanc leitor;
    leitor.NFEProcCancNFe = &proc;
    leitor.XMLDOC = &doc;
    if (!leitor.LerXml()) {
        return false;
    }
    const TNFEinfCanc& legado = proc.RetCancNFe.NFEinfCanc;
    if (legado.chNFe.trimmed().isEmpty()) {
        const TNFERetInfEvento& ret = proc.NFERetEnvEvento.NFERetEvento.NFERetInfEvento;
        cancel.Chave = ret.chNFe;
        cancel.Status = ret.cStat;
        cancel.DtRece = DataTexto(ret.dhRegEvento);
        return Completo(cancel) && ret.tpEvento == kTpEventoCancelamento;
    }
    // Legacy form: it carries no event type, so the return's status decides. Only a homologated
    // cancellation counts; a rejected one must not cancel the note.
    cancel.Chave = legado.chNFe;
    cancel.Status = legado.cStat;
    cancel.DtRece = DataTexto(legado.sdhRecbto);
    return Completo(cancel) && CancelamentoHomologado(legado.cStat);
}

bool LerEventoCancelamento(const QString& arquivo, TNF& cancel) {
    TClaXmlDocumento doc;
    return doc.LoadFromFile(arquivo) == TClaXmlDocumento::Resultado::Ok && LerEventoCancelamento(doc, cancel);
}

bool LerEventoCancelamento(TClaXmlDocumento& doc, TNF& cancel) {
    TNFEProcEvento proc;
    TNFEReadEventos leitor;
    leitor.NFEProcEvento = &proc;
    leitor.XMLDOC = &doc;
    if (!leitor.LerXml()) {
        return false;
    }
    const TNFEInfEvento& inf = proc.Evento.Evento.NFEInfEvento;
    cancel.Chave = inf.chNFe;
    cancel.Status = inf.cStat;
    cancel.DtRece = DataTexto(inf.dhEvento);
    return Completo(cancel) && inf.tpEvento == kTpEventoCancelamento;
}

bool LerInutilizacao(const QString& arquivo, TInutiliza& faixa) {
    TClaXmlDocumento doc;
    return doc.LoadFromFile(arquivo) == TClaXmlDocumento::Resultado::Ok && LerInutilizacao(doc, faixa);
}

bool LerInutilizacao(TClaXmlDocumento& doc, TInutiliza& faixa) {
    TNFEProcInuNFe proc;
    TNFEReadInu leitor;
    leitor.NFEProcInuNFe = &proc;
    leitor.XMLDOC = &doc;
    const TNFEinfInu& inf = proc.NFERetInuNFe.infInut;
    if (!leitor.LerXml() || inf.nNFIni.trimmed().isEmpty() || inf.nNFFin.trimmed().isEmpty()) {
        return false;
    }
    const QDate recebimento = TrataData(inf.dhRecbto);
    if (!recebimento.isValid()) {
        return false;
    }
    faixa.Status = inf.cStat;
    faixa.Uf = inf.cUF;
    faixa.Ano = inf.ano;
    faixa.CNPJ = inf.CNPJ;
    faixa.Modelo = inf.modelo;
    faixa.Serie = inf.serie;
    faixa.NroInicial = inf.nNFIni;
    faixa.NroFinal = inf.nNFFin;
    faixa.DtRecebimento = recebimento;
    faixa.Protocolo = inf.nProt;
    return true;
}
