/*
 * Finds database files with the file finder, writes a copy of the current database into a backup
 * folder, and restores the newest valid copy back. Grava walks every file found under the data
 * folder, both to drive the progress and to match the database by canonical path. It copies under
 * a shared lock through CopiaSubstituindo. Restaura gathers the copies named with the prefix and
 * tries them newest first through a ".restaurando" file beside the database. It checks that each
 * holds the informant and swaps in the first that passes, collecting each failure's reason.
 */
#include "manutencao/ZepCopiaSeguranca.h"

#include "common/TClaFileFinder.h"
#include "manutencao/ZepArquivoSeguro.h"
#include "manutencao/ZepServicosFdb.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

// canonicalFilePath resolves links and ".." but is empty for a missing file, so the cleaned
// absolute path is used then. Comparing these results makes different spellings of the same file
// equal.
QString caminhoAbsoluto(const QString& arquivo) {
    const QFileInfo fi(arquivo);
    const QString canonico = fi.canonicalFilePath();
    return canonico.isEmpty() ? QDir::cleanPath(fi.absoluteFilePath()) : canonico;
}

void chama(const std::function<void()>& f) {
    if (f)
        f();
}

} // namespace

QStringList ZepCopiaSeguranca::ArquivosBanco(const QString& pasta) {
    TClaFileFinder finder;
    // Read-only, hidden, system and archive files are all included.
    finder.FileAttr = {TFileAttr::ffaReadOnly, TFileAttr::ffaHidden, TFileAttr::ffaSysFile, TFileAttr::ffaArchive};
    finder.InSubFolders = true;
    finder.FileMask = {QStringLiteral("*.fdb")};
    finder.Sorted = true;
    finder.SetPath(pasta);
    // SetPath keeps the working folder for a folder that does not exist: then there is nothing.
    if (!QFileInfo(pasta).isDir())
        return {};
    return finder.SearchForFiles();
}

// Only the file name is kept. For example, /dados/SP_1_2_ZEP.FDB gives COPIA_SP_1_2_ZEP.FDB.
QString ZepCopiaSeguranca::NomeCopia(const QString& arquivoBanco) {
    return kPrefixoCopia + QFileInfo(arquivoBanco).fileName();
}

// Worked example: "SP_123_456_ZEP.FDB" loses the suffix (checked without case) to become
// "SP_123_456", which splits into UF "SP", CNPJ "123" and IE "456". The key is empty for any of
// these: a count of parts other than three, a UF not two characters long, or an empty CNPJ. An
// empty IE is accepted, as in "SP_123__ZEP.FDB".
TChaveInformante ZepCopiaSeguranca::ChaveDoNome(const QString& arquivoBanco) {
    const QString nome = QFileInfo(arquivoBanco).fileName();
    const QString sufixo = QStringLiteral("_ZEP.FDB");
    if (!nome.endsWith(sufixo, Qt::CaseInsensitive))
        return {};
    const QStringList partes = nome.left(nome.size() - sufixo.size()).split(QLatin1Char('_'));
    if (partes.size() != 3 || partes.at(0).size() != 2 || partes.at(1).isEmpty())
        return {};
    TChaveInformante chave;
    chave.UF = partes.at(0);
    chave.CNPJ = partes.at(1);
    chave.IE = partes.at(2);
    return chave;
}

