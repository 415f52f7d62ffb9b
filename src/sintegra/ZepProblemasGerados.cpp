/*
 * Turns the problems found in a generated file into text a user can act on. DescreveProblemas
 * reopens the file and jumps straight to each problem's line using the fixed 128-byte stride. It
 * decodes the 126 characters there and describes the document from the fixed positions of that
 * record type. It also picks the advice from the problem's type, field and message.
 * TProblemaGerado::Texto joins these parts, and RelatorioProblemas wraps them in a heading and an
 * error/warning count.
 */
#include "sintegra/ZepProblemasGerados.h"

#include "common/ZepWindows1252.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace {

constexpr qint64 kLinha = 128; // 126 characters and CR LF

// Positions `ini` to `fim` (1-based) of the record, trimmed.
QString campo(const QString& r, int ini, int fim) {
    // Converts 1-based inclusive positions to Qt's 0-based start and length: positions 3 to 16
    // become mid(2, 14), the 14 characters of a CNPJ; trimming drops the padding of text fields.
    return r.mid(ini - 1, fim - ini + 1).trimmed();
}

QString data(const QString& r, int ini) {
    // Rewrites the AAAAMMDD at `ini` as DD/MM/AAAA, so "20240310" becomes "10/03/2024"; fewer than
    // 8 characters are returned unchanged.
    const QString d = r.mid(ini - 1, 8);
    return d.size() == 8 ? d.mid(6, 2) + QLatin1Char('/') + d.mid(4, 2) + QLatin1Char('/') + d.left(4) : d;
}

QString participante(const QString& r) {
    return QStringLiteral("participante CNPJ/CPF ") + campo(r, 3, 16);
}

QString nota(const QString& r, const QString& modelo, int serieIni, int serieFim, int numIni) {
    // The number is always the six positions from `numIni`; the model is named only when given, so
    // 51, which has no model field, passes an empty one.
    QString s = QStringLiteral("nota fiscal");
    if (!modelo.isEmpty())
        s += QStringLiteral(" modelo ") + modelo;
    return s + QStringLiteral(", série ") + campo(r, serieIni, serieFim) + QStringLiteral(", nº ") +
           campo(r, numIni, numIni + 5);
}

QString inicial(const QString& s) {
    // Capitalizes only the first character, for when the note text opens the sentence; 54 embeds
    // it after "da", so it stays lower case.
    return s.isEmpty() ? s : s.left(1).toUpper() + s.mid(1);
}

// The document a record reports.
QString documento(const QString& tipo, const QString& r) {
    // A short read (fewer than 126 characters at the offset) gives no document rather than fields
    // taken from a partial record.
    if (r.size() < 126)
        return {};
    // Each branch reads the positions of its type's layout; types not listed here, such as 56, 60
    // or 88, get no document.
    if (tipo == QLatin1String("10") || tipo == QLatin1String("11"))
        return QStringLiteral("Identificação do informante");
    if (tipo == QLatin1String("50") || tipo == QLatin1String("53"))
        return inicial(nota(r, campo(r, 41, 42), 43, 45, 46)) + QStringLiteral(", de ") + data(r, 31) +
               QStringLiteral(", ") + participante(r) + QStringLiteral(", IE ") + campo(r, 17, 30) +
               QStringLiteral(", UF ") + campo(r, 39, 40) + QStringLiteral(", CFOP ") + campo(r, 52, 55);
    if (tipo == QLatin1String("51"))
        return inicial(nota(r, QString(), 41, 43, 44)) + QStringLiteral(", de ") + data(r, 31) + QStringLiteral(", ") +
               participante(r) + QStringLiteral(", IE ") + campo(r, 17, 30) + QStringLiteral(", CFOP ") +
               campo(r, 50, 53);
    if (tipo == QLatin1String("54"))
        return QStringLiteral("Item ") + campo(r, 35, 37) + QStringLiteral(" (produto ") + campo(r, 38, 51) +
               QStringLiteral(") da ") + nota(r, campo(r, 17, 18), 19, 21, 22) + QStringLiteral(", ") + participante(r);
    if (tipo == QLatin1String("55"))
        return QStringLiteral("GNRE nº ") + campo(r, 50, 69) + QStringLiteral(", de ") + data(r, 31) +
               QStringLiteral(", UF favorecida ") + campo(r, 41, 42);
    if (tipo == QLatin1String("61"))
        return QStringLiteral("Notas fiscais de venda a consumidor modelo ") + campo(r, 39, 40) +
               QStringLiteral(", série ") + campo(r, 41, 43) + QStringLiteral(", de ") + data(r, 31) +
               QStringLiteral(", nº ") + campo(r, 46, 51) + QStringLiteral(" a ") + campo(r, 52, 57);
    if (tipo == QLatin1String("61R"))
        return QStringLiteral("Resumo do mês das vendas a consumidor do produto ") + campo(r, 10, 23);
    if (tipo == QLatin1String("70"))
        return QStringLiteral("Conhecimento de transporte modelo ") + campo(r, 41, 42) + QStringLiteral(", série ") +
               campo(r, 43, 43) + QStringLiteral(", nº ") + campo(r, 46, 51) + QStringLiteral(", de ") + data(r, 31) +
               QStringLiteral(", ") + participante(r) + QStringLiteral(", IE ") + campo(r, 17, 30);
    if (tipo == QLatin1String("74"))
        return QStringLiteral("Inventário de ") + data(r, 3) + QStringLiteral(", produto ") + campo(r, 11, 24);
    if (tipo == QLatin1String("75"))
        return QStringLiteral("Produto ") + campo(r, 19, 32);
    return {};
}

