/*
 * Checks the recognisers LerCancelamento, LerEventoCancelamento and LerInutilizacao, and the
 * readers TNFEReadCanc, TNFEReadEventos and TNFEReadInu, against small fixture files. Variants are
 * made by text replacement on a fixture and written to a temporary folder, because the recognisers
 * take a file path. Each reader needs its model pointer and XMLDOC set before LerXml; several
 * tests reuse one reader and one document, reloading the document and repointing the model between
 * cases.
 */
#include "nfe/NfeEventos.h"
#include "TestSupport.h"
#include "nfe/NfeReconhecimento.h"
#include "nfe/TClaXmlDocumento.h"
#include "nfe/TNFEReadCanc.h"
#include "nfe/TNFEReadEventos.h"
#include "nfe/TNFEReadInu.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString Fixture(const QString& nome) {
    return FixturePath(QStringLiteral("nfe/") + nome);
}

// A failed open records a test failure but still returns the empty text, so the caller goes on.
QString TextoFixture(const QString& nome) {
    QFile f(Fixture(nome));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
    return QString::fromUtf8(f.readAll());
}

// Variants of the fixtures are written to a temporary folder, since the recognisers read files.
class Variantes {
public:
    // The file is written as UTF-8 and lasts only while this object does, since QTemporaryDir
    // removes its folder when destroyed.
    QString Grava(const QString& nome, const QString& texto) {
        const QString caminho = dir_.filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto.toUtf8());
        return caminho;
    }
    // Fails when the text to replace is absent, so a changed fixture does not quietly yield an
    // unchanged copy; every occurrence is replaced and the copy keeps the fixture's file name.
    QString Troca(const QString& fixture, const QString& de, const QString& para) {
        QString texto = TextoFixture(fixture);
        EXPECT_TRUE(texto.contains(de)) << de.toStdString();
        texto.replace(de, para);
        return Grava(fixture, texto);
    }

private:
    QTemporaryDir dir_;
};

// Access key carried by the event fixture and the batch text built below.
const QString kChave = QStringLiteral("35200112345678000195550010000012341000012340");

} // namespace

// Both recognisers accept the same event file and differ only in DtRece: LerCancelamento gives the
// registration date, LerEventoCancelamento the event date, both as dd/MM/yyyy.
TEST(NfeEventos, CancellationEventIsRecognisedByBothOperations) {
    TNF cancel;
    ASSERT_TRUE(LerCancelamento(Fixture(QStringLiteral("evento_cancelamento.xml")), cancel));
    EXPECT_EQ(cancel.Chave, kChave);
    EXPECT_EQ(cancel.Status, QStringLiteral("135"));
    EXPECT_EQ(cancel.DtRece, QStringLiteral("02/05/2019")); // registration date

    TNF evento;
    ASSERT_TRUE(LerEventoCancelamento(Fixture(QStringLiteral("evento_cancelamento.xml")), evento));
    EXPECT_EQ(evento.Chave, kChave);
    EXPECT_EQ(evento.Status, QStringLiteral("135"));
    EXPECT_EQ(evento.DtRece, QStringLiteral("01/05/2019")); // the event's own date
}

