#pragma once
// Credentials of the taxpayer databases. They live in the settings file "zep.ini" beside the
// executable (group "Banco", keys "Usuario" and "Senha") so that a site can change them; when
// the file or a key is missing the built-in defaults apply. The password is never logged or shown.

#include <QString>

class TClaConst {
public:
    // Reads the settings file beside the executable (QCoreApplication must exist).
    TClaConst();
    // Reads the given settings file instead (tests, tools).
    explicit TClaConst(const QString& iniFile);

    // The process-wide instance, created on first use from the file beside the executable.
    static TClaConst& Instance();

    QString GetUserBcoFDB() const { return usuario_; }
    QString GetPassBcoFDB() const { return senha_; }

    static QString DefaultIniFile();

    static inline const QString kUsuarioPadrao = QStringLiteral("SYSDBA");
    static inline const QString kSenhaPadrao = QStringLiteral("bolvetrin");

private:
    void le(const QString& iniFile);

    QString usuario_;
    QString senha_;
};
