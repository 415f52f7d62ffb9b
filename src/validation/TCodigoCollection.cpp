#include "validation/TCodigoCollection.h"

#include "validation/TClaParser.h"

#include <QDir>
#include <QFileInfo>

void TCodigoCollection::Add(const QString& codigo, const QString& descricao) {
    if (!FPrimeiro.contains(codigo))
        FPrimeiro.insert(codigo, int(FItems.size()));
    FItems.append(TCodigoCollectionItem{codigo, descricao});
}

void TCodigoCollection::Clear() {
    FItems.clear();
    FPrimeiro.clear();
}

const TCodigoCollectionItem* TCodigoCollection::Find(const QString& codigo) const {
    const auto it = FPrimeiro.constFind(codigo);
    return it == FPrimeiro.constEnd() ? nullptr : &FItems.at(it.value());
}

namespace {

// The tables folder was made on a system where file names ignore case; accept "tabcfop.txt"
// for "TABCFOP.TXT" when the exact name is not there.
QString arquivoExistente(const QString& arquivo) {
    const QFileInfo info(arquivo);
    if (info.isFile())
        return arquivo;
    const QDir dir = info.absoluteDir();
    const QStringList nomes = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString& nome : nomes)
        if (nome.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return dir.filePath(nome);
    return QString();
}

} // namespace

void TCodigoCollection::LoadFromFile(const QString& nomeArquivo) {
    FErro.clear();
    Clear();
    const QString arquivo = arquivoExistente(nomeArquivo);
    if (arquivo.isEmpty())
        return;
    try {
        TClaParser parser;
        parser.ResetFile(arquivo, QLatin1Char('|'));
        while (parser.GetNextLine())
            Add(parser.GetString(0), parser.GetString(1));
        parser.CloseFile();
    } catch (const EInOutError&) {
        Clear();
        FErro = QStringLiteral("Não foi possível ler a tabela %1.").arg(QDir::toNativeSeparators(arquivo));
    }
}
