// Measures the export of the fiscal-note list: 65,536 rows (the most a spreadsheet export takes)
// written to .xlsx by the export operation, through a sorting model over the list as the screen's
// grid has it, against a bare libxlsxwriter loop writing the same cells with the same formats in
// the same streaming mode; then the same rows to .xls by our own writer. Best of three runs each,
// wall-clock and CPU time, and the peak resident memory of the process.
//
//   zep_bench_export [rows, default 65536] [folder, default /tmp]

#include "db/TClaMemTable.h"
#include "documents/TClaListaNF.h"
#include "export/TClaExportaPlanilha.h"
#include "export/TClaPlanilhaXls.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSortFilterProxyModel>
#include <QTemporaryDir>
#include <xlsxwriter.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>

namespace {

// Appends one row per index with fixed patterns. Rows whose index is a multiple of 7 get "01"
// instead of "55", and multiples of 5 get "ISENTO" in place of a number. Dates cycle through 365
// days from 1 January 2024, five states rotate, and multiples of 3 get "1102". The value is 100 +
// (i·7919 mod 10,000,000) as a qint64.
void preenche(TClaMemTable& lista, int linhas) {
    const char* ufs[] = {"SP", "RJ", "MG", "PR", "BA"};
    for (int i = 0; i < linhas; ++i) {
        lista.appendRow({i % 7 ? QStringLiteral("55") : QStringLiteral("01"), QStringLiteral("1"),
                         QString::number(i + 1).rightJustified(9, QLatin1Char('0')),
                         QString::number(11222333000181LL + i * 97LL).rightJustified(14, QLatin1Char('0')),
                         i % 5 ? QString::number(110042490114LL + i) : QStringLiteral("ISENTO"),
                         QDate(2024, 1, 1).addDays(i % 365), QLatin1String(ufs[i % 5]),
                         i % 3 ? QStringLiteral("5102") : QStringLiteral("1102"),
                         QVariant::fromValue<qint64>(100 + (i * 7919LL) % 10000000), QStringLiteral("012024"), i + 1});
    }
}

// The same cells as the export writes, straight from the list into the library.
bool lacoSimples(const QString& arquivo, const TClaMemTable& lista, const QList<TColunaExportacao>& colunas) {
    const QByteArray nome = QFile::encodeName(arquivo);
    const QByteArray pasta = QFile::encodeName(QFileInfo(arquivo).absolutePath());
    lxw_workbook_options opcoes{};
    // constant_memory makes the library stream each row to a temporary file once a later row is
    // started, so rows must be written in increasing order. The temporary files go to the output's
    // own folder.
    opcoes.constant_memory = LXW_TRUE;
    opcoes.tmpdir = const_cast<char*>(pasta.constData());
    lxw_workbook* livro = workbook_new_opt(nome.constData(), &opcoes);
    lxw_worksheet* folha = workbook_add_worksheet(livro, "Plan1");
    // Every format uses Arial 10; a null number format leaves the cell in the general format.
    auto formato = [livro](const char* numero) {
        lxw_format* f = workbook_add_format(livro);
        format_set_font_name(f, "Arial");
        format_set_font_size(f, 10);
        if (numero)
            format_set_num_format(f, numero);
        return f;
    };
    lxw_format* texto = formato("@");
    lxw_format* geral = formato(nullptr);
    lxw_format* data = formato("dd/mm/yyyy");
    lxw_format* valor = formato("#,##0.00");
    // Column labels go on zero-based row 3 and data starts at row 4, leaving the first three rows
    // empty.
    for (int c = 0; c < colunas.size(); ++c)
        worksheet_write_string(folha, 3, lxw_col_t(c), colunas[c].Rotulo.toUtf8().constData(), geral);
    // Dates become spreadsheet serial numbers, counted in days since 30 December 1899: 1 January
    // 2024 gives 45292.
    const QDate base(1899, 12, 30);
    // Reads the table directly, without the sorting proxy, so the ratio includes what the model
    // and the export add on top.
    for (int r = 0; r < lista.count(); ++r) {
        const auto linha = lxw_row_t(4 + r);
        for (int c = 0; c < colunas.size(); ++c) {
            const QVariant v = lista.value(r, c);
            switch (colunas[c].Tipo) {
            case TTipoCampo::Texto:
                worksheet_write_string(folha, linha, lxw_col_t(c), v.toString().toUtf8().constData(), texto);
                break;
            case TTipoCampo::Data:
                worksheet_write_number(folha, linha, lxw_col_t(c), double(base.daysTo(v.toDate())), data);
                break;
            case TTipoCampo::Numero:
                // Scaled columns hold integer hundredths and are written with the currency format:
                // 12345 becomes 123.45. Unscaled numbers keep the general format.
                worksheet_write_number(folha, linha, lxw_col_t(c),
                                       colunas[c].Escala ? double(v.toLongLong()) / 100.0 : v.toDouble(),
                                       colunas[c].Escala ? valor : geral);
                break;
            // Columns of other types leave their cells empty.
            case TTipoCampo::Outro:
                break;
            }
        }
    }
    return workbook_close(livro) == LXW_NO_ERROR;
}

// Reports fewer rows than the source while forwarding every value read, so the .xls writer stops
// at its row limit. It keeps a reference, so the source must outlive it.
class FonteLimitada : public TFonteExportacao {
public:
    FonteLimitada(const TFonteExportacao& fonte, int linhas) : fonte_(fonte), linhas_(linhas) {}
    int Linhas() const override { return linhas_; }
    QVariant Valor(int linha, int coluna) const override { return fonte_.Valor(linha, coluna); }

private:
    const TFonteExportacao& fonte_;
    int linhas_;
};

struct Tempo {
    double relogio = 1e300, cpu = 1e300;
};

// Best of three, in seconds. A failed run prints and ends the process with status 1, so no time
// from a failed run is ever reported. std::clock counts the CPU time of the whole process.
Tempo melhorDeTres(const std::function<bool()>& trabalho) {
    Tempo melhor;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        const std::clock_t c0 = std::clock();
        t.start();
        if (!trabalho()) {
            std::fprintf(stderr, "falhou\n");
            std::exit(1);
        }
        melhor.relogio = std::min(melhor.relogio, t.nsecsElapsed() / 1e9);
        melhor.cpu = std::min(melhor.cpu, double(std::clock() - c0) / CLOCKS_PER_SEC);
    }
    return melhor;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // atoi turns a non-numeric argument into 0 rows.
    const int linhas = argc > 1 ? std::atoi(argv[1]) : TClaExportaPlanilha::kLimitePlanilha;
    // The XXXXXX becomes a unique suffix. The folder and every file written in it are removed when
    // dir goes out of scope.
    QTemporaryDir dir(QDir(argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("/tmp"))
                          .filePath(QStringLiteral("zep-bench-export-XXXXXX")));
    if (!dir.isValid())
        return 1;

