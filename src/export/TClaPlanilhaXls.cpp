/*
 * Builds an Excel 97-2003 workbook as one BIFF8 stream in memory and wraps it in a compound file.
 * Escreve appends records to a single TFluxo. The globals come first: code page, window, fonts,
 * number and cell formats, style and the sheet entry. The sheet follows: page setup, column
 * widths, dimensions, title, labels, one record per non-empty cell, window and merges. The sheet's
 * offset in BOUNDSHEET and the column width records are known only later and are patched in place.
 * ArquivoComposto then lays out the stream, its FAT, any DIFAT sectors and the directory in
 * 512-byte sectors.
 */
#include "export/TClaPlanilhaXls.h"

#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <cstring>

namespace {

// ---- BIFF8 records ----

enum : quint16 {
    rEOF = 0x000A,
    rDATE1904 = 0x0022,
    rLEFTMARGIN = 0x0026,
    rRIGHTMARGIN = 0x0027,
    rTOPMARGIN = 0x0028,
    rBOTTOMMARGIN = 0x0029,
    rFONT = 0x0031,
    rWINDOW1 = 0x003D,
    rCODEPAGE = 0x0042,
    rDEFCOLWIDTH = 0x0055,
    rCOLINFO = 0x007D,
    rHCENTER = 0x0083,
    rVCENTER = 0x0084,
    rBOUNDSHEET = 0x0085,
    rSETUP = 0x00A1,
    rXF = 0x00E0,
    rMERGECELLS = 0x00E5,
    rDIMENSIONS = 0x0200,
    rBLANK = 0x0201,
    rNUMBER = 0x0203,
    rLABEL = 0x0204,
    rWINDOW2 = 0x023E,
    rSTYLE = 0x0293,
    rFORMAT = 0x041E,
    rBOF = 0x0809,
};

// Grows one byte buffer, always low byte first. A variable-length record is opened with inicio,
// which writes the type and a zero length, and closed with fim, which puts the real length into
// that placeholder; fixed records write their length directly.
class TFluxo {
public:
    QByteArray b;

    void u8(quint8 v) { b.append(char(v)); }
    void u16(quint16 v) {
        const char d[2] = {char(v & 0xFF), char(v >> 8)};
        b.append(d, 2);
    }
    void u32(quint32 v) {
        u16(quint16(v & 0xFFFF));
        u16(quint16(v >> 16));
    }
    void f64(double v) {
        quint64 bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        u32(quint32(bits & 0xFFFFFFFFu));
        u32(quint32(bits >> 32));
    }
    // Characters of a BIFF8 string after its length: one byte each when all fit in Latin-1,
    // else UTF-16LE, with the flag byte that tells which.
    void caracteres(const QString& s) {
        // A single character above 0xFF turns the whole string into two-byte characters; otherwise
        // each character is stored as its low byte.
        bool latin1 = true;
        for (QChar c : s)
            if (c.unicode() > 0xFF) {
                latin1 = false;
                break;
            }
        u8(latin1 ? 0 : 1);
        for (QChar c : s) {
            if (latin1)
                u8(quint8(c.unicode()));
            else
                u16(c.unicode());
        }
    }
    void texto8(const QString& s) { // ShortXLUnicodeString
        u8(quint8(s.size()));
        caracteres(s);
    }
    void texto16(const QString& s) { // XLUnicodeString
        u16(quint16(s.size()));
        caracteres(s);
    }

