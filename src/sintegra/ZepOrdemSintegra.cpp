#include "sintegra/ZepOrdemSintegra.h"

#include "common/ZepWindows1252.h"

namespace {

// The bytes a field will have in the file: characters the code page lacks are folded first.
QByteArray bytesNoArquivo(QStringView campo) {
    for (const QChar c : campo)
        if (c.unicode() >= 0x80)
            return CodificaWindows1252(DobraWindows1252(campo.toString(), true));
    return campo.toLatin1();
}

} // namespace

QByteArray ChaveOrdemRegistro(const QString& registro) {
    const QByteArray tipo = registro.left(registro.startsWith(QLatin1String("61R")) ? 3 : 2).toLatin1();
    const TChaveOrdemSintegra chave = ChaveOrdemSintegra(std::string_view(tipo.constData(), std::size_t(tipo.size())));
    QByteArray k;
    for (int i = 0; i < chave.n; ++i) {
        const auto [inicio, largura] = chave.trechos[std::size_t(i)];
        k += bytesNoArquivo(QStringView(registro).mid(inicio, largura));
    }
    return k;
}
