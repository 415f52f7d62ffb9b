// The file: the record check, Windows-1252 with CR LF, overwriting, the output path, and the
// record output and temporary queues a run writes through.
#include "common/ZepWindows1252.h"
#include "sintegra/TClaArquivoSintegra.h"
#include "sintegra/TClaFilaRegistros.h"
#include "sintegra/TClaGeraArquivo.h"
#include "sintegra/TClaOrdenacaoExterna.h"
#include "sintegra/TClaSaidaSintegra.h"
#include "sintegra/ZepRegistrosSintegra.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Returns an empty array when the file cannot be opened, so a missing file fails the comparison
// with the expected content instead of stopping the test at the open.
QByteArray leArquivo(const QString& nome) {
    QFile f(nome);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

// Pads the start of a record with blanks up to 126 characters, the length every record must have;
// a longer start is left as it is, because leftJustified does not truncate by default.
QString registro(const QString& inicio) {
    return inicio.leftJustified(126);
}

} // namespace

// Each record is 126 characters plus CR LF, so two records must make 2 × 128 = 256 bytes even with
// accented letters, which would take two bytes each in UTF-8.
TEST(ArquivoSintegra, Windows1252ComCrLf) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString nome = dir.filePath(QStringLiteral("a.txt"));
    // The second record comes from MontaRegistro88 for a month without outputs; the check at
    // offset 128 shows it starts with 88SMS, then the CNPJ, then a text with one accented letter.
    const QStringList regs = {registro(QStringLiteral("10JOSÉ DA CONCEIÇÃO")),
                              MontaRegistro88(TTipo88::SemSaidas, QStringLiteral("11222333000181"))};
    QString erro;
    ASSERT_TRUE(TClaArquivoSintegra::Grava(nome, regs, erro)) << qPrintable(erro);
    const QByteArray bytes = leArquivo(nome);
    ASSERT_EQ(bytes.size(), 2 * 128);
    EXPECT_EQ(bytes.mid(126, 2), QByteArray("\r\n"));
    EXPECT_EQ(bytes.right(2), QByteArray("\r\n"));
    // "10JOSÉ DA CONCEIÇÃO" is 19 characters and must fill exactly bytes 0 to 18, so É, Ç and Ã
    // take one byte each.
    EXPECT_EQ(bytes.left(19), QByteArray("10JOS\xC9 DA CONCEI\xC7\xC3O"));
    EXPECT_EQ(bytes.mid(128, 42), QByteArray("88SMS11222333000181SEM MOVIMENTO DE SA\xCD"
                                             "DAS"));
    // Decoding the first 126 bytes gives back the first record, so these characters make the round
    // trip unchanged.
    EXPECT_EQ(TClaArquivoSintegra::DecodificaWindows1252(bytes.left(126)), regs[0]);

    QByteArray especiais;
    // These four characters are outside Latin-1 but inside the code page, so each must still
    // become exactly one byte.
    ASSERT_TRUE(TClaArquivoSintegra::CodificaWindows1252(QStringLiteral("€“”–"), especiais));
    EXPECT_EQ(especiais, QByteArray("\x80\x93\x94\x96"));
}

// A second Grava on the same name replaces the file: three records shrink to one, with no bytes
// left over from the longer first write.
TEST(ArquivoSintegra, SegundaGravacaoSubstitui) {
    QTemporaryDir dir;
    const QString nome = dir.filePath(QStringLiteral("a.txt"));
    QString erro;
    ASSERT_TRUE(TClaArquivoSintegra::Grava(nome, {registro("10A"), registro("11B"), registro("90C")}, erro));
    ASSERT_TRUE(TClaArquivoSintegra::Grava(nome, {registro("10X")}, erro));
    // toLatin1 is enough here because the record is plain ASCII.
    EXPECT_EQ(leArquivo(nome), registro("10X").toLatin1() + "\r\n");
}