    // Returns the offset of the record's first data byte; the length placeholder is the two bytes
    // just before it.
    qsizetype inicio(quint16 tipo) {
        u16(tipo);
        u16(0);
        return b.size();
    }
    void fim(qsizetype inicioDados) {
        const auto n = quint16(b.size() - inicioDados);
        b[inicioDados - 2] = char(n & 0xFF);
        b[inicioDados - 1] = char(n >> 8);
    }
    void registro16(quint16 tipo, quint16 valor) {
        u16(tipo);
        u16(2);
        u16(valor);
    }
    void registroF64(quint16 tipo, double valor) {
        u16(tipo);
        u16(8);
        f64(valor);
    }
    void bof(quint16 tipoSubfluxo) {
        const auto p = inicio(rBOF);
        u16(0x0600);
        u16(tipoSubfluxo);
        u16(0x0DBB);
        u16(0x07CC);
        u32(0x00000041);
        u32(0x00000006);
        fim(p);
    }
    void eof() {
        u16(rEOF);
        u16(0);
    }
    // Writes the part that BLANK and NUMBER share. The length is 6 for the row, column and cell
    // format, or 14 for NUMBER, whose 8-byte double number() appends. Row and column are cut to 16
    // bits; Escreve refuses more rows than fit.
    void celula(quint16 tipo, int linha, int coluna, quint16 xf) {
        u16(tipo);
        u16(tipo == rNUMBER ? 14 : 6);
        u16(quint16(linha));
        u16(quint16(coluna));
        u16(xf);
    }
    // s is a copy, so cutting it to MaxTexto characters leaves the caller's text as it was.
    void label(int linha, int coluna, quint16 xf, QString s) {
        if (s.size() > TClaPlanilhaXls::MaxTexto)
            s.truncate(TClaPlanilhaXls::MaxTexto);
        const auto p = inicio(rLABEL);
        u16(quint16(linha));
        u16(quint16(coluna));
        u16(xf);
        texto16(s);
        fim(p);
    }
    void number(int linha, int coluna, quint16 xf, double v) {
        celula(rNUMBER, linha, coluna, xf);
        f64(v);
    }
};

// Height in twips, twentieths of a point: 200 is 10 pt, 300 is 15 pt and 240 is 12 pt.
struct TFonteXls {
    quint16 alturaTwips;
    bool negrito;
};

// Fonts: 0 to 3 are the default (Arial 10); index 4 does not exist in the format, so the title
// fonts are 5 and 6.
constexpr TFonteXls kFontes[] = {{200, false}, {200, false}, {200, false}, {200, false}, {300, true}, {240, true}};
constexpr quint16 kFonteTitulo = 5, kFonteH1 = 6;
constexpr quint16 kPrimeiroFormato = 164; // custom number formats start here
// Escreve writes fifteen style formats first, indices 0 to 14, so the first cell format is 15.
constexpr quint16 kXfPadrao = 15;         // the default cell format
constexpr quint16 kFormatoTexto = 49;     // built-in "@"

void xf(TFluxo& f, quint16 fonte, quint16 formato, bool estilo, quint16 atributos) {
    const auto p = f.inicio(rXF);
    f.u16(fonte);
    f.u16(formato);
    f.u16(estilo ? 0xFFF5 : 0x0001); // locked; a style has no parent, a cell the Normal style
    f.u8(0x20);                      // bottom aligned
    f.u8(0);
    f.u16(atributos);
    f.u32(0);
    f.u32(0);
    f.u16(0x20C0); // default pattern colours
    f.fim(p);
}

// ---- compound file ----

constexpr quint32 kSetor = 512;
constexpr quint32 kFimCadeia = 0xFFFFFFFE, kLivre = 0xFFFFFFFF, kSetorFat = 0xFFFFFFFD, kSetorDifat = 0xFFFFFFFC;
constexpr quint32 kSemEntrada = 0xFFFFFFFF;
// The header lists the first 109 FAT sectors; each 512-byte sector holds 128 four-byte entries.
constexpr quint32 kDifatCabecalho = 109, kPorSetor = kSetor / 4;
// Streams below this size would live in the mini stream; the Workbook stream is padded instead.
constexpr qsizetype kMinimoFluxo = 4096;

// Each entry takes 128 bytes: 64 for the UTF-16 name padded with zeros, 2 for its length, 1 for
// the type and 1 for the colour, two sibling links set to none, the child link, 36 zero bytes,
// then the start sector, the size and 4 zero bytes. The length counts the terminating null, so
// "Workbook", with 8 characters, gives 18, and an empty name gives 0.
void entradaDiretorio(TFluxo& f, const QString& nome, quint8 tipo, quint32 filho, quint32 inicio, quint32 tamanho) {
    const qsizetype base = f.b.size();
    for (QChar c : nome)
        f.u16(c.unicode());
    f.b.append(64 - (f.b.size() - base), '\0');
    f.u16(nome.isEmpty() ? 0 : quint16((nome.size() + 1) * 2));
    f.u8(tipo);
    f.u8(1); // black
    f.u32(kSemEntrada);
    f.u32(kSemEntrada);
    f.u32(filho);
    f.b.append(16 + 4 + 8 + 8, '\0'); // class id, state bits, times
    f.u32(inicio);
    f.u32(tamanho);
    f.u32(0);
}

} // namespace

