/*
 * Implements the crash-safe file helpers. CopiaArquivoSincronizado streams a file in 1 MiB blocks
 * into a newly created target, checks the byte count and forces the result to disk.
 * SubstituiArquivo swaps a finished file in with one std::filesystem::rename and then syncs its
 * folder. TTravaArquivo takes a non-blocking flock on Unix and releases it when its descriptor
 * closes in the destructor; SubstituiArquivoLivre holds an exclusive one around the rename.
 * CopiaSubstituindo chains the pieces: it copies to a ".gravando" file beside the target, renames
 * that over the target, and removes the temporary on any failure.
 */
#include "manutencao/ZepArquivoSeguro.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace {

// Converts the Qt path to what the filesystem API takes: wide characters on Windows and the bytes
// of QFile::encodeName elsewhere, so the rename sees the same name QFile would open.
std::filesystem::path caminhoNativo(const QString& arquivo) {
#ifdef Q_OS_WIN
    return std::filesystem::path(arquivo.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(arquivo).toStdString());
#endif
}

// flush only moves Qt's buffer into the system, and fsync then waits until the system has written
// the file to the device. On other platforms a successful flush alone counts as success.
bool sincroniza(QFile& arquivo) {
    if (!arquivo.flush())
        return false;
#ifdef Q_OS_UNIX
    return ::fsync(arquivo.handle()) == 0;
#else
    return true;
#endif
}

// The rename itself must reach the disk too, or a crash could bring the old name back.
void sincronizaPasta(const QString& pasta) {
#ifdef Q_OS_UNIX
    // A folder opened read-only gives a descriptor fsync accepts. Failures to open or sync are
    // ignored, because the rename has already happened.
    const int fd = ::open(QFile::encodeName(pasta).constData(), O_RDONLY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(pasta);
#endif
}

} // namespace

bool CopiaArquivoSincronizado(const QString& origem, const QString& destino, QString& erro) {
    QFile entrada(origem);
    if (!entrada.open(QIODevice::ReadOnly)) {
        erro = QStringLiteral("Não foi possível ler ") + QDir::toNativeSeparators(origem) + QStringLiteral(": ") +
               entrada.errorString();
        return false;
    }
    QFile saida(destino);
    // NewOnly makes the open fail when destino already exists, so an existing file is never
    // overwritten here. This is why callers remove leftovers first.
    if (!saida.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        erro = QStringLiteral("Não foi possível criar ") + QDir::toNativeSeparators(destino) + QStringLiteral(": ") +
               saida.errorString();
        return false;
    }
    bool ok = true;
    qint64 copiados = 0;
    QByteArray bloco;
    while (ok && !entrada.atEnd()) {
        bloco = entrada.read(1024 * 1024);
        // Only an empty block with an error set stops the loop. An empty block without an error is
        // written as zero bytes.
        if (bloco.isEmpty() && entrada.error() != QFileDevice::NoError) {
            erro = QStringLiteral("Falha na leitura de ") + QDir::toNativeSeparators(origem) + QStringLiteral(": ") +
                   entrada.errorString();
            ok = false;
        } else if (saida.write(bloco) != bloco.size()) {
            erro = QStringLiteral("Falha na gravação de ") + QDir::toNativeSeparators(destino) + QStringLiteral(": ") +
                   saida.errorString();
            ok = false;
        }
        // The count also grows on a failed step, but it is only checked while ok is still true.
        copiados += bloco.size();
    }
    // Compares the bytes written with the size the source reports now. For example, 4 MiB copied
    // of a 5 MiB file marks the copy incomplete.
    if (ok && copiados != entrada.size()) {
        erro = QStringLiteral("Cópia incompleta de ") + QDir::toNativeSeparators(origem);
        ok = false;
    }
    if (ok && !sincroniza(saida)) {
        erro = QStringLiteral("Falha na gravação de ") + QDir::toNativeSeparators(destino) + QStringLiteral(": ") +
               saida.errorString();
        ok = false;
    }
    // close can still write buffered data and fail, so the error state is read after it.
    saida.close();
    if (ok && saida.error() != QFileDevice::NoError) {
        erro = QStringLiteral("Falha na gravação de ") + QDir::toNativeSeparators(destino) + QStringLiteral(": ") +
               saida.errorString();
        ok = false;
    }
    // Only a file this call created is removed, since NewOnly refused any existing one.
    if (!ok)
        QFile::remove(destino);
    return ok;
}