// Each refused record makes Grava return false, with a message that gives the 1-based record
// number and the type taken from the record's start; a good file written earlier is checked to
// stay untouched.
TEST(ArquivoSintegra, RecusaRegistroForaDoTamanho) {
    QTemporaryDir dir;
    const QString nome = dir.filePath(QStringLiteral("a.txt"));
    QString erro;
    ASSERT_TRUE(TClaArquivoSintegra::Grava(nome, {registro("10A")}, erro));

    // 125 characters, one short; the message quotes the whole record between CR separators and
    // ends by saying the file was not written.
    const QString curto = QStringLiteral("50").leftJustified(125);
    EXPECT_FALSE(TClaArquivoSintegra::Grava(nome, {registro("10A"), registro("11B"), curto}, erro));
    EXPECT_EQ(erro, QStringLiteral("O registro 3 do arquivo (tipo 50) tem 125 caracteres; todo registro deve ter "
                                   "126.\r") +
                        curto + QStringLiteral("\rO arquivo não foi gravado."));
    // The earlier file is left as it was.
    EXPECT_EQ(leArquivo(nome), registro("10A").toLatin1() + "\r\n");

    // 127 characters, one too many; the type in the message is "61R", so the letter after 61 is
    // part of it.
    const QString longo = QStringLiteral("61R").leftJustified(127);
    EXPECT_FALSE(TClaArquivoSintegra::Grava(nome, {longo}, erro));
    EXPECT_TRUE(erro.startsWith(QStringLiteral("O registro 1 do arquivo (tipo 61R) tem 127 caracteres")))
        << qPrintable(erro);

    // "11RUA A" is 7 characters, so the newline (code 10) sits at 1-based position 8.
    const QString quebra = registro(QStringLiteral("11RUA A\nBLOCO B"));
    EXPECT_FALSE(TClaArquivoSintegra::Grava(nome, {registro("10A"), quebra}, erro));
    EXPECT_EQ(erro, QStringLiteral("O registro 2 do arquivo (tipo 11) tem na posição 8 um caractere de controle "
                                   "(código 10), que não pode ser gravado no arquivo.\rO arquivo não foi gravado."));

    // "75PRODUTO " is 10 characters, so '✓' is at position 11; it has no byte in the code page,
    // and Grava refuses it rather than folding it.
    const QString semCodigo = registro(QStringLiteral("75PRODUTO ✓"));
    EXPECT_FALSE(TClaArquivoSintegra::Grava(nome, {semCodigo}, erro));
    EXPECT_TRUE(erro.startsWith(QStringLiteral("O registro 1 do arquivo (tipo 75) tem na posição 11 o caractere '✓'")))
        << qPrintable(erro);
}

// The parent folders do not exist, so the file cannot be created; the message starts with the full
// path and a CR, and nothing is left at that path.
TEST(ArquivoSintegra, FalhaAoCriarOArquivo) {
    QTemporaryDir dir;
    const QString nome = dir.filePath(QStringLiteral("nao/existe/a.txt"));
    QString erro;
    EXPECT_FALSE(TClaArquivoSintegra::Grava(nome, {registro("10A")}, erro));
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Erro gravando o arquivo ") + nome + QLatin1Char('\r')))
        << qPrintable(erro);
    EXPECT_FALSE(QFile::exists(nome));
}

// The name is CNPJ_IE_first day_last day.txt; period 022024 gives 20240201 to 20240229 because
// 2024 is a leap year.
TEST(ArquivoSintegra, MontaNomeArquivo) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("dados.2024")));
    const TClaPeriodoSintegra p(QStringLiteral("022024"));
    const QString cnpj = QStringLiteral("11222333000181");
    const QString ie = QStringLiteral("110042490114");
    const QString nome = QStringLiteral("11222333000181_110042490114_20240201_20240229.txt");
    // A trailing slash is not doubled; a path ending in another month's file name is taken as its
    // folder and gets the new name; an existing folder whose name has a dot ("dados.2024") stays a
    // folder and is not taken for a file.
    const struct {
        QString pasta;
        QString esperado;
    } casos[] = {
        {QStringLiteral("/srv/Gerados"), QStringLiteral("/srv/Gerados/") + nome},
        {QStringLiteral("/srv/Gerados/"), QStringLiteral("/srv/Gerados/") + nome},
        {QStringLiteral("/srv/Gerados/11222333000181_110042490114_20240101_20240131.txt"),
         QStringLiteral("/srv/Gerados/") + nome},
        {dir.filePath(QStringLiteral("dados.2024")), dir.filePath(QStringLiteral("dados.2024/")) + nome},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TClaGeraArquivo::MontaNomeArquivo(c.pasta, cnpj, ie, p), c.esperado) << qPrintable(c.pasta);
}