TResultadoCopia ZepCopiaSeguranca::Grava(const QString& dadosPath, const QString& arquivoBanco, const QString& pasta,
                                         const TAcompanhamentoCopia& acompanha, QString& erro) {
    const QStringList arquivos = ArquivosBanco(dadosPath);
    if (acompanha.inicio)
        acompanha.inicio(static_cast<int>(arquivos.size()));
    const QString banco = caminhoAbsoluto(arquivoBanco);
    TResultadoCopia resultado = TResultadoCopia::NaoEncontrada;
    for (const QString& entrada : arquivos) {
        // Each entry's path is the text before its first comma.
        const QString caminho = entrada.section(QLatin1Char(','), 0, 0);
        // Once a result is set, the remaining entries only advance the progress. So at most one
        // file is copied, and the progress still reaches the total.
        if (resultado != TResultadoCopia::NaoEncontrada || !QFileInfo::exists(caminho) ||
            caminhoAbsoluto(caminho) != banco) {
            chama(acompanha.avanca);
            continue;
        }
        const QString destino = QDir(pasta).filePath(NomeCopia(caminho));
        // An existing copy is kept unless substituir is set and agrees. Declining gives Cancelada,
        // and the loop still counts the remaining files.
        if (QFileInfo::exists(destino) && (!acompanha.substituir || !acompanha.substituir(destino))) {
            resultado = TResultadoCopia::Cancelada;
        } else if (const TTravaArquivo leitura(caminho, false); !leitura.Obtida()) {
            // A file the engine holds open may be half-written: its bytes are no copy.
            erro = leitura.Erro();
            return TResultadoCopia::Falhou;
        } else if (!QDir().mkpath(pasta) || !CopiaSubstituindo(caminho, destino, erro)) {
            if (erro.isEmpty())
                erro = QStringLiteral("Não foi possível criar a pasta ") + QDir::toNativeSeparators(pasta);
            return TResultadoCopia::Falhou;
        } else {
            resultado = TResultadoCopia::Feita;
        }
        chama(acompanha.avanca);
    }
    return resultado;
}

TResultadoCopia ZepCopiaSeguranca::Restaura(const QString& pasta, const QString& arquivoBanco,
                                            const TChaveInformante& chave, const TAcompanhamentoCopia& acompanha,
                                            QString& erro) {
    // The progress runs over every database file under pasta, whether or not it is a copy.
    const QStringList arquivos = ArquivosBanco(pasta);
    if (acompanha.inicio)
        acompanha.inicio(static_cast<int>(arquivos.size()));
    const QString nomeBanco = QFileInfo(arquivoBanco).fileName();
    QList<QFileInfo> candidatas;
    for (const QString& entrada : arquivos) {
        const QFileInfo fi(entrada.section(QLatin1Char(','), 0, 0));
        // Only a name with the prefix is a copy: a database file of the same name is not one.
        if (fi.fileName().startsWith(kPrefixoCopia) && fi.fileName().mid(kPrefixoCopia.size()) == nomeBanco &&
            fi.exists())
            candidatas << fi;
        chama(acompanha.avanca);
    }
    if (candidatas.isEmpty())
        return TResultadoCopia::NaoEncontrada;
    // Sorted newest modification first. stable_sort keeps the finder's sorted order among copies
    // with the same time.
    std::stable_sort(candidatas.begin(), candidatas.end(),
                     [](const QFileInfo& a, const QFileInfo& b) { return a.lastModified() > b.lastModified(); });

    // Beside the database, so the final rename stays on one file system; not "*.fdb", so an
    // interrupted restore never shows up as an informant.
    const QString temporario = arquivoBanco + QStringLiteral(".restaurando");
    // Holds one reason per copy tried, joined in order into erro.
    QStringList falhas;
    for (const QFileInfo& copia : candidatas) {
        // Each attempt starts without a temporary file, because the copy opens it with NewOnly.
        QFile::remove(temporario);
        QString motivo;
        // The steps stop at the first failure, with its reason in motivo. VerificaBanco with the
        // key rejects a copy of another informant. Only a copy that passed every step reaches the
        // rename, and the first one that does ends the search.
        if (CopiaArquivoSincronizado(copia.filePath(), temporario, motivo) &&
            ZepServicosFdb::VerificaBanco(temporario, chave, motivo) && SincronizaArquivo(temporario, motivo) &&
            SubstituiArquivoLivre(temporario, arquivoBanco, motivo))
            return TResultadoCopia::Feita;
        QFile::remove(temporario);
        falhas << QDir::toNativeSeparators(copia.filePath()) + QStringLiteral(":\r") + motivo;
    }
    // Reached only when every candidate failed, so nothing was renamed over the database.
    erro = falhas.join(QStringLiteral("\r\r"));
    return TResultadoCopia::Falhou;
}