bool SubstituiArquivo(const QString& novo, const QString& destino, QString& erro) {
    std::error_code codigo;
    // The rename replaces an existing destino in one step. Callers keep novo beside destino so the
    // rename stays on one file system.
    std::filesystem::rename(caminhoNativo(novo), caminhoNativo(destino), codigo);
    if (codigo) {
        erro = QStringLiteral("Não foi possível substituir ") + QDir::toNativeSeparators(destino) +
               QStringLiteral(": ") + QString::fromStdString(codigo.message());
        return false;
    }
    // The folder is synced only after a successful rename, and the sync's own result is not
    // checked.
    sincronizaPasta(QFileInfo(destino).absolutePath());
    return true;
}

TTravaArquivo::TTravaArquivo(const QString& arquivo, bool exclusiva) {
#ifdef Q_OS_UNIX
    // Read-only access is enough for flock. O_CLOEXEC keeps the descriptor, and with it the lock,
    // out of child processes.
    fd_ = ::open(QFile::encodeName(arquivo).constData(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
        erro_ = QStringLiteral("Não foi possível abrir ") + QDir::toNativeSeparators(arquivo);
        return;
    }
    // LOCK_NB makes a lock held elsewhere fail at once with EWOULDBLOCK instead of waiting, which
    // yields the "in use" message; any other errno gets the generic one. fd_ stays open on this
    // path and is closed by the destructor.
    if (::flock(fd_, (exclusiva ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
        erro_ = errno == EWOULDBLOCK
                    ? QStringLiteral("O banco de dados está em uso: ") + QDir::toNativeSeparators(arquivo)
                    : QStringLiteral("Não foi possível travar ") + QDir::toNativeSeparators(arquivo);
        return;
    }
#else
    // Elsewhere the system itself refuses to replace or share a file the engine holds open.
    Q_UNUSED(arquivo);
    Q_UNUSED(exclusiva);
#endif
    // On Unix this is reached only when flock succeeded; on other platforms it is always reached.
    obtida_ = true;
}

TTravaArquivo::~TTravaArquivo() {
#ifdef Q_OS_UNIX
    if (fd_ >= 0)
        ::close(fd_); // releases the lock
#endif
}

bool SubstituiArquivoLivre(const QString& novo, const QString& destino, QString& erro) {
    // With no destino there is nothing to lock, so the rename goes ahead directly.
    if (!QFileInfo::exists(destino))
        return SubstituiArquivo(novo, destino, erro);
    // The lock lives until the function returns, so the rename runs while the file is held.
    const TTravaArquivo trava(destino, true);
    if (!trava.Obtida()) {
        erro = trava.Erro();
        return false;
    }
    return SubstituiArquivo(novo, destino, erro);
}

bool SincronizaArquivo(const QString& arquivo, QString& erro) {
    QFile f(arquivo);
    // Opening the finished file again and syncing it forces what the engine wrote to disk. An open
    // failure and a sync failure produce the same message.
    if (!f.open(QIODevice::ReadWrite) || !sincroniza(f)) {
        erro = QStringLiteral("Falha na gravação de ") + QDir::toNativeSeparators(arquivo) + QStringLiteral(": ") +
               f.errorString();
        return false;
    }
    return true;
}

bool CopiaSubstituindo(const QString& origem, const QString& destino, QString& erro) {
    // For example, base.fdb gets base.fdb.gravando. A leftover is removed first because the copy
    // opens its target with NewOnly.
    const QString temporario = destino + QStringLiteral(".gravando");
    QFile::remove(temporario);
    if (!CopiaArquivoSincronizado(origem, temporario, erro))
        return false;
    // On a failed rename the complete copy is deleted, and destino is left as it was.
    if (!SubstituiArquivo(temporario, destino, erro)) {
        QFile::remove(temporario);
        return false;
    }
    return true;
}
