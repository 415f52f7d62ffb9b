// Outside files are hostile until read: entities and DTDs, size, depth, encoding and truncation.

#include "ScriptedDialogs.h"
#include "TestSupport.h"
#include "nfe/NfeReconhecimento.h"
#include "nfe/TClaXmlDocumento.h"
#include "nfe/TNFERead.h"
#include "nfe/TNFe.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Resultado = TClaXmlDocumento::Resultado;

namespace {

QByteArray BytesFixture(const QString& nome) {
    QFile f(FixturePath(QStringLiteral("nfe/") + nome));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

QString Grava(const QTemporaryDir& dir, const QString& nome, const QByteArray& bytes) {
    QFile f(dir.filePath(nome));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return f.fileName();
}

} // namespace

TEST(NfeXmlSeguro, EntitiesAndDtdsAreNeverResolved) {
    QTemporaryDir dir;
    const QString segredo = Grava(dir, QStringLiteral("segredo.txt"), "SEGREDO-DO-DISCO");
    const QString xml = QStringLiteral("<?xml version=\"1.0\"?>\n"
                                       "<!DOCTYPE nfeProc [\n"
                                       "  <!ENTITY ext SYSTEM \"file://%1\">\n"
                                       "  <!ENTITY a \"aaaaaaaaaa\">\n"
                                       "  <!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n"
                                       "  <!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">\n"
                                       "]>\n"
                                       "<nfeProc><NFe><infNFe><ide><natOp>&ext;</natOp><xJust>&c;</xJust></ide>"
                                       "<emit><xNome>&ext;</xNome></emit></infNFe></NFe></nfeProc>")
                            .arg(segredo);
    ScriptedDialogs dialogs;
    TNFe nfe;
    TNFERead leitor;
    leitor.NFE = &nfe;
    leitor.XML = xml;
    ASSERT_TRUE(leitor.LerXml(true));
    EXPECT_EQ(nfe.Ide.natOp, QStringLiteral("&ext;"));
    EXPECT_EQ(nfe.Ide.xJust, QStringLiteral("&c;"));
    EXPECT_EQ(nfe.Emit.xNome, QStringLiteral("&ext;"));
    EXPECT_TRUE(dialogs.events.isEmpty());
}

TEST(NfeXmlSeguro, OversizedInputIsRefusedBeforeParsing) {
    const qint64 limite = TClaXmlDocumento::kTamanhoMaximo;
    QByteArray grande("<nfeProc><NFe><infNFe><infCpl>");
    grande.append(QByteArray(limite, 'x'));
    grande.append("</infCpl></infNFe></NFe></nfeProc>");

    TClaXmlDocumento doc;
    EXPECT_EQ(doc.LoadFromBytes(grande), Resultado::Grande);
    EXPECT_EQ(doc.LoadFromString(QString::fromLatin1(grande)), Resultado::Grande);
    EXPECT_FALSE(doc.Root());

    QTemporaryDir dir;
    const QString arquivo = Grava(dir, QStringLiteral("grande.xml"), grande);
    EXPECT_EQ(doc.LoadFromFile(arquivo), Resultado::Grande);
    TNF cancel;
    EXPECT_FALSE(LerCancelamento(arquivo, cancel));
    // A device without a size is cut at the limit too.
    if (QFile::exists(QStringLiteral("/dev/zero"))) {
        EXPECT_EQ(doc.LoadFromFile(QStringLiteral("/dev/zero")), Resultado::Grande);
    }

    ScriptedDialogs dialogs;
    TNFe nfe;
    TNFERead leitor;
    leitor.NFE = &nfe;
    leitor.XML = QString::fromLatin1(grande);
    EXPECT_FALSE(leitor.LerXml(true));
    EXPECT_TRUE(dialogs.events.isEmpty());
}

TEST(NfeXmlSeguro, DeepNestingDoesNotExhaustTheStack) {
    const int profundidade = 1400000; // far beyond what a recursive walk survives on an 8 MB stack
    QByteArray fundo;
    fundo.reserve(profundidade * 7 + 200);
    fundo.append("<nfeProc><NFe><infNFe><det nItem=\"1\"><prod>");
    for (int i = 0; i < profundidade; ++i) {
        fundo.append("<a>");
    }
    for (int i = 0; i < profundidade; ++i) {
        fundo.append("</a>");
    }
    fundo.append("<cProd>X</cProd></prod></det></infNFe></NFe></nfeProc>");
    ASSERT_LT(fundo.size(), TClaXmlDocumento::kTamanhoMaximo);

    ScriptedDialogs dialogs;
    TNFe nfe;
    TNFERead leitor;
    leitor.NFE = &nfe;
    leitor.XML = QString::fromLatin1(fundo);
    ASSERT_TRUE(leitor.LerXml(true));
    ASSERT_EQ(nfe.Det.Count(), 1);
    EXPECT_EQ(nfe.Det.Items(0).Prod.cProd, QStringLiteral("X"));

    // Unclosed, it is simply not XML.
    fundo.truncate(fundo.indexOf("</a>"));
    leitor.XML = QString::fromLatin1(fundo);
    EXPECT_FALSE(leitor.LerXml(true));
    TClaXmlDocumento doc;
    EXPECT_EQ(doc.LoadFromBytes(fundo), Resultado::Invalido);
}

TEST(NfeXmlSeguro, EncodingsAreHonouredOrRefused) {
    TClaXmlDocumento doc;
    // Bytes that are not UTF-8 in a document that does not declare another encoding.
    EXPECT_EQ(doc.LoadFromBytes("<a>S\xE3o</a>"), Resultado::Codificacao);
    EXPECT_EQ(doc.LoadFromBytes("<a>corte no meio \xC3</a>"), Resultado::Codificacao);
    EXPECT_EQ(doc.LoadFromBytes("<a>fim cortado \xE2\x82"), Resultado::Codificacao);
    EXPECT_EQ(doc.LoadFromBytes("<?xml version=\"1.0\" encoding=\"UTF-16\"?><a/>"), Resultado::Codificacao);

    ASSERT_EQ(doc.LoadFromBytes("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>S\xE3o</a>"), Resultado::Ok);
    EXPECT_EQ(QString::fromUtf8(doc.Root().child_value()), QStringLiteral("São"));
    ASSERT_EQ(doc.LoadFromBytes("\xEF\xBB\xBF<a>S\xC3\xA3o</a>"), Resultado::Ok);
    EXPECT_EQ(QString::fromUtf8(doc.Root().child_value()), QStringLiteral("São"));
    const QString utf16 = QStringLiteral("<a>São</a>");
    QByteArray bytes16("\xFF\xFE", 2);
    bytes16.append(reinterpret_cast<const char*>(utf16.utf16()), utf16.size() * 2);
    ASSERT_EQ(doc.LoadFromBytes(bytes16), Resultado::Ok);
    EXPECT_EQ(QString::fromUtf8(doc.Root().child_value()), QStringLiteral("São"));
    // A text already decoded keeps its characters whatever its declaration says.
    ASSERT_EQ(doc.LoadFromString(QStringLiteral("\uFEFF<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>São</a>")),
              Resultado::Ok);
    EXPECT_EQ(QString::fromUtf8(doc.Root().child_value()), QStringLiteral("São"));

    EXPECT_EQ(doc.LoadFromBytes(" \r\n\t"), Resultado::Vazio);
    EXPECT_EQ(doc.LoadFromBytes(QByteArray("<a>\0</a>", 8)), Resultado::Invalido);
    EXPECT_EQ(doc.LoadFromFile(QStringLiteral("/nao/existe.xml")), Resultado::Ilegivel);
}

TEST(NfeXmlSeguro, EveryTruncationOfAnEventIsRefused) {
    const QByteArray completo = BytesFixture(QStringLiteral("evento_cancelamento.xml"));
    const qsizetype fimRaiz = completo.indexOf("</procEventoNFe>") + qsizetype(strlen("</procEventoNFe>"));
    TClaXmlDocumento doc;
    for (qsizetype n = 0; n < fimRaiz; ++n) {
        const Resultado r = doc.LoadFromBytes(completo.left(n));
        ASSERT_NE(r, Resultado::Ok) << "prefixo de " << n << " bytes";
        TNF cancel;
        EXPECT_FALSE(LerCancelamento(doc, cancel));
        EXPECT_FALSE(LerEventoCancelamento(doc, cancel));
    }
    ASSERT_EQ(doc.LoadFromBytes(completo.left(fimRaiz)), Resultado::Ok);
    TNF cancel;
    EXPECT_TRUE(LerCancelamento(doc, cancel));
}

TEST(NfeXmlSeguro, TruncatedNotesAreReadOrRefusedWithoutCrashing) {
    const QString completo = QString::fromUtf8(BytesFixture(QStringLiteral("nfe_proc.xml")));
    ScriptedDialogs dialogs;
    int lidas = 0, recusadas = 0;
    for (qsizetype n = 0; n < completo.size(); n += 13) {
        TNFe nfe;
        TNFERead leitor;
        leitor.NFE = &nfe;
        leitor.XML = completo.left(n);
        if (leitor.LerXml(true)) {
            nfe.SetValues();
            ++lidas;
        } else {
            ++recusadas;
        }
    }
    // The root closes at the very end, so every cut is unparsable XML.
    EXPECT_EQ(lidas, 0);
    EXPECT_GT(recusadas, 100);
}
