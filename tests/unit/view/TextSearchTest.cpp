#include "view/TClaTextSearch.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Opened {
    QTemporaryDir dir;
    TClaTextFile file;
    explicit Opened(const QByteArray& content) {
        const QString name = dir.filePath(QStringLiteral("s.txt"));
        QFile f(name);
        f.open(QIODevice::WriteOnly);
        f.write(content);
        f.close();
        file.open(name);
    }
};

TEST(TextSearch, ForwardAndBackwardIgnoreCase) {
    Opened o("Nota um\r\nNOTA dois\r\nsem nada\r\nnota tres\r\n");
    TClaTextSearch s(o.file, QStringLiteral("nOtA"));
    EXPECT_EQ(s.findForward(0).offset, 0);
    EXPECT_EQ(s.findForward(1).offset, 9);
    EXPECT_EQ(s.findForward(10).offset, 30);
    EXPECT_FALSE(s.findForward(31).found());
    EXPECT_EQ(s.findBackward(o.file.size()).offset, 30);
    EXPECT_EQ(s.findBackward(30).offset, 9);
    EXPECT_EQ(s.findBackward(9).offset, 0);
    EXPECT_FALSE(s.findBackward(0).found());
    EXPECT_EQ(s.findForward(0).length, 4);
}

TEST(TextSearch, HitsAcrossWindowBordersAreFound) {
    QByteArray content;
    for (int i = 0; i < 200; ++i)
        content += "linha de teste " + QByteArray::number(i) + "\r\n";
    content += "Ultimo Registro\r\n";
    Opened o(content);
    for (qint64 window : {1, 5, 16, 17, 64, 4096}) {
        SCOPED_TRACE(window);
        TClaTextSearch s(o.file, QStringLiteral("uLTIMO registro"));
        s.setWindowSize(window);
        const qint64 last = content.indexOf("Ultimo");
        EXPECT_EQ(s.findForward(0).offset, last);
        EXPECT_EQ(s.findBackward(o.file.size()).offset, last);
        TClaTextSearch many(o.file, QStringLiteral("TESTE 1"));
        many.setWindowSize(window);
        EXPECT_EQ(many.findForward(0).offset, content.indexOf("teste 1"));
        EXPECT_EQ(many.findBackward(o.file.size()).offset, content.lastIndexOf("teste 1"));
    }
}

TEST(TextSearch, AccentedLettersMatchInBothCasesInEachEncoding) {
    struct Case {
        QByteArray content;
        QString text;
        qint64 expected;
    } cases[] = {
        {"xx A\xc7\xda"
         "CAR",
         QStringLiteral("açúcar"), 3}, // Windows-1252
        {"xx a\xe7\xfa"
         "car",
         QStringLiteral("AÇÚCAR"), 3},           // Windows-1252
        {"x \x9f\x8a", QStringLiteral("ÿš"), 2}, // 1252 pairs that differ by more than 0x20
        {"xx A\xc3\x87\xc3\x9a"
         "CAR",
         QStringLiteral("açúcar"), 3},                    // UTF-8
        {"xx \xd0\x80 \xd1\x80", QStringLiteral("Р"), 6}, // Cyrillic: no false hit on U+0400
        {"abc", QStringLiteral("€"), -1},                 // not in the file
        {"abc \xe2\x82\xac", QStringLiteral("☃"), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        Opened o(c.content);
        TClaTextSearch s(o.file, c.text);
        EXPECT_EQ(s.findForward(0).offset, c.expected);
        EXPECT_EQ(s.findBackward(o.file.size()).offset, c.expected);
    }
}

TEST(TextSearch, EmptyOrUnencodableTextFindsNothing) {
    Opened o("abc\r\n");
    EXPECT_FALSE(TClaTextSearch(o.file, QString()).isUsable());
    TClaTextSearch snowman(o.file, QStringLiteral("a☃"));
    EXPECT_FALSE(snowman.isUsable()); // Windows-1252 has no snowman
    EXPECT_FALSE(snowman.findForward(0).found());
}

} // namespace