TEST(NfeEventos, OtherEventsAndIncompleteFilesAreNotCancellations) {
    Variantes v;
    const QString cce =
        v.Troca(QStringLiteral("evento_cancelamento.xml"), QStringLiteral("110111"), QStringLiteral("110110"));
    TNF cancel;
    EXPECT_FALSE(LerCancelamento(cce, cancel));
    EXPECT_FALSE(LerEventoCancelamento(cce, cancel));

    QString semRetorno = TextoFixture(QStringLiteral("evento_cancelamento.xml"));
    // Cutting the text before retEvento and closing the root leaves an event with no registration,
    // which both refuse.
    semRetorno.truncate(semRetorno.indexOf(QStringLiteral("<retEvento")));
    semRetorno += QStringLiteral("</procEventoNFe>");
    const QString arquivo = v.Grava(QStringLiteral("sem_retorno.xml"), semRetorno);
    EXPECT_FALSE(LerCancelamento(arquivo, cancel));
    EXPECT_FALSE(LerEventoCancelamento(arquivo, cancel));
    // After these failed calls the model's Status is still empty.
    EXPECT_TRUE(cancel.Status.isEmpty());

    const QString dataRuim = v.Troca(QStringLiteral("evento_cancelamento.xml"),
                                     QStringLiteral("2019-05-02T10:00:00-03:00"), QStringLiteral("2019-02-30T10:00"));
    EXPECT_FALSE(LerCancelamento(dataRuim, cancel));
    EXPECT_TRUE(LerEventoCancelamento(dataRuim, cancel)); // uses dhEvento, which is fine

    // Text that is not XML, an empty file and a path that does not exist are refused by all three
    // recognisers.
    for (const QString& ruim :
         {v.Grava(QStringLiteral("lixo.xml"), QStringLiteral("não é xml")),
          v.Grava(QStringLiteral("vazio.xml"), QString()), QStringLiteral("/caminho/que/nao/existe.xml")}) {
        EXPECT_FALSE(LerCancelamento(ruim, cancel));
        EXPECT_FALSE(LerEventoCancelamento(ruim, cancel));
        TInutiliza faixa;
        EXPECT_FALSE(LerInutilizacao(ruim, faixa));
    }
}

// The legacy format is accepted with status 101 or 151 and refused with 218; the event recogniser
// refuses it in any case.
TEST(NfeEventos, LegacyCancellationIsAcceptedOnlyWhenHomologated) {
    TNF cancel;
    ASSERT_TRUE(LerCancelamento(Fixture(QStringLiteral("cancelamento_legado.xml")), cancel));
    EXPECT_EQ(cancel.Chave, QStringLiteral("35100812345678000195550010000000101000000109"));
    EXPECT_EQ(cancel.Status, QStringLiteral("101"));
    EXPECT_EQ(cancel.DtRece, QStringLiteral("20/08/2010"));

    Variantes v;
    const QString foraDoPrazo = v.Troca(QStringLiteral("cancelamento_legado.xml"), QStringLiteral("<cStat>101</cStat>"),
                                        QStringLiteral("<cStat>151</cStat>"));
    EXPECT_TRUE(LerCancelamento(foraDoPrazo, cancel));
    const QString rejeitado = v.Troca(QStringLiteral("cancelamento_legado.xml"), QStringLiteral("<cStat>101</cStat>"),
                                      QStringLiteral("<cStat>218</cStat>"));
    EXPECT_FALSE(LerCancelamento(rejeitado, cancel));
    EXPECT_FALSE(LerEventoCancelamento(Fixture(QStringLiteral("cancelamento_legado.xml")), cancel));
}

