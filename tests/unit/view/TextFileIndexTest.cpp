#include "TestSupport.h"
#include "view/TClaTextFile.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString writeFile(const QTemporaryDir& dir, const QByteArray& content) {
    const QString name = dir.filePath(QStringLiteral("t.txt"));
    QFile f(name);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(content);
    return name;
}

// What a plain read says: split at LF, a CR before the LF dropped, no line after a final LF.
QList<QByteArray> plainLines(const QByteArray& content) {
    QList<QByteArray> lines;
    qsizetype start = 0;
    while (start < content.size()) {
        qsizetype nl = content.indexOf('\n', start);
        const bool last = nl < 0;
        if (last)
            nl = content.size();
        QByteArray line = content.mid(start, nl - start);
        if (!last && line.endsWith('\r'))
            line.chop(1);
        lines << line;
        start = nl + 1;
    }
    return lines;
}

QByteArray randomText(int lines, int maxLen, bool crlf) {
    QRandomGenerator rng(1234);
    QByteArray out;
    for (int i = 0; i < lines; ++i) {
        const int len = rng.bounded(maxLen + 1);
        for (int k = 0; k < len; ++k)
            out.append(char('a' + rng.bounded(26)));
        out.append(crlf ? "\r\n" : "\n");
    }
    return out;
}

struct IndexCase {
    const char* name;
    QByteArray content;
};

class TextFileIndex : public ::testing::TestWithParam<IndexCase> {};

TEST_P(TextFileIndex, AnswersTheSameLinesAsAPlainRead) {
    const QByteArray content = GetParam().content;
    const QList<QByteArray> expected = plainLines(content);
    QTemporaryDir dir;
    const QString name = writeFile(dir, content);
    // Tiny blocks exercise the sparse entries; the default ones the usual path.
    const std::pair<int, qint64> shapes[] = {
        {3, 40}, {1, 1}, {TClaLineIndex::kDefaultLinesPerEntry, TClaLineIndex::kDefaultBytesPerEntry}};
    for (auto [lines, bytes] : shapes) {
        SCOPED_TRACE(lines);
        TClaTextFile file(lines, bytes);
        file.setCacheBlocks(2);
        ASSERT_TRUE(file.open(name));
        ASSERT_EQ(file.lineCount(), expected.size());
        EXPECT_EQ(file.size(), content.size());
        qint64 offset = 0;
        qsizetype longest = 0;
        for (qsizetype i = 0; i < expected.size(); ++i) {
            ASSERT_EQ(file.lineBytes(i), expected[i]) << "line " << i;
            ASSERT_EQ(file.lineOffset(i), offset) << "line " << i;
            offset = content.indexOf('\n', offset) + 1;
            longest = std::max(longest, expected[i].size());
        }
        // Backwards too, so blocks are fetched again after leaving the cache.
        for (qsizetype i = expected.size() - 1; i >= 0; i -= 7)
            ASSERT_EQ(file.lineBytes(i), expected[i]) << "line " << i;
        EXPECT_GE(file.index().maxLineBytes(), longest);
        if (lines == 3) {
            EXPECT_LE(file.index().entries().size(), size_t(expected.size() / 3 + content.size() / 40 + 2));
        }
    }
}

QByteArray longLines() {
    QByteArray out;
    out += QByteArray(300 * 1024, 'x') + "\r\n"; // longer than one read of the index pass
    out += "curta\r\n";
    out += QByteArray(70, 'y') + "\n";
    out += QByteArray(600 * 1024, 'z'); // and no final newline
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextFileIndex,
    ::testing::Values(IndexCase{"Lf", "um\ndois\ntres\n"}, IndexCase{"CrLf", "um\r\ndois\r\n\r\ntres\r\n"},
                      IndexCase{"NoFinalNewline", "um\r\ndois\r\ntres"}, IndexCase{"Empty", ""},
                      IndexCase{"OnlyNewlines", "\n\n\r\n\n"}, IndexCase{"LoneCrStaysInTheLine", "a\rb\nc\r"},
                      IndexCase{"LongLines", longLines()}, IndexCase{"ManyLf", randomText(5000, 140, false)},
                      IndexCase{"ManyCrLf", randomText(5000, 300, true)}),
    [](const ::testing::TestParamInfo<IndexCase>& caso) { return std::string(caso.param.name); });