    // lista owns the table. grade is declared after it and so destroyed before it, so the proxy
    // never points at a deleted source.
    std::unique_ptr<TClaMemTable> lista(TClaListaNF::CriaLista());
    preenche(*lista, linhas);
    QSortFilterProxyModel grade;
    grade.setSourceModel(lista.get());
    const QList<TColunaExportacao> colunas = TClaListaNF::ColunasExportacao(*lista);
    // The export reads through the proxy, as the screen's grid does, while the bare loop reads the
    // table directly.
    const TFonteModelo fonte(grade);

    const Tempo bruto =
        melhorDeTres([&] { return lacoSimples(dir.filePath(QStringLiteral("bruto.xlsx")), *lista, colunas); });
    const Tempo xlsx = melhorDeTres([&] {
        return TClaExportaPlanilha::Exporta(colunas, fonte, TClaExportaPlanilha::kVersaoXlsx, dir.path(),
                                            QStringLiteral("EMPRESA DE TESTE LTDA"))
                   .situacao == TClaExportaPlanilha::Resultado::Gerada;
    });
    // A 97-2003 sheet holds the title rows and 65,532 data rows.
    const FonteLimitada fonteXls(fonte, std::min(linhas, TClaPlanilhaXls::MaxLinhasDados));
    const QString arquivoXls = dir.filePath(QStringLiteral("aetmp.xls"));
    const Tempo xls = melhorDeTres([&] {
        return TClaPlanilhaXls::Escreve(arquivoXls, colunas, fonteXls, QStringLiteral("EMPRESA DE TESTE LTDA")) ==
               TResultadoEscrita::Ok;
    });

    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    std::printf("linhas: %d (xls: %d), colunas: %d\n", linhas, fonteXls.Linhas(), int(colunas.size()));
    std::printf("laço simples libxlsxwriter  .xlsx: %.3f s (CPU %.3f s)  %lld bytes\n", bruto.relogio, bruto.cpu,
                QFileInfo(dir.filePath(QStringLiteral("bruto.xlsx"))).size());
    std::printf("exportação                 .xlsx: %.3f s (CPU %.3f s)  %lld bytes\n", xlsx.relogio, xlsx.cpu,
                QFileInfo(dir.filePath(QStringLiteral("aetmp.xlsx"))).size());
    std::printf("exportação                 .xls:  %.3f s (CPU %.3f s)  %lld bytes\n", xls.relogio, xls.cpu,
                QFileInfo(arquivoXls).size());
    // A ratio above 1 means the export is slower than the bare loop.
    std::printf("razão .xlsx (relógio / CPU): %.2f / %.2f\n", xlsx.relogio / bruto.relogio, xlsx.cpu / bruto.cpu);
    std::printf("razão .xls sobre o laço simples .xlsx (relógio / CPU): %.2f / %.2f\n", xls.relogio / bruto.relogio,
                xls.cpu / bruto.cpu);
    std::printf("pico de memória residente: %.1f MiB\n", double(uso.ru_maxrss) / 1024.0);
    return 0;
}
