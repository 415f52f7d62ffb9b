/*
 * Compacts a database by an engine backup and restore. The database is backed up to the .bkp work
 * file, restored into a .compactando file, opened to check it, synced to disk, and renamed over
 * the database under an exclusive lock. Leftover side files are removed before starting. The work
 * file is removed after the restore whatever the result, and the new file is removed on failure;
 * on success it has become the database.
 */
#include "manutencao/ZepCompactacao.h"

#include "common/ZepUtil.h"
#include "manutencao/ZepArquivoSeguro.h"
#include "manutencao/ZepServicosFdb.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Only the last suffix is replaced, because completeBaseName keeps inner dots. For example,
// /dados/a.b.fdb gives /dados/a.b.bkp.
QString comExtensao(const QString& arquivo, const QString& extensao) {
    const QFileInfo fi(arquivo);
    return fi.dir().filePath(fi.completeBaseName() + extensao);
}

} // namespace

QString ZepCompactacao::ArquivoTrabalho(const QString& fileNameBco) {
    return comExtensao(fileNameBco, QStringLiteral(".bkp"));
}

QString ZepCompactacao::ArquivoNovo(const QString& fileNameBco) {
    return comExtensao(fileNameBco, QStringLiteral(".compactando"));
}

TResultado ZepCompactacao::Compacta(const QString& fileNameBco, const std::function<void(const QString&)>& linha) {
    // Wraps the optional callback so every step can write lines even when none was given.
    const auto escreve = [&linha](const QString& texto) {
        if (linha)
            linha(texto);
    };
    if (!QFileInfo::exists(fileNameBco)) {
        escreve(QString());
        escreve(QStringLiteral("Arquivo não encontrado: ") + fileNameBco);
        escreve(QString());
        return TResultado::Falha(DialogKind::Warning, QString());
    }
    const QDateTime inicio = QDateTime::currentDateTime();
    const QString trabalho = ArquivoTrabalho(fileNameBco);
    const QString novo = ArquivoNovo(fileNameBco);
    // Leftovers of an interrupted run are of no use.
    QFile::remove(trabalho);
    QFile::remove(novo);

    QString erro;
    if (!ZepServicosFdb::Backup(fileNameBco, trabalho, escreve, erro)) {
        // A partial backup is removed. The database was only read, so it is unchanged.
        QFile::remove(trabalho);
        return TResultado::Erro(QStringLiteral("Falha no backup de ") + fileNameBco + QStringLiteral("\r\r") + erro);
    }
    escreve(QString());
    escreve(QStringLiteral("Restaurando ") + fileNameBco);
    escreve(QString());
    // A backup that reported success but left no work file is returned as a warning, not an error.
    if (!QFileInfo::exists(trabalho))
        return TResultado::Falha(DialogKind::Warning, QStringLiteral("Arquivo Backup não encontrado: \r\r") + trabalho);
    // The && chain stops at the first failed step and leaves that step's message in erro. The
    // rename comes last, so the database is replaced only after the restored file opened and
    // reached the disk. An empty key makes VerificaBanco only check that TBID can be counted.
    const bool restaurou = ZepServicosFdb::Restaura(trabalho, novo, escreve, erro) &&
                           ZepServicosFdb::VerificaBanco(novo, {}, erro) && SincronizaArquivo(novo, erro) &&
                           SubstituiArquivoLivre(novo, fileNameBco, erro);
    // The work file is removed on both paths, since the restored file no longer needs it.
    QFile::remove(trabalho);
    if (!restaurou) {
        QFile::remove(novo);
        return TResultado::Erro(QStringLiteral("Falha na restauração de ") + fileNameBco +
                                QStringLiteral("\r\rO banco de dados não foi alterado.\r\r") + erro);
    }
    const QDateTime fim = QDateTime::currentDateTime();
    escreve(QString());
    escreve(QStringLiteral("Compactação efetuada com sucesso."));
    escreve(QString());
    escreve(FormatTimeSpent(inicio, fim));
    return {};
}
