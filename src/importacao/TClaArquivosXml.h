#pragma once
// The XML files of one import, from what the user names: single files, folders (searched
// recursively for .xml and .zip files) and .zip archives (their .xml entries). The list comes in a
// stable order: the names as given, a folder's files and an archive's entries sorted by path.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

struct TArquivoXml {
    QString Nome;   // the file's path, or the archive's path + "/" + the entry's name
    QString Origem; // what the user named that led to it: the file or the archive
    QString Zip;    // the archive, for an entry
    QString Entrada;
};

// Expands the names; a name that is neither a file nor a folder is kept as a file, so that reading
// it reports the failure.
QList<TArquivoXml> ListaArquivosXml(const QStringList& nomes);

// Reads the bytes of the files in turn, keeping the last archive open, since its entries come one
// after another.
class TClaLeitorArquivos {
public:
    TClaLeitorArquivos();
    ~TClaLeitorArquivos();
    TClaLeitorArquivos(const TClaLeitorArquivos&) = delete;
    TClaLeitorArquivos& operator=(const TClaLeitorArquivos&) = delete;

    // False with the reason in `erro` when the file or entry cannot be read, or is larger than `limite`.
    bool Le(const TArquivoXml& arquivo, qint64 limite, QByteArray& bytes, QString& erro);

private:
    struct Zip;
    std::unique_ptr<Zip> zip_;
};