bool eh(const QString& tipo, std::initializer_list<const char*> tipos) {
    for (const char* t : tipos)
        if (tipo == QLatin1String(t))
            return true;
    return false;
}

// What the user does about the problem.
QString providencia(const TProblemaSintegra& p) {
    // The tests run in order and the first match wins: first the informant records, then the
    // duplicated-50 message, then any product-code field whatever the type, and only then the
    // advice by type and field. Moving a test changes which advice a problem gets; a 54 with a bad
    // product code, for instance, is told to register the product.
    const QString& t = p.tipo;
    const QString& c = p.campo;
    if (eh(t, {"10", "11"}))
        return QStringLiteral("Corrija a identificação do informante e gere o arquivo de novo.");
    if (p.mensagem.startsWith(QLatin1String("registro 50 repetido")))
        return QStringLiteral("A mesma nota está gravada duas vezes (com chaves de acesso ou datas diferentes): "
                              "exclua a que não vale e gere o arquivo de novo.");
    if (c.startsWith(QStringLiteral("Código do produto")))
        return QStringLiteral("Cadastre o produto (ou corrija o código no documento) e gere o arquivo de novo.");
    if (eh(t, {"50", "51", "53", "54", "70"})) {
        // "CNPJ" must match whole, while IE field names match by prefix, so every variant of the
        // IE field shares this advice.
        if (c.startsWith(QStringLiteral("Inscrição estadual")) || c == QLatin1String("CNPJ") ||
            c == QStringLiteral("Unidade da Federação"))
            return QStringLiteral("Corrija o participante no cadastro de participantes e no documento; numa nota "
                                  "importada, confira o destinatário no XML. O arquivo foi gravado com o valor "
                                  "guardado.");
        if (c == QLatin1String("CFOP"))
            return QStringLiteral("Corrija o CFOP do documento (a tabela de CFOP lista os códigos aceitos).");
        if (c.startsWith(QLatin1String("Data")))
            return QStringLiteral("Confira as datas do documento e o mês de apuração em que ele foi lançado.");
        return QStringLiteral("Confira os valores do documento e dos seus itens.");
    }
    if (t == QLatin1String("55"))
        return QStringLiteral("Corrija a GNRE e gere o arquivo de novo.");
    if (eh(t, {"61", "61R"}))
        return QStringLiteral("Confira as notas fiscais de venda a consumidor do dia e os seus itens.");
    if (t == QLatin1String("74"))
        return QStringLiteral("Corrija a linha do inventário e gere o arquivo de novo.");
    return QStringLiteral("Corrija o documento e gere o arquivo de novo.");
}

} // namespace

QString TProblemaGerado::Texto() const {
    QString s = problema.Texto();
    if (!documento.isEmpty())
        s += QStringLiteral("\n    Documento: ") + documento;
    return s + QStringLiteral("\n    O que fazer: ") + providencia;
}

QList<TProblemaGerado> DescreveProblemas(const QString& arquivo, const QList<TProblemaSintegra>& problemas) {
    QFile f(arquivo);
    // A file that fails to open is not an error: every problem still gets its advice, only without
    // a document.
    const bool aberto = f.open(QIODevice::ReadOnly);
    QList<TProblemaGerado> lista;
    lista.reserve(problemas.size());
    for (const TProblemaSintegra& p : problemas) {
        TProblemaGerado g{p, QString(), providencia(p)};
        if (aberto && p.linha > 0 && f.seek((p.linha - 1) * kLinha))
            g.documento = documento(p.tipo, DecodificaWindows1252(f.read(126)));
        lista.append(g);
    }
    return lista;
}

qint64 ContaErros(const QList<TProblemaGerado>& problemas) {
    // Counts only Erro; the report takes every other problem as a warning.
    return std::count_if(problemas.begin(), problemas.end(),
                         [](const TProblemaGerado& p) { return p.problema.gravidade == TGravidadeSintegra::Erro; });
}

QString RelatorioProblemas(const QString& arquivo, const QList<TProblemaGerado>& problemas) {
    const qint64 erros = ContaErros(problemas);
    QString texto = QStringLiteral("Problemas nos dados do arquivo %1\n").arg(QDir::toNativeSeparators(arquivo));
    texto += QStringLiteral("O arquivo foi gravado. Os problemas abaixo vêm dos documentos guardados: corrija cada "
                            "um e gere o arquivo de novo antes de enviá-lo.\n\n");
    for (const TProblemaGerado& p : problemas)
        texto += p.Texto() + QStringLiteral("\n\n");
    // Warnings are the total less the errors: 5 problems with 2 errors report 3 warnings.
    texto += QStringLiteral("%1 problema(s): %2 erro(s), %3 aviso(s).\n")
                 .arg(problemas.size())
                 .arg(erros)
                 .arg(problemas.size() - erros);
    return texto;
}