QByteArray TClaPlanilhaXls::ArquivoComposto(const QByteArray& fluxoOriginal) {
    QByteArray fluxo = fluxoOriginal;
    if (fluxo.size() < kMinimoFluxo)
        fluxo.append(kMinimoFluxo - fluxo.size(), '\0');
    // Rounded up: a 5000-byte stream takes 10 sectors.
    const auto setoresFluxo = quint32((fluxo.size() + kSetor - 1) / kSetor);
    // FAT sectors must also map themselves, the DIFAT sectors and the directory.
    quint32 nFat = 1, nDifat = 0;
    // Repeats until the counts stop changing, since each added FAT or DIFAT sector must be mapped
    // too. With 127 stream sectors the total is 127 + 1 + 0 + 1 = 129, which needs 2 FAT sectors;
    // with nFat = 2 the total is 130, still 2 sectors, and the loop ends.
    for (;;) {
        const quint32 total = setoresFluxo + nFat + nDifat + 1;
        const quint32 fat = (total + kPorSetor - 1) / kPorSetor;
        // Beyond the 109 in the header, each DIFAT sector holds 127 FAT numbers plus a link to the
        // next, so this is the excess divided by 127, rounded up.
        const quint32 difat = fat > kDifatCabecalho ? (fat - kDifatCabecalho + kPorSetor - 2) / (kPorSetor - 1) : 0;
        if (fat == nFat && difat == nDifat)
            break;
        nFat = fat;
        nDifat = difat;
    }
    // Sectors are numbered from the one after the 512-byte header: the stream from 0, then the
    // FAT, the DIFAT and one directory sector.
    const quint32 primeiroFat = setoresFluxo, primeiroDifat = setoresFluxo + nFat;
    const quint32 setorDiretorio = primeiroDifat + nDifat;

    TFluxo f;
    f.b.reserve(qsizetype(setorDiretorio + 2) * kSetor);
    const unsigned char assinatura[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    f.b.append(reinterpret_cast<const char*>(assinatura), 8);
    f.b.append(16, '\0');
    f.u16(0x003E);
    f.u16(0x0003);
    f.u16(0xFFFE);
    f.u16(9);
    f.u16(6);
    f.b.append(6, '\0');
    f.u32(0);
    f.u32(nFat);
    f.u32(setorDiretorio);
    f.u32(0);
    f.u32(4096);
    f.u32(kFimCadeia);
    f.u32(0);
    f.u32(nDifat ? primeiroDifat : kFimCadeia);
    f.u32(nDifat);
    // FAT sectors beyond the first 109 are listed in the DIFAT sectors instead.
    for (quint32 i = 0; i < kDifatCabecalho; ++i)
        f.u32(i < nFat ? primeiroFat + i : kLivre);

    f.b.append(fluxo);
    // The stream is zero-padded to a whole number of sectors.
    f.b.append(qsizetype(setoresFluxo) * kSetor - fluxo.size(), '\0');

    // Each stream sector points to the next and the last ends the chain. FAT and DIFAT sectors are
    // marked as such, the single directory sector ends its own chain, and the rest of the last FAT
    // sector is free.
    for (quint32 s = 0; s < nFat * kPorSetor; ++s) {
        quint32 v = kLivre;
        if (s < setoresFluxo)
            v = s + 1 == setoresFluxo ? kFimCadeia : s + 1;
        else if (s < primeiroDifat)
            v = kSetorFat;
        else if (s < setorDiretorio)
            v = kSetorDifat;
        else if (s == setorDiretorio)
            v = kFimCadeia;
        f.u32(v);
    }
    for (quint32 d = 0; d < nDifat; ++d) {
        for (quint32 i = 0; i < kPorSetor - 1; ++i) {
            const quint32 indice = kDifatCabecalho + d * (kPorSetor - 1) + i;
            f.u32(indice < nFat ? primeiroFat + indice : kLivre);
        }
        // The last entry of each DIFAT sector links to the next DIFAT sector, or ends the chain.
        f.u32(d + 1 < nDifat ? primeiroDifat + d + 1 : kFimCadeia);
    }
    // Four 128-byte entries fill the directory's one sector: the root, whose child is entry 1; the
    // Workbook stream, from sector 0 with its padded size; and two empty entries.
    entradaDiretorio(f, QStringLiteral("Root Entry"), 5, 1, kFimCadeia, 0);
    entradaDiretorio(f, QStringLiteral("Workbook"), 2, kSemEntrada, 0, quint32(fluxo.size()));
    entradaDiretorio(f, QString(), 0, kSemEntrada, 0, 0);
    entradaDiretorio(f, QString(), 0, kSemEntrada, 0, 0);
    return f.b;
}

TResultadoEscrita TClaPlanilhaXls::Escreve(const QString& arquivo, const QList<TColunaExportacao>& colunas,
                                           const TFonteExportacao& fonte, const QString& titulo,
                                           const TAvancoExportacao& avanco) {
    using L = TLeiauteFolha;
    const int n = fonte.Linhas();
    // Checked before any buffer is built or file opened.
    if (n > MaxLinhasDados || colunas.size() > 256)
        return TResultadoEscrita::Falhou;

    // Number formats and the cell formats that use them: one per distinct format text.
    QStringList formatos;
    // Each distinct format text gets one FORMAT number from 164 and one cell format from 19, in
    // order of first use. With columns "#,##0.00", a date with another text and "#,##0.00" again,
    // the first gets 164 and 19, the date 165 and 20, and the third reuses 19.
    QHash<QString, quint16> xfPorFormato;
    QList<quint16> xfColuna;
    constexpr quint16 kXfTexto = 16, kXfTitulo = 17, kXfH1 = 18, kPrimeiroXfFormato = 19;
    for (const TColunaExportacao& c : colunas) {
        QString f;
        if (c.Tipo == TTipoCampo::Numero)
            f = c.Formato;
        else if (c.Tipo == TTipoCampo::Data)
            f = ZepExportacao::FormatoData(c);
        // Text columns default to cell format 16 ("@") and the rest to 15; a column that has its
        // own format text uses that text's format instead.
        quint16 x = c.Tipo == TTipoCampo::Texto ? kXfTexto : kXfPadrao;
        if (!f.isEmpty()) {
            if (!xfPorFormato.contains(f)) {
                xfPorFormato.insert(f, quint16(kPrimeiroXfFormato + formatos.size()));
                formatos << f;
            }
            x = xfPorFormato.value(f);
        }
        xfColuna << x;
    }

    TFluxo g;
    // Only a capacity guess of about 20 bytes per cell; the buffer still grows as needed.
    g.b.reserve(qsizetype(n + 8) * qMax<qsizetype>(1, colunas.size()) * 20);
    g.bof(0x0005);
    g.registro16(rCODEPAGE, 1200);
    {
        const auto p = g.inicio(rWINDOW1);
        for (quint16 v : {0, 0, 0x3A5C, 0x23BE, 0x0038, 0, 0, 1, 0x0258})
            g.u16(v);
        g.fim(p);
    }
    g.registro16(rDATE1904, 0);
    // One FONT record per entry of kFontes, in order; the fifth and sixth records are the fonts
    // numbered 5 and 6, kFonteTitulo and kFonteH1.
    for (const TFonteXls& fx : kFontes) {
        const auto p = g.inicio(rFONT);
        g.u16(fx.alturaTwips);
        g.u16(fx.negrito ? 0x0001 : 0); // readers of older files look at this bit as well as the weight
        g.u16(0x7FFF);
        g.u16(fx.negrito ? 700 : 400);
        g.u16(0);
        g.u32(0);
        g.texto8(QStringLiteral("Arial"));
        g.fim(p);
    }
    for (int i = 0; i < formatos.size(); ++i) {
        const auto p = g.inicio(rFORMAT);
        g.u16(quint16(kPrimeiroFormato + i));
        g.texto16(formatos[i]);
        g.fim(p);
    }
    // The order of these records fixes the indices used elsewhere: 0 to 14 are styles, 15 the
    // default, 16 text, 17 title, 18 H1, and 19 onwards the column formats.
    for (int i = 0; i < 15; ++i)
        xf(g, 0, 0, true, i == 0 ? 0 : 0xF400);
    xf(g, 0, 0, false, 0);
    xf(g, 0, kFormatoTexto, false, 0x0400);
    xf(g, kFonteTitulo, 0, false, 0x0800);
    xf(g, kFonteH1, 0, false, 0x0800);
    for (int i = 0; i < formatos.size(); ++i)
        xf(g, 0, quint16(kPrimeiroFormato + i), false, 0x0400);
    {
        const auto p = g.inicio(rSTYLE);
        g.u16(0x8000);
        g.u8(0);
        g.u8(0xFF);
        g.fim(p);
    }
    // The sheet's offset is written as zero here and patched below once the globals are complete.
    const auto boundsheet = g.inicio(rBOUNDSHEET);
    g.u32(0); // where the sheet begins, known once the globals are written
    g.u8(0);
    g.u8(0);
    g.texto8(QStringLiteral("Plan1"));
    g.fim(boundsheet);
    g.eof();

    // The buffer starts at the stream's first byte, so its size now is the sheet's offset, which
    // is copied into the placeholder low byte first.
    const auto posicaoFolha = quint32(g.b.size());
    for (int i = 0; i < 4; ++i)
        g.b[boundsheet + i] = char((posicaoFolha >> (8 * i)) & 0xFF);

    g.bof(0x0010);
    g.registro16(rHCENTER, 1);
    g.registro16(rVCENTER, 0);
    g.registroF64(rLEFTMARGIN, 0);
    g.registroF64(rRIGHTMARGIN, 0);
    g.registroF64(rTOPMARGIN, 0.5);
    g.registroF64(rBOTTOMMARGIN, 0.5);
    {
        const auto p = g.inicio(rSETUP);
        for (quint16 v : {9, 85, 1, 1, 1, 0x0002, 600, 600}) // A4, 85 %, portrait
            g.u16(v);
        g.f64(0.5);
        g.f64(0.5);
        g.u16(1);
        g.fim(p);
    }
    g.registro16(rDEFCOLWIDTH, L::LarguraPadrao);
    // Column widths are only known after the rows: reserve their records now, fill them at the end.
    const qsizetype posicaoColunas = g.b.size();
    for (int c = 0; c < colunas.size(); ++c) {
        const auto p = g.inicio(rCOLINFO);
        g.b.append(12, '\0');
        g.fim(p);
    }
    {
        // Rows run from 0 to one past the last data row, and columns reach at least the end of the
        // H1 merge, so the title areas fit even when the list is narrow.
        const auto p = g.inicio(rDIMENSIONS);
        g.u32(0);
        g.u32(quint32(L::PrimeiraLinhaDados + n));
        g.u16(0);
        g.u16(quint16(qMax<qsizetype>(colunas.size(), L::UltimaColunaH1 + 1)));
        g.u16(0);
        g.fim(p);
    }

    g.label(L::LinhaTitulo, L::ColunaTitulo, kXfTitulo, titulo);
    // The H1 row holds no text, only a blank cell that carries its format.
    g.celula(rBLANK, L::LinhaH1, L::ColunaTitulo, kXfH1);
    QList<int> larguras;
    for (int c = 0; c < colunas.size(); ++c) {
        g.label(L::LinhaRotulos, c, kXfPadrao, colunas[c].Rotulo);
        // A width starts at the label's length in characters and grows with each row's value.
        larguras << int(colunas[c].Rotulo.size());
    }
    for (int r = 0; r < n; ++r) {
        // A cancel returns before the output file is opened, so this writer itself touches nothing
        // on disk.
        if (avanco && !avanco())
            return TResultadoEscrita::Cancelado;
        const int linha = L::PrimeiraLinhaDados + r;
        for (int c = 0; c < colunas.size(); ++c) {
            const TColunaExportacao& col = colunas[c];
            const QVariant v = fonte.Valor(r, col.ColunaModelo);
            switch (col.Tipo) {
            case TTipoCampo::Texto:
                // A null value writes no record, so the cell stays empty; a date that is not valid
                // does the same.
                if (!v.isNull())
                    g.label(linha, c, xfColuna[c], v.toString());
                break;
            case TTipoCampo::Numero:
                if (!v.isNull())
                    g.number(linha, c, xfColuna[c], ZepExportacao::NumeroPlanilha(v, col.Escala));
                break;
            case TTipoCampo::Data: {
                const QDate d = ZepExportacao::DataCelula(v);
                if (d.isValid())
                    g.number(linha, c, xfColuna[c], ZepExportacao::SerialPlanilha(d));
                break;
            }
            case TTipoCampo::Outro:
                break;
            }
            larguras[c] = qMax(larguras[c], ZepExportacao::LarguraTexto(col, v));
        }
    }
    {
        const auto p = g.inicio(rWINDOW2);
        for (quint16 v : {0x06B6, 0, 0, 0x40, 0, 0, 0, 0, 0})
            g.u16(v);
        g.fim(p);
    }
    {
        // Two ranges, each given as first row, last row, first column and last column: the title
        // row up to UltimaColunaTitulo and the H1 row up to UltimaColunaH1.
        const auto p = g.inicio(rMERGECELLS);
        g.u16(2);
        for (quint16 v : {L::LinhaTitulo, L::LinhaTitulo, L::ColunaTitulo, L::UltimaColunaTitulo})
            g.u16(v);
        for (quint16 v : {L::LinhaH1, L::LinhaH1, L::ColunaTitulo, L::UltimaColunaH1})
            g.u16(v);
        g.fim(p);
    }
    g.eof();

    TFluxo colinfo;
    for (int c = 0; c < colunas.size(); ++c) {
        colinfo.u16(rCOLINFO);
        colinfo.u16(12);
        colinfo.u16(quint16(c));
        colinfo.u16(quint16(c));
        // Width in 1/256 of a character: one more than the widest text, at most 255. A widest text
        // of 12 gives 13 × 256 = 3328.
        colinfo.u16(quint16(qMin(255, larguras[c] + 1) * 256));
        colinfo.u16(kXfPadrao);
        colinfo.u16(0);
        colinfo.u16(0);
    }
    std::memcpy(g.b.data() + posicaoColunas, colinfo.b.constData(), size_t(colinfo.b.size()));

    // QSaveFile replaces the file only on commit, so a failed write leaves any earlier file as it
    // was.
    QSaveFile saida(arquivo);
    if (!saida.open(QIODevice::WriteOnly))
        return TResultadoEscrita::Falhou;
    const QByteArray composto = ArquivoComposto(g.b);
    if (saida.write(composto) != composto.size() || !saida.commit())
        return TResultadoEscrita::Falhou;
    return TResultadoEscrita::Ok;
}
