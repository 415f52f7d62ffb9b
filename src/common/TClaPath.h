#pragma once
// The folders of an installation: everything lives beside the folder of the executable.

#include <QString>

class TClaPath {
public:
    // exeDir: the folder of the running executable. Creates the folders that are missing.
    explicit TClaPath(const QString& exeDir);

    QString AppPath, BinPath, DadosPath, DocPath, TabPath, TempPath, GeradosPath, BackupPath;
    QString FileNameCFOP, FileNameTabCST, FileNameTabMoDoc;

    // The taxpayer database of an informant: DadosPath + UF_CNPJ_IE_ZEP.FDB (CNPJ and IE trimmed).
    QString NomeBancoInformante(const QString& uf, const QString& cnpj, const QString& ie) const;

    // The installation's layout for the whole process (set by the program at start-up).
    static TClaPath* Instance();
    static void SetInstance(TClaPath* path);

    // Installation folder for an executable folder: a last component named "bin" (any case) is dropped.
    static QString AppPathFor(const QString& exeDir);
};