TEST(TextFile, ByteOrderMarkIsNotPartOfTheFirstLine) {
    QTemporaryDir dir;
    TClaTextFile file;
    ASSERT_TRUE(file.open(writeFile(dir, "\xEF\xBB\xBFol\xC3\xA1\nfim\n")));
    EXPECT_EQ(file.encoding(), TextEncoding::Utf8);
    EXPECT_EQ(file.lineCount(), 2);
    EXPECT_EQ(file.line(0), QStringLiteral("olá"));
    EXPECT_EQ(file.lineOffset(0), 3);
}

TEST(TextFile, DecodesWindows1252AndUtf8Files) {
    const QString expected[] = {QStringLiteral("João da Conceição"), QStringLiteral("AÇÚCAR CRISTAL € 10,00"),
                                QStringLiteral("fim")};
    for (const char* name : {"view/acentos_1252.txt", "view/acentos_utf8.txt"}) {
        SCOPED_TRACE(name);
        TClaTextFile file;
        ASSERT_TRUE(file.open(FixturePath(QString::fromLatin1(name))));
        EXPECT_EQ(file.encoding(), QByteArray(name).contains("utf8") ? TextEncoding::Utf8 : TextEncoding::Windows1252);
        ASSERT_EQ(file.lineCount(), 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(file.line(i), expected[i]);
    }
}

TEST(TextFile, ReportFormFeedLinesStayAsTheyAre) {
    TClaTextFile file;
    ASSERT_TRUE(file.open(FixturePath(QStringLiteral("view/relatorio_ff.txt"))));
    ASSERT_EQ(file.lineCount(), 6);
    EXPECT_EQ(file.line(2), QStringLiteral("\f"));
    EXPECT_EQ(file.line(5), QStringLiteral("\f"));
    EXPECT_EQ(file.line(4), QStringLiteral("NOTA 000000002  AÇÚCAR E CAFÉ"));
}

TEST(TextFile, PositionsAndOffsetsMapBothWaysInUtf8) {
    QTemporaryDir dir;
    // "é" takes two bytes, the emoji four bytes and two UTF-16 units, \xFF is invalid (one U+FFFD).
    const QByteArray content = "ab\n\xC3\xA9x\xF0\x9F\x98\x80y\xFFz\r\nfim";
    TClaTextFile file(1, 1);
    ASSERT_TRUE(file.open(writeFile(dir, content)));
    ASSERT_EQ(file.encoding(), TextEncoding::Windows1252); // the stray \xFF makes it not UTF-8
    TClaTextFile utf;
    ASSERT_TRUE(utf.open(writeFile(dir, QByteArray(content).replace('\xFF', '-'))));
    ASSERT_EQ(utf.encoding(), TextEncoding::Utf8);
    EXPECT_EQ(utf.line(1), QStringLiteral("éx\U0001F600y-z"));
    struct {
        qint64 offset;
        TextPosition pos;
    } cases[] = {{0, {0, 0}},  {2, {0, 2}},  {3, {1, 0}},  {5, {1, 1}}, {6, {1, 2}},
                 {10, {1, 4}}, {13, {1, 7}}, {15, {2, 0}}, {18, {2, 3}}};
    for (const auto& c : cases) {
        EXPECT_EQ(utf.positionOf(c.offset), c.pos) << c.offset;
        EXPECT_EQ(utf.offsetOf(c.pos), c.offset) << c.offset;
    }
    EXPECT_EQ(utf.lineLength(1), 7);
    EXPECT_EQ(utf.offsetOf({1, 99}), 13); // a column past the end stops at the line's end
}

TEST(TextFile, MissingFileFailsWithAReason) {
    TClaTextFile file;
    EXPECT_FALSE(file.open(QStringLiteral("/nonexistent/zep/arquivo.txt")));
    EXPECT_FALSE(file.errorString().isEmpty());
    EXPECT_FALSE(file.isOpen());
}

} // namespace
