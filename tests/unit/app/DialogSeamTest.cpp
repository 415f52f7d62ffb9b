#include "ScriptedDialogs.h"

#include <gtest/gtest.h>

TEST(DialogSeam, MessagesAndQuestionsReachTheInstalledHandlerInOrder) {
    ScriptedDialogs dialogs;
    dialogs.confirmAnswers.enqueue(true);
    ShowMessageKind(DialogKind::Warning, QStringLiteral("aviso"));
    ShowMessageKind(DialogKind::Error, QStringLiteral("erro"));
    ShowMessageKind(DialogKind::Information, QStringLiteral("info"));
    ShowInformation(QStringLiteral("titulada"));
    EXPECT_TRUE(ConfirmDefaultNo(QStringLiteral("pergunta 1")));  // queued answer
    EXPECT_FALSE(ConfirmDefaultNo(QStringLiteral("pergunta 2"))); // preselected No
    EXPECT_TRUE(ConfirmDefaultYes(QStringLiteral("pergunta 3"))); // preselected Yes

    ASSERT_EQ(dialogs.events.size(), 7);
    EXPECT_EQ(dialogs.events[0].kind, DialogKind::Warning);
    EXPECT_EQ(dialogs.events[1].kind, DialogKind::Error);
    EXPECT_EQ(dialogs.events[2].kind, DialogKind::Information);
    EXPECT_EQ(dialogs.events[3].title, QStringLiteral("Mensagem de Informação"));
    EXPECT_EQ(dialogs.events[4].title, QStringLiteral("Mensagem de Confirmação"));
    EXPECT_EQ(dialogs.events[6].kind, DialogKind::ConfirmYes);
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("pergunta 3"));
}

TEST(DialogSeam, RemovingTheScriptRestoresThePreviousHandler) {
    DialogHandler* before = &CurrentDialogHandler();
    {
        ScriptedDialogs dialogs;
        EXPECT_EQ(&CurrentDialogHandler(), &dialogs);
    }
    EXPECT_EQ(&CurrentDialogHandler(), before);
}