// DobraRegistro must keep the length and always give encodable text; DobraWindows1252 with false
// may drop or expand characters. For example, "ﬁm" gives "fm" one for one, but gives "fim" in the
// free mode.
TEST(ArquivoSintegra, DobraOQueOArquivoNaoComporta) {
    struct Caso {
        const char* texto;
        const char* registro; // DobraRegistro: one character for one
        const char* livre;    // folding that may drop characters
    };
    const Caso casos[] = {
        {"AÇÃO µ ÿ Ÿ €“”", "AÇÃO µ ÿ Ÿ €“”", "AÇÃO µ ÿ Ÿ €“”"}, // all in the code page
        {"ŐRS Ș", "ORS S", "ORS S"},                            // accents the code page lacks
        {"AΜB", "A B", "AB"},                                   // Greek: nothing near
        {"X😀Y", "X  Y", "XY"},                                 // emoji: two units, two blanks
        {"ﬁm", "fm", "fim"},                                    // ligature
        {"中", " ", ""},
    };
    for (const Caso& c : casos) {
        const QString texto = QString::fromUtf8(c.texto);
        SCOPED_TRACE(c.texto);
        const QString registro = TClaArquivoSintegra::DobraRegistro(texto);
        EXPECT_EQ(registro, QString::fromUtf8(c.registro));
        // Sizes count UTF-16 units, so "X😀Y" has size 4, and its two-unit emoji becomes two
        // blanks.
        EXPECT_EQ(registro.size(), texto.size());
        EXPECT_EQ(DobraWindows1252(texto, false), QString::fromUtf8(c.livre));
        QByteArray bytes;
        // Every folded record must encode, so folding leaves nothing outside the code page.
        EXPECT_TRUE(TClaArquivoSintegra::CodificaWindows1252(registro, bytes));
    }
}

// Records kept aside come back whole and in order, across the blocks in which they are read, for
// the whole queue or for a stretch between two recorded positions.
TEST(FilaRegistros, DevolveOsRegistrosPorInteiroEPorTrecho) {
    // Abre must succeed before anything is added; on failure Erro holds the reason.
    TClaFilaRegistros fila;
    ASSERT_TRUE(fila.Abre()) << qPrintable(fila.Erro());
    QStringList registros;
    QList<qint64> posicoes;
    // More than a read block (1 MiB), with text beyond ASCII that takes more bytes on disk.
    for (int i = 0; i < 9000; ++i) {
        // The position is taken before each Acrescenta, so posicoes[i] marks where record i
        // starts.
        posicoes << fila.Posicao();
        // For example, i = 7 gives "54000007ÇÃO" followed by 115 'x'. 9000 records of at least 128
        // bytes each make 1,152,000 bytes, which is more than 1,048,576.
        registros << (QStringLiteral("54%1ÇÃO").arg(i, 6, 10, QLatin1Char('0'))).leftJustified(126, QLatin1Char('x'));
        fila.Acrescenta(registros.last());
    }
    EXPECT_EQ(fila.Quantidade(), 9000);

    QBuffer inteiro;
    inteiro.open(QIODevice::WriteOnly);
    TClaSaidaSintegra saida(inteiro);
    // With no positions given, the whole queue goes through the output; Conclui must then succeed
    // before the buffer is read.
    ASSERT_TRUE(fila.Descarrega(saida)) << qPrintable(fila.Erro());
    ASSERT_TRUE(saida.Conclui()) << qPrintable(saida.Erro());
    EXPECT_EQ(TClaSaidaSintegra::LeRegistros(inteiro.data()), registros);
    // The count for type "54" must cover all 9000 records that went out.
    EXPECT_EQ(saida.Quantidade(QStringLiteral("54")), 9000);

    QBuffer trecho;
    trecho.open(QIODevice::WriteOnly);
    TClaSaidaSintegra saidaTrecho(trecho);
    // A stretch runs from one start position up to the next one without including it: positions
    // 4000 and 8500 give records 4000 to 8499, which is 4500 records. A later, earlier-placed
    // stretch is appended after the first.
    ASSERT_TRUE(fila.Descarrega(saidaTrecho, posicoes.at(4000), posicoes.at(8500)));
    ASSERT_TRUE(fila.Descarrega(saidaTrecho, posicoes.at(10), posicoes.at(12)));
    ASSERT_TRUE(saidaTrecho.Conclui());
    EXPECT_EQ(TClaSaidaSintegra::LeRegistros(trecho.data()), registros.mid(4000, 4500) + registros.mid(10, 2));
}

