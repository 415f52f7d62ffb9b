// Runs every sample of the NF-e corpus (tests/fixtures/nfe-corpus, sources in its SOURCES.md)
// through the reader and the recognisers.
// Expected values of the authorised documents come from a plain DOM query of each file and from
// the folder's manifest, never from the reader under test.

#include "ScriptedDialogs.h"
#include "TestSupport.h"
#include "nfe/NfeReconhecimento.h"
#include "nfe/TClaXmlDocumento.h"
#include "nfe/TNFERead.h"
#include "nfe/TNFe.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

#include <pugixml.hpp>

#include <gtest/gtest.h>

namespace {

// Root of the corpus folder, resolved through FixturePath; the manifest sits here and each row's
// local_path is joined to it.
QString PastaAmostras() {
    return FixturePath(QStringLiteral("nfe-corpus"));
}

// One manifest row; itens stays -1 when det_items is not an integer, so an authorised sample with
// such a row fails the item-count check.
struct Amostra {
    QString caminho;
    QString kind;
    QString cStat;
    QString emitente;
    int itens = -1;
};

// The first line of MANIFEST.tsv names the columns, and each later line is split on tabs and
// indexed by those names, so column order in the file does not matter. A file that cannot be
// opened gives an empty list, which the test's size assertion then rejects.
QList<Amostra> LeManifesto(const QString& pasta) {
    QList<Amostra> amostras;
    QFile f(QDir(pasta).filePath(QStringLiteral("MANIFEST.tsv")));
    if (!f.open(QIODevice::ReadOnly)) {
        return amostras;
    }
    QTextStream in(&f);
    const QStringList cabecalho = in.readLine().split(QLatin1Char('\t'));
    const auto coluna = [&](const char* nome) { return cabecalho.indexOf(QString::fromLatin1(nome)); };
    const int cCaminho = coluna("local_path"), cKind = coluna("kind"), cStat = coluna("cStat"),
              cEmit = coluna("emitter_CNPJ"), cItens = coluna("det_items");
    while (!in.atEnd()) {
        const QStringList c = in.readLine().split(QLatin1Char('\t'));
        // Rows too short to reach the path, emitter or item column are skipped without any
        // failure.
        if (c.size() <= qMax(cCaminho, qMax(cItens, cEmit))) {
            continue;
        }
        bool ok = false;
        const int itens = c[cItens].toInt(&ok);
        amostras.append({QDir(pasta).filePath(c[cCaminho]), c[cKind], c[cStat], c[cEmit], ok ? itens : -1});
    }
    return amostras;
}

// Ten-thousandths of a plain decimal text, computed apart from the code under test.
// The XML's decimal text ("1234.5") in ten-thousandths, read exactly and whatever the locale.
qint64 DecimosMilesimos(const char* texto) {
    // The fraction is padded or cut to exactly four digits, with no rounding: "12.5" gives
    // 12*10000 + 5000 = 125000, "-0.125" gives -1250, and "1.23456" keeps "2345". An absent
    // element's empty text gives 0.
    const QByteArray t = QByteArray(texto).trimmed();
    const bool negativo = t.startsWith('-');
    const QList<QByteArray> partes = (negativo ? t.mid(1) : t).split('.');
    const QByteArray fracao = partes.value(1).leftJustified(4, '0').left(4);
    const qint64 v = partes.value(0).toLongLong() * 10000 + fracao.toLongLong();
    return negativo ? -v : v;
}

// child_value yields an empty string for a missing node, so an absent element is expected to be an
// empty QString in the model.
QString Texto(pugi::xml_node no) {
    return QString::fromUtf8(no.child_value());
}

} // namespace

