#include "db/TClaMemTable.h"

#include <algorithm>

namespace {

int comparaValores(const QVariant& a, const QVariant& b) {
    const bool aVazio = a.isNull() || (a.typeId() == QMetaType::QString && a.toString().isEmpty());
    const bool bVazio = b.isNull() || (b.typeId() == QMetaType::QString && b.toString().isEmpty());
    if (aVazio || bVazio)
        return aVazio == bVazio ? 0 : (aVazio ? -1 : 1);
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)
        return QString::localeAwareCompare(a.toString(), b.toString());
    const QPartialOrdering ordem = QVariant::compare(a, b);
    if (ordem == QPartialOrdering::Less)
        return -1;
    if (ordem == QPartialOrdering::Greater)
        return 1;
    return 0;
}

} // namespace

TClaMemTable::TClaMemTable(const QList<Campo>& campos, QObject* parent)
    : QAbstractTableModel(parent), campos_(campos) {}

QStringList TClaMemTable::fieldNames() const {
    QStringList nomes;
    for (const Campo& c : campos_)
        nomes << c.nome;
    return nomes;
}

int TClaMemTable::fieldIndex(const QString& nome) const {
    for (int i = 0; i < campos_.size(); ++i)
        if (campos_[i].nome.compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant TClaMemTable::ajusta(int coluna, const QVariant& valor) const {
    const Campo& campo = campos_[coluna];
    if (campo.tipo == QMetaType::QString) {
        QString texto = valor.isNull() ? QString(QLatin1String("")) : valor.toString();
        if (campo.tamanho > 0 && texto.size() > campo.tamanho)
            texto.truncate(campo.tamanho);
        return texto;
    }
    if (valor.isNull())
        return QVariant(QMetaType(campo.tipo));
    QVariant convertido = valor;
    if (!convertido.convert(QMetaType(campo.tipo)))
        return QVariant(QMetaType(campo.tipo));
    return convertido;
}

QVariantList TClaMemTable::linhaVazia() const {
    QVariantList linha;
    linha.reserve(campos_.size());
    for (int i = 0; i < campos_.size(); ++i)
        linha << ajusta(i, QVariant());
    return linha;
}

int TClaMemTable::append(const QVariantMap& valores) {
    QVariantList linha = linhaVazia();
    for (auto it = valores.constBegin(); it != valores.constEnd(); ++it) {
        const int coluna = fieldIndex(it.key());
        Q_ASSERT_X(coluna >= 0, "TClaMemTable::append", "unknown field");
        if (coluna >= 0)
            linha[coluna] = ajusta(coluna, it.value());
    }
    const int row = count();
    beginInsertRows(QModelIndex(), row, row);
    linhas_.append(linha);
    endInsertRows();
    return row;
}

int TClaMemTable::appendRow(const QVariantList& valoresEmOrdem) {
    QVariantList linha = linhaVazia();
    for (int i = 0; i < campos_.size() && i < valoresEmOrdem.size(); ++i)
        linha[i] = ajusta(i, valoresEmOrdem[i]);
    const int row = count();
    beginInsertRows(QModelIndex(), row, row);
    linhas_.append(linha);
    endInsertRows();
    return row;
}

bool TClaMemTable::remove(int row) {
    if (row < 0 || row >= count())
        return false;
    beginRemoveRows(QModelIndex(), row, row);
    linhas_.removeAt(row);
    endRemoveRows();
    return true;
}

void TClaMemTable::clear() {
    beginResetModel();
    linhas_.clear();
    endResetModel();
}

QVariant TClaMemTable::value(int row, int coluna) const {
    if (row < 0 || row >= count() || coluna < 0 || coluna >= campos_.size())
        return {};
    return linhas_[row][coluna];
}

QVariant TClaMemTable::value(int row, const QString& campo) const {
    return value(row, fieldIndex(campo));
}

bool TClaMemTable::setValue(int row, const QString& campo, const QVariant& valor) {
    return setData(index(row, fieldIndex(campo)), valor, Qt::EditRole);
}

int TClaMemTable::locate(const QStringList& nomes, const QVariantList& valores, LocateOptions opcoes) const {
    if (nomes.size() != valores.size())
        return -1;
    QList<int> colunas;
    for (const QString& nome : nomes) {
        const int c = fieldIndex(nome);
        if (c < 0)
            return -1;
        colunas << c;
    }
    const Qt::CaseSensitivity caso = opcoes.testFlag(CaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (int row = 0; row < count(); ++row) {
        bool igual = true;
        for (int i = 0; i < colunas.size() && igual; ++i) {
            const QVariant& atual = linhas_[row][colunas[i]];
            const QVariant procurado = ajusta(colunas[i], valores[i]);
            if (campos_[colunas[i]].tipo == QMetaType::QString) {
                const QString a = atual.toString();
                const QString p = procurado.toString();
                igual = opcoes.testFlag(PartialKey) ? a.startsWith(p, caso) : a.compare(p, caso) == 0;
            } else {
                igual = atual.isNull() == procurado.isNull() && comparaValores(atual, procurado) == 0;
            }
        }
        if (igual)
            return row;
    }
    return -1;
}

void TClaMemTable::sortBy(const QString& campo, Qt::SortOrder ordem) {
    sort(fieldIndex(campo), ordem);
}

void TClaMemTable::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= campos_.size())
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList antes = persistentIndexList();
    // Remember which row each persistent index pointed at, so selections follow their rows.
    QList<int> posicao(count());
    for (int i = 0; i < count(); ++i)
        posicao[i] = i;
    std::stable_sort(posicao.begin(), posicao.end(), [&](int a, int b) {
        const int c = comparaValores(linhas_[a][column], linhas_[b][column]);
        return order == Qt::AscendingOrder ? c < 0 : c > 0;
    });
    QList<QVariantList> novas;
    novas.reserve(count());
    QList<int> novaPosicao(count());
    for (int i = 0; i < posicao.size(); ++i) {
        novas.append(linhas_[posicao[i]]);
        novaPosicao[posicao[i]] = i;
    }
    linhas_ = std::move(novas);
    QModelIndexList depois;
    for (const QModelIndex& idx : antes)
        depois << index(novaPosicao[idx.row()], idx.column());
    changePersistentIndexList(antes, depois);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int TClaMemTable::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

int TClaMemTable::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(campos_.size());
}

QVariant TClaMemTable::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return value(index.row(), index.column());
}

bool TClaMemTable::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || index.row() >= count() || index.column() >= campos_.size())
        return false;
    linhas_[index.row()][index.column()] = ajusta(index.column(), value);
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

QVariant TClaMemTable::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < campos_.size())
        return campos_[section].nome;
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags TClaMemTable::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}