// One TNFEReadCanc fills three shapes: the legacy cancellation, the event with its registration,
// and a batch return wrapped in another element.
TEST(NfeEventos, CancellationReaderFillsEveryForm) {
    TClaXmlDocumento doc;
    ASSERT_EQ(doc.LoadFromFile(Fixture(QStringLiteral("cancelamento_legado.xml"))), TClaXmlDocumento::Resultado::Ok);
    TNFEProcCancNFe proc;
    TNFEReadCanc leitor;
    leitor.NFEProcCancNFe = &proc;
    leitor.XMLDOC = &doc;
    ASSERT_TRUE(leitor.LerXml());
    EXPECT_EQ(proc.Versao, QStringLiteral("2.00"));
    EXPECT_EQ(proc.CancNFe.Versao, QStringLiteral("2.00"));
    EXPECT_EQ(proc.CancNFe.NFEinfCanc.Id, QStringLiteral("ID35100812345678000195550010000000101000000109"));
    EXPECT_EQ(proc.CancNFe.NFEinfCanc.xServ, QStringLiteral("CANCELAR"));
    EXPECT_EQ(proc.CancNFe.NFEinfCanc.xJust, QStringLiteral("Cancelamento por erro de emissao"));
    EXPECT_EQ(proc.RetCancNFe.NFEinfCanc.cUF, QStringLiteral("35"));
    EXPECT_EQ(proc.RetCancNFe.NFEinfCanc.sdhRecbto, QStringLiteral("2010-08-20T14:05:06"));
    EXPECT_EQ(proc.RetCancNFe.NFEinfCanc.nProt, QStringLiteral("135100000000020"));
    // The reader fills the request's version but leaves the return's empty.
    EXPECT_TRUE(proc.RetCancNFe.Versao.isEmpty()); // the return's version is not read

    ASSERT_EQ(doc.LoadFromFile(Fixture(QStringLiteral("evento_cancelamento.xml"))), TClaXmlDocumento::Resultado::Ok);
    TNFEProcCancNFe evento;
    leitor.NFEProcCancNFe = &evento;
    ASSERT_TRUE(leitor.LerXml());
    const TNFEInfEvento& inf = evento.Evento.Evento.NFEInfEvento;
    EXPECT_EQ(evento.Evento.Versao, QStringLiteral("1.00"));
    EXPECT_EQ(inf.tpEvento, QStringLiteral("110111"));
    EXPECT_EQ(inf.detEvento.descEvento, QStringLiteral("Cancelamento"));
    EXPECT_EQ(inf.nProt, QStringLiteral("135200000000001"));
    EXPECT_EQ(inf.xMotivo, QStringLiteral("Erro na digitacao dos valores da nota")); // xJust
    const TNFERetInfEvento& ret = evento.NFERetEnvEvento.NFERetEvento.NFERetInfEvento;
    EXPECT_EQ(ret.xEvento, QStringLiteral("Cancelamento registrado"));
    EXPECT_EQ(ret.nProt, QStringLiteral("135190000000999"));
    EXPECT_TRUE(ret.Id.isEmpty());

    // A batch return one level down.
    const QString lote =
        QStringLiteral(
            "<resposta><retEnvEvento versao=\"1.00\"><idLote>42</idLote><tpAmb>1</tpAmb><cStat>128</cStat>"
            "<xMotivo>Lote de evento processado</xMotivo><retEvento versao=\"1.00\"><infEvento><cStat>135</cStat>"
            "<chNFe>%1</chNFe><tpEvento>110111</tpEvento><dhRegEvento>2021-12-31T23:00:00-03:00</dhRegEvento>"
            "</infEvento></retEvento></retEnvEvento></resposta>")
            .arg(kChave);
    Variantes v;
    // Written to a file because LoadFromFile and LerCancelamento both take a path; the batch's own
    // cStat 128 is stored on the envelope, while LerCancelamento reports the inner 135 and the
    // date from dhRegEvento.
    const QString arquivo = v.Grava(QStringLiteral("lote.xml"), lote);
    ASSERT_EQ(doc.LoadFromFile(arquivo), TClaXmlDocumento::Resultado::Ok);
    TNFEProcCancNFe envio;
    leitor.NFEProcCancNFe = &envio;
    ASSERT_TRUE(leitor.LerXml());
    EXPECT_EQ(envio.NFERetEnvEvento.Versao, QStringLiteral("1.00"));
    EXPECT_EQ(envio.NFERetEnvEvento.idLote, QStringLiteral("42"));
    EXPECT_EQ(envio.NFERetEnvEvento.cStat, QStringLiteral("128"));
    EXPECT_EQ(envio.NFERetEnvEvento.NFERetEvento.Versao, QStringLiteral("1.00"));
    TNF cancel;
    ASSERT_TRUE(LerCancelamento(arquivo, cancel));
    EXPECT_EQ(cancel.DtRece, QStringLiteral("31/12/2021"));
    EXPECT_EQ(cancel.Status, QStringLiteral("135"));
}

