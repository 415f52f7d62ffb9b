#include "validation/TClaModeloDoc.h"

#include <QDir>

void TClaModeloDoc::Load(const QString& tabPath) {
    FData.LoadFromFile(QDir(tabPath).filePath(QStringLiteral("KV_MOD_DOC.TXT")));
}

QString TClaModeloDoc::GetDescricao(const QString& Codigo) const {
    const TModeloDocCollectionItem* item = FData.Find(Codigo);
    return item ? item->Descricao : QString();
}
