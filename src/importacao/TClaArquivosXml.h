#pragma once
// The XML files of one import, from what the user names: single files, folders (searched
// recursively for .xml and .zip files) and .zip archives (their .xml entries). The list comes in a
// stable order: the names as given, a folder's files and an archive's entries sorted by path.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

struct TArquivoXml {
    // The file's path, or the archive's path + "/" + the entry's name (with " (entrada N)", its
    // position in the archive, when the archive holds that name more than once).
    QString Nome;
    QString Origem; // what the user named that led to it: the file or the archive
    QString Zip;    // the archive, for an entry
    QString Entrada;
    qint64 Indice = -1; // the entry's position in the archive: entries are opened by it, not by name
};

// Expands the names; a name that is neither a file nor a folder is kept as a file, so that reading
// it reports the failure. Every .xml entry of an archive is listed, the same name as often as it
// is there.
QList<TArquivoXml> ListaArquivosXml(const QStringList& nomes);

// Reads the bytes of the files in turn, keeping the last archive open, since its entries come one
// after another.
class TClaLeitorArquivos {
public:
    TClaLeitorArquivos();
    ~TClaLeitorArquivos();
    TClaLeitorArquivos(const TClaLeitorArquivos&) = delete;
    TClaLeitorArquivos& operator=(const TClaLeitorArquivos&) = delete;

    // False with the reason in `erro` when the file or entry cannot be read, or is larger than
    // `limite`. Only regular files are opened: a pipe or a device would never end.
    bool Le(const TArquivoXml& arquivo, qint64 limite, QByteArray& bytes, QString& erro);

private:
    struct Zip;
    std::unique_ptr<Zip> zip_;
};