// TNFEReadEventos merges the registration into the event's infEvento: CNPJ and dhEvento stay from
// the event, while Id, nProt, cStat, verAplic, dhRegEvento and xMotivo come from the registration.
TEST(NfeEventos, EventReaderJoinsTheRegistrationIntoTheEvent) {
    TClaXmlDocumento doc;
    ASSERT_EQ(doc.LoadFromFile(Fixture(QStringLiteral("evento_cancelamento.xml"))), TClaXmlDocumento::Resultado::Ok);
    TNFEProcEvento proc;
    TNFEReadEventos leitor;
    leitor.NFEProcEvento = &proc;
    leitor.XMLDOC = &doc;
    ASSERT_TRUE(leitor.LerXml());
    const TNFEInfEvento& inf = proc.Evento.Evento.NFEInfEvento;
    EXPECT_EQ(proc.Versao, QStringLiteral("1.00"));
    EXPECT_EQ(proc.Evento.Versao, QStringLiteral("1.00"));
    EXPECT_EQ(proc.NFERetEnvEvento.Versao, QStringLiteral("1.00"));
    EXPECT_EQ(inf.CNPJ, QStringLiteral("12345678000195")); // only in the event
    EXPECT_EQ(inf.dhEvento, QStringLiteral("2019-05-01T18:30:00-03:00"));
    // Id becomes "ID" followed by the registration's protocol number.
    EXPECT_EQ(inf.Id, QStringLiteral("ID135190000000999")); // the registration's replaces it
    EXPECT_EQ(inf.nProt, QStringLiteral("135190000000999"));
    EXPECT_EQ(inf.cStat, QStringLiteral("135"));
    EXPECT_EQ(inf.verAplic, QStringLiteral("SP_EVENTOS_PL_100"));
    EXPECT_EQ(inf.dhRegEvento, QStringLiteral("2019-05-02T10:00:00-03:00"));
    EXPECT_EQ(inf.detEvento.Versao, QStringLiteral("1.00"));
    EXPECT_EQ(inf.detEvento.descEvento, QStringLiteral("Cancelamento"));
    EXPECT_TRUE(inf.xMotivo.startsWith(QStringLiteral("Evento registrado")));
}

// The registration date is kept as a QDate, while the other fields stay as text.
TEST(NfeEventos, VoidedRange) {
    TInutiliza faixa;
    ASSERT_TRUE(LerInutilizacao(Fixture(QStringLiteral("inutilizacao.xml")), faixa));
    EXPECT_EQ(faixa.Uf, QStringLiteral("35"));
    EXPECT_EQ(faixa.Ano, QStringLiteral("20"));
    EXPECT_EQ(faixa.CNPJ, QStringLiteral("12345678000195"));
    EXPECT_EQ(faixa.Modelo, QStringLiteral("55"));
    EXPECT_EQ(faixa.Serie, QStringLiteral("1"));
    EXPECT_EQ(faixa.NroInicial, QStringLiteral("100"));
    EXPECT_EQ(faixa.NroFinal, QStringLiteral("110"));
    EXPECT_EQ(faixa.Status, QStringLiteral("102"));
    EXPECT_EQ(faixa.Protocolo, QStringLiteral("135200000000555"));
    EXPECT_EQ(faixa.DtRecebimento, QDate(2020, 3, 15));

    Variantes v;
    QString semFim = TextoFixture(QStringLiteral("inutilizacao.xml"));
    // Only the last nNFFin element is removed, so an earlier one in the file does not let the
    // recogniser accept it.
    semFim.replace(semFim.lastIndexOf(QStringLiteral("<nNFFin>")), QStringLiteral("<nNFFin>110</nNFFin>").size(),
                   QString());
    TInutiliza outra;
    EXPECT_FALSE(LerInutilizacao(v.Grava(QStringLiteral("sem_fim.xml"), semFim), outra));
    const QString dataRuim =
        v.Troca(QStringLiteral("inutilizacao.xml"), QStringLiteral("2020-03-15T09"), QStringLiteral("2020-13-15T09"));
    EXPECT_FALSE(LerInutilizacao(dataRuim, outra));
}

