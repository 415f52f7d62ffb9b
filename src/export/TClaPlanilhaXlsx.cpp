#include "export/TClaPlanilhaXlsx.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <xlsxwriter.h>

#include <clocale>
#include <locale.h>

namespace {

// The library writes its numbers (cells, widths, margins) with the C library's printf, which
// follows the locale; a Qt program runs in the user's, and under pt_BR that is a decimal comma no
// reader takes. While a workbook is written, this thread formats numbers as C does; the rest of
// the program keeps its locale.
class TNumerosComoC {
public:
    TNumerosComoC() {
        const locale_t base = duplocale(LC_GLOBAL_LOCALE);
        if (!base)
            return;
        c_ = newlocale(LC_NUMERIC_MASK, "C", base); // takes base over when it succeeds
        if (!c_) {
            freelocale(base);
            return;
        }
        anterior_ = uselocale(c_);
    }
    ~TNumerosComoC() {
        if (!c_)
            return;
        uselocale(anterior_);
        freelocale(c_);
    }
    TNumerosComoC(const TNumerosComoC&) = delete;
    TNumerosComoC& operator=(const TNumerosComoC&) = delete;

private:
    locale_t c_ = nullptr;
    locale_t anterior_ = nullptr;
};

constexpr double kFonte = 10;

lxw_format* novoFormato(lxw_workbook* livro, const QByteArray& numero, double tamanho = kFonte, bool negrito = false) {
    lxw_format* f = workbook_add_format(livro);
    format_set_font_name(f, "Arial");
    format_set_font_size(f, tamanho);
    if (negrito)
        format_set_bold(f);
    if (!numero.isEmpty())
        format_set_num_format(f, numero.constData());
    return f;
}

} // namespace

TResultadoEscrita TClaPlanilhaXlsx::Escreve(const QString& arquivo, const QList<TColunaExportacao>& colunas,
                                            const TFonteExportacao& fonte, const QString& titulo,
                                            const TAvancoExportacao& avanco) {
    using L = TLeiauteFolha;
    const TNumerosComoC numerosComoC;
    const QByteArray nome = QFile::encodeName(arquivo);
    // Rows are kept in temporary files beside the result, not in a memory-backed /tmp.
    const QByteArray pastaTemp = QFile::encodeName(QFileInfo(arquivo).absolutePath());
    lxw_workbook_options opcoes{};
    opcoes.constant_memory = LXW_TRUE;
    opcoes.tmpdir = const_cast<char*>(pastaTemp.constData());
    lxw_workbook* livro = workbook_new_opt(nome.constData(), &opcoes);
    if (!livro)
        return TResultadoEscrita::Falhou;
    lxw_worksheet* folha = workbook_add_worksheet(livro, "Plan1");

    // The workbook's own first format is its Normal style: Arial 10 there makes it the default font
    // of the whole sheet, empty cells included.
    if (lxw_format* normal = STAILQ_FIRST(livro->formats)) {
        format_set_font_name(normal, "Arial");
        format_set_font_size(normal, kFonte);
    }

    worksheet_center_horizontally(folha);
    worksheet_set_print_scale(folha, 85);
    worksheet_set_margins(folha, 0, 0, 0.5, 0.5);

    lxw_format* texto = novoFormato(livro, "@");
    lxw_format* geral = novoFormato(livro, {});
    QList<lxw_format*> formatos;
    QHash<QString, lxw_format*> porFormato;
    for (const TColunaExportacao& c : colunas) {
        QString f;
        if (c.Tipo == TTipoCampo::Numero)
            f = c.Formato;
        else if (c.Tipo == TTipoCampo::Data)
            f = ZepExportacao::FormatoData(c);
        lxw_format* formato = c.Tipo == TTipoCampo::Texto ? texto : geral;
        if (!f.isEmpty()) {
            formato = porFormato.value(f);
            if (!formato) {
                formato = novoFormato(livro, f.toUtf8());
                porFormato.insert(f, formato);
            }
        }
        formatos << formato;
    }

    // With rows streamed, everything above the data must be written first, in row order.
    const QByteArray tituloUtf8 = titulo.toUtf8();
    worksheet_merge_range(folha, L::LinhaTitulo, L::ColunaTitulo, L::LinhaTitulo, L::UltimaColunaTitulo,
                          tituloUtf8.constData(), novoFormato(livro, {}, 15, true));
    worksheet_merge_range(folha, L::LinhaH1, L::ColunaTitulo, L::LinhaH1, L::UltimaColunaH1, "",
                          novoFormato(livro, {}, 12, true));
    QList<int> larguras;
    for (int c = 0; c < colunas.size(); ++c) {
        worksheet_write_string(folha, L::LinhaRotulos, lxw_col_t(c), colunas[c].Rotulo.toUtf8().constData(), geral);
        larguras << int(colunas[c].Rotulo.size());
    }

    bool cancelado = false;
    const int n = fonte.Linhas();
    for (int r = 0; r < n; ++r) {
        if (avanco && !avanco()) {
            cancelado = true;
            break;
        }
        const auto linha = lxw_row_t(L::PrimeiraLinhaDados + r);
        for (int c = 0; c < colunas.size(); ++c) {
            const TColunaExportacao& col = colunas[c];
            const QVariant v = fonte.Valor(r, col.ColunaModelo);
            const auto coluna = lxw_col_t(c);
            switch (col.Tipo) {
            case TTipoCampo::Texto:
                if (!v.isNull())
                    worksheet_write_string(folha, linha, coluna, v.toString().toUtf8().constData(), formatos[c]);
                break;
            case TTipoCampo::Numero:
                if (!v.isNull())
                    worksheet_write_number(folha, linha, coluna, ZepExportacao::NumeroPlanilha(v, col.Escala),
                                           formatos[c]);
                break;
            case TTipoCampo::Data: {
                const QDate d = ZepExportacao::DataCelula(v);
                if (d.isValid())
                    worksheet_write_number(folha, linha, coluna, ZepExportacao::SerialPlanilha(d), formatos[c]);
                break;
            }
            case TTipoCampo::Outro:
                break;
            }
            larguras[c] = qMax(larguras[c], ZepExportacao::LarguraTexto(col, v));
        }
    }

    // Ranges must not overlap: the field columns, then the narrow default for the rest.
    if (colunas.size() < LXW_COL_MAX)
        worksheet_set_column(folha, lxw_col_t(colunas.size()), LXW_COL_MAX - 1, L::LarguraPadrao, nullptr);
    for (int c = 0; c < colunas.size(); ++c)
        worksheet_set_column(folha, lxw_col_t(c), lxw_col_t(c), larguras[c] + 1, nullptr);

    const lxw_error erro = workbook_close(livro);
    if (cancelado || erro != LXW_NO_ERROR) {
        QFile::remove(arquivo);
        return cancelado ? TResultadoEscrita::Cancelado : TResultadoEscrita::Falhou;
    }
    return TResultadoEscrita::Ok;
}
