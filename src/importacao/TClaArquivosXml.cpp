#include "importacao/TClaArquivosXml.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include <algorithm>

namespace {

bool EhZip(const QString& nome) {
    return nome.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive);
}

bool EhXml(const QString& nome) {
    return nome.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive);
}

zip_t* AbreZip(const QString& caminho) {
    int erro = 0;
    return zip_open(QFile::encodeName(caminho).constData(), ZIP_RDONLY, &erro);
}

// The .xml entries of an archive, sorted; none when it cannot be opened (reading it then says why).
QStringList EntradasXml(const QString& caminho) {
    QStringList nomes;
    zip_t* z = AbreZip(caminho);
    if (!z)
        return nomes;
    const zip_int64_t total = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < total; ++i) {
        const char* nome = zip_get_name(z, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!nome)
            continue;
        const QString n = QString::fromUtf8(nome);
        if (EhXml(n) && !n.endsWith(QLatin1Char('/')))
            nomes << n;
    }
    zip_close(z);
    std::sort(nomes.begin(), nomes.end());
    return nomes;
}

void AcrescentaArquivo(const QString& caminho, QList<TArquivoXml>& lista) {
    if (EhZip(caminho) && QFileInfo(caminho).isFile()) {
        const QStringList entradas = EntradasXml(caminho);
        if (entradas.isEmpty()) {
            lista << TArquivoXml{caminho, caminho, caminho, QString()};
            return;
        }
        for (const QString& e : entradas)
            lista << TArquivoXml{caminho + QLatin1Char('/') + e, caminho, caminho, e};
        return;
    }
    lista << TArquivoXml{caminho, caminho, QString(), QString()};
}

} // namespace

QList<TArquivoXml> ListaArquivosXml(const QStringList& nomes) {
    QList<TArquivoXml> lista;
    for (const QString& nome : nomes) {
        const QFileInfo info(nome);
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
        std::sort(achados.begin(), achados.end());
        for (const QString& caminho : std::as_const(achados))
            AcrescentaArquivo(caminho, lista);
    }
    return lista;
}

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
        QFile f(arquivo.Nome);
        if (!f.open(QIODevice::ReadOnly)) {
            erro = QStringLiteral("arquivo não pode ser lido (%1)").arg(f.errorString());
            return false;
        }
        bytes = f.read(limite + 1);
        if (f.error() != QFileDevice::NoError) {
            erro = QStringLiteral("arquivo não pode ser lido (%1)").arg(f.errorString());
            return false;
        }
    } else {
        if (!zip_ || zip_->caminho != arquivo.Zip) {
            zip_ = std::make_unique<Zip>();
            zip_->caminho = arquivo.Zip;
            zip_->z = AbreZip(arquivo.Zip);
        }
        if (!zip_->z) {
            erro = QStringLiteral("arquivo zip não pode ser aberto");
            return false;
        }
        if (arquivo.Entrada.isEmpty()) {
            erro = QStringLiteral("arquivo zip sem arquivos xml");
            return false;
        }
        zip_file_t* f = zip_fopen(zip_->z, arquivo.Entrada.toUtf8().constData(), 0);
        if (!f) {
            erro =
                QStringLiteral("arquivo do zip não pode ser lido (%1)").arg(QString::fromUtf8(zip_strerror(zip_->z)));
            return false;
        }
        char bloco[65536];
        zip_int64_t lidos = 0;
        while ((lidos = zip_fread(f, bloco, sizeof bloco)) > 0 && bytes.size() <= limite)
            bytes.append(bloco, qsizetype(lidos));
        const bool falhou = lidos < 0;
        zip_fclose(f);
        if (falhou) {
            erro = QStringLiteral("arquivo do zip corrompido");
            return false;
        }
    }
    if (bytes.size() > limite) {
        erro = QStringLiteral("arquivo maior que %1 MB").arg(limite / (1024 * 1024));
        return false;
    }
    return true;
}