TEST(NfeEventos, VoidedRangeRequestIsReadButNotRecognised) {
    const QString completo = TextoFixture(QStringLiteral("inutilizacao.xml"));
    const qsizetype ini = completo.indexOf(QStringLiteral("<inutNFe"));
    // Adding 10, the length of "</inutNFe>", keeps the closing tag in the slice, so the request is
    // saved as a complete document.
    const qsizetype fim = completo.indexOf(QStringLiteral("</inutNFe>")) + 10;
    Variantes v;
    const QString arquivo = v.Grava(QStringLiteral("pedido.xml"), completo.mid(ini, fim - ini));

    TClaXmlDocumento doc;
    ASSERT_EQ(doc.LoadFromFile(arquivo), TClaXmlDocumento::Resultado::Ok);
    TNFEProcInuNFe proc;
    TNFEReadInu leitor;
    leitor.NFEProcInuNFe = &proc;
    leitor.XMLDOC = &doc;
    // On its own the request fills NFEInuNFe and leaves the return part empty, and the recogniser
    // refuses a file with no return.
    ASSERT_TRUE(leitor.LerXml());
    EXPECT_EQ(proc.Versao, QStringLiteral("4.00"));
    EXPECT_EQ(proc.NFEInuNFe.CancNFe.Id, QStringLiteral("ID35201234567800019555001000000100000000110"));
    EXPECT_EQ(proc.NFEInuNFe.CancNFe.modelo, QStringLiteral("55"));
    EXPECT_EQ(proc.NFEInuNFe.CancNFe.nNFFin, QStringLiteral("110"));
    EXPECT_EQ(proc.NFEInuNFe.CancNFe.xJust, QStringLiteral("Falha no sistema de emissao"));
    EXPECT_TRUE(proc.NFERetInuNFe.infInut.nNFIni.isEmpty());

    TInutiliza faixa;
    EXPECT_FALSE(LerInutilizacao(arquivo, faixa));

    // In the full file the request sits one level down and is not read; the return is.
    ASSERT_EQ(doc.LoadFromFile(Fixture(QStringLiteral("inutilizacao.xml"))), TClaXmlDocumento::Resultado::Ok);
    TNFEProcInuNFe completoProc;
    leitor.NFEProcInuNFe = &completoProc;
    ASSERT_TRUE(leitor.LerXml());
    // The request part stays empty here, yet the return's fields are filled.
    EXPECT_TRUE(completoProc.NFEInuNFe.CancNFe.nNFIni.isEmpty());
    EXPECT_EQ(completoProc.NFERetInuNFe.Versao, QStringLiteral("4.00"));
    EXPECT_EQ(completoProc.NFERetInuNFe.infInut.verAplic, QStringLiteral("SP_NFE_PL009_V4"));
}

// LerXml fails with no model or document set, and also with an unloaded document, whether or not
// the model is set.
TEST(NfeEventos, ReadersRefuseAMissingModelOrDocument) {
    TClaXmlDocumento vazio;
    TNFEProcCancNFe canc;
    TNFEProcEvento evento;
    TNFEProcInuNFe inu;
    TNFEReadCanc rc;
    TNFEReadEventos re;
    TNFEReadInu ri;
    EXPECT_FALSE(rc.LerXml());
    EXPECT_FALSE(re.LerXml());
    EXPECT_FALSE(ri.LerXml());
    rc.NFEProcCancNFe = &canc;
    re.NFEProcEvento = &evento;
    ri.NFEProcInuNFe = &inu;
    // All three readers share one document, so loading it once below feeds each of them.
    rc.XMLDOC = re.XMLDOC = ri.XMLDOC = &vazio;
    EXPECT_FALSE(rc.LerXml());
    EXPECT_FALSE(re.LerXml());
    EXPECT_FALSE(ri.LerXml());
    // A document of another kind reads successfully with nothing filled.
    ASSERT_EQ(vazio.LoadFromString(QStringLiteral("<outro><x/></outro>")), TClaXmlDocumento::Resultado::Ok);
    EXPECT_TRUE(rc.LerXml());
    EXPECT_TRUE(re.LerXml());
    EXPECT_TRUE(ri.LerXml());
    // The reader succeeded, but nothing from the unrelated root reached the model.
    EXPECT_TRUE(canc.RetCancNFe.NFEinfCanc.chNFe.isEmpty());
}

// Only the digit positions of a yyyy?MM?dd prefix are read; text that is too short, has a
// non-digit in those positions or names a date that does not exist gives a null QDate.
TEST(NfeEventos, TrataData) {
    EXPECT_EQ(TrataData(QStringLiteral("2019-05-02T10:00:00-03:00")), QDate(2019, 5, 2));
    EXPECT_EQ(TrataData(QStringLiteral("2019-05-02")), QDate(2019, 5, 2));
    EXPECT_EQ(TrataData(QStringLiteral("2019/05/02xx")), QDate(2019, 5, 2)); // separators are not looked at
    for (const char* ruim : {"", "2019-05-2", "2019-02-30", "2019-5-02T", "abcd-ef-gh", "2019-05-0a"}) {
        EXPECT_TRUE(TrataData(QString::fromLatin1(ruim)).isNull()) << ruim;
    }
}
