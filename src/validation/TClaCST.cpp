#include "validation/TClaCST.h"

#include <QDir>

void TClaCST::Load(const QString& tabPath) {
    const QDir dir(tabPath);
    FData.LoadFromFile(dir.filePath(QStringLiteral("TABCST.TXT")));
    FDataO.LoadFromFile(dir.filePath(QStringLiteral("TABCSOSN.TXT")));
}

QString TClaCST::GetDescricao(const QString& Codigo) const {
    if (const TCSTCollectionItem* item = FData.Find(Codigo))
        return item->Descricao;
    if (const TCSTOCollectionItem* item = FDataO.Find(Codigo))
        return item->Descricao;
    return QString();
}
