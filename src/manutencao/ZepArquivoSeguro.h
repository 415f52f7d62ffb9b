#pragma once
// File operations that never leave a database half-written: a copy that is flushed to disk before
// it counts, and a replacement that swaps a finished file in with one rename, so the target is
// always either the old file or the new one.

#include <QString>

// Copies `origem` to `destino` (which must not exist yet) and forces the bytes to disk. On failure
// the partial `destino` is removed and `erro` tells why.
bool CopiaArquivoSincronizado(const QString& origem, const QString& destino, QString& erro);

// Puts `novo` in the place of `destino` with a single rename (an existing `destino` is replaced
// atomically); `novo` must be in the same folder. On failure nothing has changed.
bool SubstituiArquivo(const QString& novo, const QString& destino, QString& erro);

// A database file held for a file operation: the engine keeps an exclusive lock on a database
// file for as long as any connection (of any process) has it open, so taking the lock here proves
// the file is not in use, and holding it keeps it so until the object goes. Exclusive to replace the
// file, shared to read it.
class TTravaArquivo {
public:
    TTravaArquivo(const QString& arquivo, bool exclusiva);
    ~TTravaArquivo();
    TTravaArquivo(const TTravaArquivo&) = delete;
    TTravaArquivo& operator=(const TTravaArquivo&) = delete;

    bool Obtida() const { return obtida_; }
    QString Erro() const { return erro_; }

private:
    int fd_ = -1;
    bool obtida_ = false;
    QString erro_;
};

// SubstituiArquivo, refused while `destino` is in use by a connection.
bool SubstituiArquivoLivre(const QString& novo, const QString& destino, QString& erro);

// Forces a finished file to disk (the engine has closed it).
bool SincronizaArquivo(const QString& arquivo, QString& erro);

// Copies `origem` to `destino` through a temporary file beside `destino` that replaces it only when
// the copy is complete, so an existing `destino` survives a failed copy.
bool CopiaSubstituindo(const QString& origem, const QString& destino, QString& erro);
