/*
 * Expands the user's names into a flat list of XML sources and reads their bytes. ListaArquivosXml
 * walks folders recursively, sorts what it finds and turns each .zip into one item per .xml entry,
 * or a single item without an entry when the archive has none or cannot be opened.
 * TClaLeitorArquivos::Le reads plain files with QFile and archive entries with libzip by index. It
 * keeps the last archive open in `zip_`, so consecutive entries of one archive share one handle.
 * Both paths stop once the data passes `limite`.
 */
#include "importacao/TClaArquivosXml.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

bool EhZip(const QString& nome) {
    return nome.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive);
}

bool EhXml(const QString& nome) {
    return nome.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive);
}

zip_t* AbreZip(const QString& caminho) {
    int erro = 0;
    // The libzip error code is discarded; callers only check for a null handle.
    return zip_open(QFile::encodeName(caminho).constData(), ZIP_RDONLY, &erro);
}

bool ArquivoComum(const QString& caminho) {
    std::error_code erro;
    // The error_code overload does not throw: a missing or unreadable path just gives false.
    return std::filesystem::is_regular_file(std::filesystem::path(QFile::encodeName(caminho).toStdString()), erro);
}

// The .xml entries of an archive with their positions, sorted by name, then position; none when it
// cannot be opened (reading it then says why).
QList<QPair<QString, qint64>> EntradasXml(const QString& caminho) {
    QList<QPair<QString, qint64>> entradas;
    zip_t* z = AbreZip(caminho);
    if (!z)
        return entradas;
    const zip_int64_t total = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < total; ++i) {
        // ZIP_FL_ENC_GUESS has libzip return names it guesses are not UTF-8 converted to UTF-8,
        // which fromUtf8 below expects.
        const char* nome = zip_get_name(z, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!nome)
            continue;
        const QString n = QString::fromUtf8(nome);
        // Directory entries, whose names end in '/', are skipped.
        if (EhXml(n) && !n.endsWith(QLatin1Char('/')))
            entradas.append({n, qint64(i)});
    }
    zip_close(z);
    // Pairs sort by name, then by index, so equal names keep their archive order.
    std::sort(entradas.begin(), entradas.end());
    return entradas;
}

void AcrescentaArquivo(const QString& caminho, QList<TArquivoXml>& lista) {
    if (EhZip(caminho) && ArquivoComum(caminho)) {
        const auto entradas = EntradasXml(caminho);
        // An archive that cannot be opened or holds no .xml entry still yields one item with an
        // empty Entrada. Reading it then reports which of the two it was, instead of the archive
        // vanishing from the list.
        if (entradas.isEmpty()) {
            lista << TArquivoXml{caminho, caminho, caminho, QString()};
            return;
        }
        for (qsizetype i = 0; i < entradas.size(); ++i) {
            const auto& [nome, indice] = entradas.at(i);
            // Sorting puts equal names side by side, so only the neighbours need checking. Two
            // "a.xml" entries at positions 3 and 7 are shown with " (entrada 4)" and " (entrada
            // 8)".
            const bool repetido = (i > 0 && entradas.at(i - 1).first == nome) ||
                                  (i + 1 < entradas.size() && entradas.at(i + 1).first == nome);
            QString mostrado = caminho + QLatin1Char('/') + nome;
            if (repetido)
                mostrado += QStringLiteral(" (entrada %1)").arg(indice + 1);
            lista << TArquivoXml{mostrado, caminho, caminho, nome, indice};
        }
        return;
    }
    // Anything else, including a .zip path that is not a regular file, is listed as a plain file.
    lista << TArquivoXml{caminho, caminho, QString(), QString()};
}

} // namespace