// The output names the first record it refuses by its line, takes nothing after it, and folds
// what the code page lacks, telling which lines.
TEST(SaidaSintegra, RecusaPelaLinhaEDobraOQueNaoCabe) {
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    TClaSaidaSintegra saida(bytes);
    // "50ŐRS" has a letter the code page lacks; the output folds it and stays Ok.
    saida << registro(QStringLiteral("10A")) << registro(QStringLiteral("50ŐRS"));
    EXPECT_TRUE(saida.Ok());
    // The third record has a newline at position 4, so it is refused; the valid fourth record is
    // not taken after that.
    saida << registro(QStringLiteral("54A\nB")) << registro(QStringLiteral("54C"));
    EXPECT_FALSE(saida.Ok());
    EXPECT_TRUE(saida.Erro().startsWith(QStringLiteral("O registro 3 do arquivo (tipo 54) tem na posição 4 um "
                                                       "caractere de controle")))
        << qPrintable(saida.Erro());
    // Conclui fails once any record has been refused.
    EXPECT_FALSE(saida.Conclui());
    EXPECT_EQ(saida.Quantidade(), 2);
    EXPECT_EQ(saida.Dobrados(), (QList<TRegistroDobrado>{{2, QStringLiteral("50")}}));

    QBuffer outro;
    outro.open(QIODevice::WriteOnly);
    TClaSaidaSintegra curta(outro);
    // "11B" is 3 characters long, so it is refused by its length as record 2.
    curta << registro(QStringLiteral("10A")) << QStringLiteral("11B");
    EXPECT_TRUE(curta.Erro().startsWith(QStringLiteral("O registro 2 do arquivo (tipo 11) tem 3 caracteres")));
}

// Sorting on disk: with a memory limit far below the data, entries come out in key order (equal
// keys in the order they went in) after merging several runs; within the limit, from memory.
TEST(OrdenacaoExterna, OrdenaEmSequenciasNoDisco) {
    // 16 KiB forces sorted runs on disk that must then be merged; 64 MiB holds all the data, so no
    // run is written.
    for (const qsizetype limite : {qsizetype(16 << 10), qsizetype(64 << 20)}) {
        SCOPED_TRACE(limite);
        TClaOrdenacaoExterna ordem(limite);
        QList<std::pair<QByteArray, QByteArray>> esperado;
        quint32 semente = 12345;
        for (int i = 0; i < 5000; ++i) {
            // The seed is fixed, so the same 5000 entries come out on every run.
            semente = semente * 1103515245u + 12345u;
            // Few distinct keys of varied length, so that many are equal; one byte above 0x7F.
            QByteArray chave = QByteArray::number((semente >> 16) % 300);
            if (i % 7 == 0)
                chave.append(char(0xE9));
            // The data varies in length: the digits of i repeated 1 to 5 times.
            const QByteArray dados = QByteArray::number(i).repeated(1 + i % 5);
            ordem.Acrescenta(chave, dados);
            esperado.append({chave, dados});
        }
        // Keys ascending, and entries with equal keys in the order they were added; this is the
        // order the sort must match.
        std::stable_sort(esperado.begin(), esperado.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        QList<std::pair<QByteArray, QByteArray>> saida;
        // Conclui passes each entry to the callback in key order; the callback returns true to
        // keep going.
        ASSERT_TRUE(ordem.Conclui([&](const QByteArray& chave, const QByteArray& dados) {
            saida.append({chave, dados});
            return true;
        })) << qPrintable(ordem.Erro());
        EXPECT_EQ(saida, esperado);
        if (limite < (1 << 20))
            EXPECT_GT(ordem.Sequencias(), 3);
        else
            EXPECT_EQ(ordem.Sequencias(), 0);
    }
}
