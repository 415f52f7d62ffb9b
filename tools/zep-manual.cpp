// Prints the user manual, an HTML page with its pictures beside it, to an A4 PDF file.
// Runs during the build without a screen (offscreen platform).
//
//   zep-manual <Manual.html> <Manual.PDF> [version]

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextDocument>
#include <QUrl>
#include <cstdio>

namespace {

int falha(const QString& texto) {
    std::fprintf(stderr, "zep-manual: %s\n", qUtf8Printable(texto));
    return 1;
}

// Every picture the page names must exist beside it: a manual with holes is not built.
bool carregaFiguras(QTextDocument& doc, const QString& html, const QDir& pasta, QString& erro) {
    static const QRegularExpression img(QStringLiteral(R"re(<img\b[^>]*\bsrc\s*=\s*"([^"]+)")re"),
                                        QRegularExpression::CaseInsensitiveOption);
    auto it = img.globalMatch(html);
    while (it.hasNext()) {
        const QString nome = it.next().captured(1);
        const QImage figura(pasta.filePath(nome));
        if (figura.isNull()) {
            erro = QStringLiteral("figura ausente ou ilegível: ") + pasta.filePath(nome);
            return false;
        }
        doc.addResource(QTextDocument::ImageResource, QUrl(nome), figura);
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3)
        return falha(QStringLiteral("uso: zep-manual <Manual.html> <Manual.PDF> [versão]"));
    const QString entrada = args.at(1);
    const QString saida = args.at(2);

    QFile pagina(entrada);
    if (!pagina.open(QIODevice::ReadOnly))
        return falha(QStringLiteral("não consegui ler ") + entrada);
    QString html = QString::fromUtf8(pagina.readAll());
    html.replace(QStringLiteral("@VERSAO@"), args.size() > 3 ? args.at(3) : QString());

    QTextDocument doc;
    QString erro;
    if (!carregaFiguras(doc, html, QFileInfo(entrada).absoluteDir(), erro))
        return falha(erro);
    doc.setHtml(html);

    // Written beside the target and renamed at the end, so a failed run leaves no half file.
    QSaveFile arquivo(saida);
    if (!arquivo.open(QIODevice::WriteOnly))
        return falha(QStringLiteral("não consegui criar ") + saida);
    {
        QPdfWriter pdf(&arquivo);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Millimeter);
        pdf.setResolution(300);
        pdf.setTitle(doc.metaInformation(QTextDocument::DocumentTitle));
        pdf.setCreator(QStringLiteral("ZEP"));
        doc.print(&pdf);
    }
    if (!arquivo.commit())
        return falha(QStringLiteral("não consegui gravar ") + saida);
    return 0;
}
