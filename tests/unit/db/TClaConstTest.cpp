#include "db/TClaConst.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(TClaConst, CredentialsComeFromTheSettingsFileWithDefaults) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Caso {
        const char* nome;
        QByteArray conteudo; // empty: no file at all
        const char* usuario;
        const char* senha;
    };
    const Caso casos[] = {
        {"sem arquivo", "", "SYSDBA", "bolvetrin"},
        {"valores", "[Banco]\nUsuario=OPERADOR\nSenha=s3gr3d0\n", "OPERADOR", "s3gr3d0"},
        {"so usuario", "[Banco]\nUsuario=OUTRO\n", "OUTRO", "bolvetrin"},
        {"vazios", "[Banco]\nUsuario=\nSenha=\n", "SYSDBA", "bolvetrin"},
        {"outro grupo", "[Geral]\nUsuario=X\nSenha=Y\n", "SYSDBA", "bolvetrin"},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString ini = dir.filePath(QStringLiteral("zep%1.ini").arg(n++));
        if (!c.conteudo.isEmpty()) {
            QFile f(ini);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.conteudo);
        }
        const TClaConst constantes(ini);
        EXPECT_EQ(constantes.GetUserBcoFDB(), QString::fromLatin1(c.usuario));
        EXPECT_EQ(constantes.GetPassBcoFDB(), QString::fromLatin1(c.senha));
    }
}

TEST(TClaConst, DefaultFileLivesBesideTheExecutable) {
    EXPECT_EQ(TClaConst::DefaultIniFile(), QCoreApplication::applicationDirPath() + QStringLiteral("/zep.ini"));
}