TEST(NfeCorpus, EverySampleIsReadOrRefusedAndAuthorisedOnesMatchTheirXml) {
    const QList<Amostra> amostras = LeManifesto(PastaAmostras());
    ASSERT_GT(amostras.size(), 50);

    int autorizadas = 0, cancelamentos = 0;
    // Every sample goes through the NF-e reader and all three recognisers whatever its kind, so
    // each kind's checks can demand both a refusal and an acceptance.
    for (const Amostra& a : amostras) {
        SCOPED_TRACE(a.caminho.toStdString());
        QFile f(a.caminho);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();

        ScriptedDialogs dialogs;
        TNFe nfe;
        TNFERead leitor;
        leitor.NFE = &nfe;
        leitor.XML = QString::fromUtf8(bytes);
        const bool lida = leitor.LerXml(true);
        if (lida) {
            // SetValues runs only after a successful read.
            nfe.SetValues();
        }
        TNF cancel, evento;
        TInutiliza faixa;
        const bool cancelamento = LerCancelamento(a.caminho, cancel);
        const bool eventoCanc = LerEventoCancelamento(a.caminho, evento);
        const bool inutilizacao = LerInutilizacao(a.caminho, faixa);

        // The kind letters choose the checks: 'c' must be refused by the NF-e reader, 'f' must not
        // count as a voided range, and 'd' must be refused by the reader while both cancellation
        // recognisers agree with whether the raw bytes hold tpEvento 110111.
        if (a.kind.startsWith(QLatin1Char('c'))) {
            EXPECT_FALSE(lida) << "NFe sem nfeProc";
        }
        if (a.kind.startsWith(QLatin1Char('f'))) {
            EXPECT_FALSE(inutilizacao) << "pedido ou resposta solta não é faixa inutilizada";
        }
        if (a.kind == QLatin1String("d")) {
            const bool ehCancelamento = bytes.contains("<tpEvento>110111</tpEvento>");
            EXPECT_EQ(cancelamento, ehCancelamento);
            EXPECT_EQ(eventoCanc, ehCancelamento);
            EXPECT_FALSE(lida);
            cancelamentos += ehCancelamento ? 1 : 0;
        }

        // The cStat column may hold a comma-separated list; only its first entry counts.
        const QString statusManifesto = a.cStat.section(QLatin1Char(','), 0, 0);
        // Only 'a' or 'b' kinds with status 100 or 150 go on to the field comparison; every other
        // sample stops after the kind checks above.
        const bool autorizada = (a.kind.contains(QLatin1Char('a')) || a.kind.contains(QLatin1Char('b'))) &&
                                (statusManifesto == QLatin1String("100") || statusManifesto == QLatin1String("150"));
        if (!autorizada) {
            continue;
        }
        ++autorizadas;
        ASSERT_TRUE(lida);
        // An authorised document must be read without the scripted dialogs recording any event.
        EXPECT_TRUE(dialogs.events.isEmpty());

        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_buffer(bytes.constData(), size_t(bytes.size())));
        const pugi::xml_node raiz = doc.document_element();
        // The expected values come from pugixml, apart from the reader; a missing path gives empty
        // nodes, so counts become 0 and texts empty.
        const pugi::xml_node inf = raiz.child("NFe").child("infNFe");
        int itensXml = 0;
        for (pugi::xml_node d = inf.child("det"); d; d = d.next_sibling("det")) {
            ++itensXml;
        }
        EXPECT_EQ(nfe.Det.Count(), itensXml);
        EXPECT_EQ(nfe.Det.Count(), a.itens);

        const pugi::xml_node emitente = inf.child("emit");
        EXPECT_EQ(nfe.Emit.CNPJ, Texto(emitente.child("CNPJ")));
        EXPECT_EQ(nfe.Emit.CPF, Texto(emitente.child("CPF")));
        EXPECT_EQ(nfe.Emit.IE, Texto(emitente.child("IE")));
        EXPECT_EQ(nfe.Emit.EnderEmit.UF, Texto(emitente.child("enderEmit").child("UF")));
        if (!a.emitente.startsWith(QStringLiteral("CPF:"))) {
            EXPECT_EQ(nfe.Emit.CNPJ, a.emitente);
        }

        const pugi::xml_node tot = inf.child("total").child("ICMSTot");
        // Pairs each ICMSTot element name with the model's Currency member, so one loop compares
        // all fifteen totals in ten-thousandths, e.g. "150.00" against Raw() 1500000.
        const std::pair<const char*, Currency TICMSTot::*> totais[] = {
            {"vBC", &TICMSTot::vBC},       {"vICMS", &TICMSTot::vICMS}, {"vBCST", &TICMSTot::vBCST},
            {"vST", &TICMSTot::vST},       {"vProd", &TICMSTot::vProd}, {"vFrete", &TICMSTot::vFrete},
            {"vSeg", &TICMSTot::vSeg},     {"vDesc", &TICMSTot::vDesc}, {"vII", &TICMSTot::vII},
            {"vIPI", &TICMSTot::vIPI},     {"vPIS", &TICMSTot::vPIS},   {"vCOFINS", &TICMSTot::vCOFINS},
            {"vOutro", &TICMSTot::vOutro}, {"vNF", &TICMSTot::vNF},     {"vICMSDeson", &TICMSTot::vICMSDeson},
        };
        for (const auto& [nome, membro] : totais) {
            EXPECT_EQ((nfe.Total.ICMSTot.*membro).Raw(), DecimosMilesimos(tot.child_value(nome))) << nome;
        }
        // Item vProd values are summed both from the XML and from the model, and the two sums must
        // match.
        qint64 somaItens = 0;
        for (pugi::xml_node d = inf.child("det"); d; d = d.next_sibling("det")) {
            somaItens += DecimosMilesimos(d.child("prod").child_value("vProd"));
        }
        qint64 somaModelo = 0;
        for (const TDetCollectionItem& det : nfe.Det) {
            somaModelo += det.Prod.vProd.Raw();
        }
        EXPECT_EQ(somaModelo, somaItens);

        const pugi::xml_node prot = raiz.child("protNFe").child("infProt");
        EXPECT_EQ(nfe.ProcNFe.cStat, Texto(prot.child("cStat")));
        EXPECT_EQ(nfe.ProcNFe.cStat, statusManifesto);
        EXPECT_EQ(nfe.ProcNFe.nProt, Texto(prot.child("nProt")));
        EXPECT_EQ(nfe.ProcNFe.chNFe, Texto(prot.child("chNFe")));
        // The expected reason is cMsg when the protocol has one, otherwise xMotivo; either way it
        // must not be empty.
        EXPECT_EQ(nfe.ProcNFe.xMotivo, Texto(prot.child("cMsg") ? prot.child("cMsg") : prot.child("xMotivo")));
        EXPECT_FALSE(nfe.ProcNFe.xMotivo.isEmpty());
    }
    // These lower bounds make the test fail if the corpus stops holding authorised or cancellation
    // samples.
    EXPECT_GT(autorizadas, 20);
    EXPECT_GT(cancelamentos, 0);
}