QList<TArquivoXml> ListaArquivosXml(const QStringList& nomes) {
    QList<TArquivoXml> lista;
    for (const QString& nome : nomes) {
        const QFileInfo info(nome);
        // A name that is not a folder, even one that does not exist, is passed on as a file.
        if (!info.isDir()) {
            AcrescentaArquivo(nome, lista);
            continue;
        }
        QStringList achados;
        QDirIterator it(nome, {QStringLiteral("*.xml"), QStringLiteral("*.zip")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString caminho = it.next();
            if (EhXml(caminho) || EhZip(caminho))
                achados << caminho;
        }
        // Each folder's finds are sorted by path, so the order does not depend on how the file
        // system lists them.
        std::sort(achados.begin(), achados.end());
        for (const QString& caminho : std::as_const(achados))
            AcrescentaArquivo(caminho, lista);
    }
    return lista;
}

// Owns one archive handle and closes it on destruction, which happens when Le moves to another
// archive or the reader goes away.
struct TClaLeitorArquivos::Zip {
    QString caminho;
    zip_t* z = nullptr;
    ~Zip() {
        if (z)
            zip_close(z);
    }
};

TClaLeitorArquivos::TClaLeitorArquivos() = default;
TClaLeitorArquivos::~TClaLeitorArquivos() = default;

bool TClaLeitorArquivos::Le(const TArquivoXml& arquivo, qint64 limite, QByteArray& bytes, QString& erro) {
    bytes.clear();
    if (arquivo.Zip.isEmpty()) {
        // A path that exists but is not a regular file is refused before opening, because reading
        // a pipe or device might not end. A missing path goes on to open, which reports why.
        if (QFileInfo::exists(arquivo.Nome) && !ArquivoComum(arquivo.Nome)) {
            erro = QStringLiteral("não é um arquivo comum (pasta, pipe ou dispositivo)");
            return false;
        }
        QFile f(arquivo.Nome);
        if (!f.open(QIODevice::ReadOnly)) {
            erro = QStringLiteral("arquivo não pode ser lido (%1)").arg(f.errorString());
            return false;
        }
        // Reading one byte past the limit is enough to detect an oversized file without reading
        // all of it.
        bytes = f.read(limite + 1);
        if (f.error() != QFileDevice::NoError) {
            erro = QStringLiteral("arquivo não pode ser lido (%1)").arg(f.errorString());
            return false;
        }
    } else {
        // The handle is reused only for the same archive path; a new path replaces it, and ~Zip
        // closes the old one.
        if (!zip_ || zip_->caminho != arquivo.Zip) {
            zip_ = std::make_unique<Zip>();
            zip_->caminho = arquivo.Zip;
            zip_->z = AbreZip(arquivo.Zip);
        }
        // A failed open is kept as a null handle, so later entries of the same archive fail here
        // without retrying the open.
        if (!zip_->z) {
            erro = QStringLiteral("arquivo zip não pode ser aberto");
            return false;
        }
        if (arquivo.Entrada.isEmpty()) {
            erro = QStringLiteral("arquivo zip sem arquivos xml");
            return false;
        }
        zip_file_t* f = zip_fopen_index(zip_->z, zip_uint64_t(arquivo.Indice), 0);
        if (!f) {
            erro =
                QStringLiteral("arquivo do zip não pode ser lido (%1)").arg(QString::fromUtf8(zip_strerror(zip_->z)));
            return false;
        }
        char bloco[65536];
        zip_int64_t lidos = 0;
        // The loop stops once more than `limite` bytes are held, keeping at most one block over
        // the limit, which the size check below rejects.
        while ((lidos = zip_fread(f, bloco, sizeof bloco)) > 0 && bytes.size() <= limite)
            bytes.append(bloco, qsizetype(lidos));
        const bool falhou = lidos < 0;
        zip_fclose(f);
        if (falhou) {
            erro = QStringLiteral("arquivo do zip corrompido");
            return false;
        }
    }
    // This check is shared by both paths; the message shows the limit in whole MB, so 10485760
    // shows as 10.
    if (bytes.size() > limite) {
        erro = QStringLiteral("arquivo maior que %1 MB").arg(limite / (1024 * 1024));
        return false;
    }
    return true;
}
