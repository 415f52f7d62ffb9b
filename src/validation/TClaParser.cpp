#include "validation/TClaParser.h"

#include <QLocale>

namespace {

// Code points of the bytes 0x80..0x9F in Windows-1252; the five unassigned bytes keep their
// own value, as the system conversion does.
const char16_t kCp1252Alto[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Blanks as the line format means them: every control character and the space.
QString semBrancos(const QString& s) {
    qsizetype ini = 0;
    qsizetype fim = s.size();
    while (ini < fim && s.at(ini).unicode() <= u' ')
        ++ini;
    while (fim > ini && s.at(fim - 1).unicode() <= u' ')
        --fim;
    return s.mid(ini, fim - ini);
}

const QChar kAspas = QLatin1Char('"');

constexpr qint64 kBloco = 64 * 1024;

} // namespace

TClaParser::TClaParser() = default;

TClaParser::~TClaParser() {
    CloseFile();
}

QString TClaParser::DecodeWindows1252(const QByteArray& bytes) {
    QString texto(bytes.size(), Qt::Uninitialized);
    QChar* out = texto.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const uchar b = uchar(bytes.at(i));
        out[i] = (b >= 0x80 && b <= 0x9F) ? QChar(kCp1252Alto[b - 0x80]) : QChar(char16_t(b));
    }
    return texto;
}

void TClaParser::ResetFile(const QString& ftxt, QChar ValueSeparator) {
    CloseFile();
    FValueSeparator = ValueSeparator;
    FFields.clear();
    FsLinha.clear();
    FFin.setFileName(ftxt);
    if (!FFin.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Erro de E/S ao abrir o arquivo %1: %2").arg(ftxt, FFin.errorString()));
    FFimArquivo = false;
}

bool TClaParser::ReadRawLine(QString& linha) {
    for (;;) {
        qsizetype fimLinha = -1;
        for (qsizetype i = 0; i < FPendente.size(); ++i) {
            const char c = FPendente.at(i);
            if (c == '\n' || c == '\r') {
                fimLinha = i;
                break;
            }
        }
        // A CR at the very end of what was read may be the first half of CR LF: read on first.
        const bool crPendente =
            fimLinha >= 0 && FPendente.at(fimLinha) == '\r' && fimLinha + 1 == FPendente.size() && !FFimArquivo;
        if (fimLinha >= 0 && !crPendente) {
            linha = DecodeWindows1252(FPendente.left(fimLinha));
            qsizetype consumir = fimLinha + 1;
            if (FPendente.at(fimLinha) == '\r' && consumir < FPendente.size() && FPendente.at(consumir) == '\n')
                ++consumir;
            FPendente.remove(0, consumir);
            return true;
        }
        if (!FFimArquivo) {
            const QByteArray bloco = FFin.read(kBloco);
            if (bloco.isEmpty()) {
                if (FFin.error() != QFileDevice::NoError)
                    throw EInOutError(
                        QStringLiteral("Erro de E/S ao ler o arquivo %1: %2").arg(FFin.fileName(), FFin.errorString()));
                FFimArquivo = true;
            }
            FPendente.append(bloco);
            continue;
        }
        if (FPendente.isEmpty())
            return false;
        linha = DecodeWindows1252(FPendente);
        FPendente.clear();
        return true;
    }
}

bool TClaParser::GetNextLine() {
    if (!FFin.isOpen())
        return false;
    QString bruta;
    while (ReadRawLine(bruta)) {
        const QString linha = semBrancos(bruta);
        if (linha.isEmpty() || linha.at(0) == QLatin1Char(';'))
            continue;
        Split(linha);
        return true;
    }
    return false;
}

void TClaParser::ParseString(const QString& s, QChar ValueSeparator) {
    FValueSeparator = ValueSeparator;
    Split(s);
}

void TClaParser::Split(const QString& linha) {
    enum class Estado { InicioCampo, Simples, EntreAspas, AposAspas };
    FsLinha = linha;
    FFields.clear();
    Estado estado = Estado::InicioCampo;
    QString campo;
    bool aberto = false; // a field has begun and is not yet added
    const qsizetype n = linha.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = linha.at(i);
        switch (estado) {
        case Estado::InicioCampo:
            campo.clear();
            if (c == kAspas) {
                estado = Estado::EntreAspas;
                aberto = true;
            } else if (c == FValueSeparator) {
                FFields.append(QString());
            } else {
                campo = c;
                estado = Estado::Simples;
                aberto = true;
            }
            break;
        case Estado::Simples:
            if (c == FValueSeparator) {
                FFields.append(campo);
                aberto = false;
                estado = Estado::InicioCampo;
            } else {
                campo.append(c);
            }
            break;
        case Estado::EntreAspas:
            if (c == kAspas) {
                if (i + 1 == n) {
                    FFields.append(campo);
                    aberto = false;
                    estado = Estado::InicioCampo;
                } else if (linha.at(i + 1) == FValueSeparator) {
                    estado = Estado::Simples; // the separator that follows closes the field
                } else {
                    estado = Estado::AposAspas;
                }
            } else {
                campo.append(c);
            }
            break;
        case Estado::AposAspas:
            // A doubled quote is one quote; anything else after a closing quote is dropped.
            if (c == kAspas) {
                campo.append(kAspas);
                estado = Estado::EntreAspas;
            }
            break;
        }
        if (i + 1 == n) {
            if (aberto)
                FFields.append(campo);
            if (c == FValueSeparator && estado == Estado::InicioCampo)
                FFields.append(QString());
        }
    }
}

QString TClaParser::GetString(int i) const {
    if (i < 0 || i >= FFields.size())
        return QString();
    return FFields.at(i);
}

int TClaParser::GetInteger(int i) const {
    if (i < 0 || i >= FFields.size())
        return 0;
    bool ok = false;
    const int v = FFields.at(i).trimmed().toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(FFields.at(i)));
    return v;
}

double TClaParser::GetDouble(int i) const {
    if (i < 0 || i >= FFields.size())
        return 0.0;
    bool ok = false;
    // The session locale (pt-BR: decimal comma); thousands separators are not accepted.
    QLocale local;
    local.setNumberOptions(QLocale::RejectGroupSeparator);
    const double v = local.toDouble(FFields.at(i).trimmed(), &ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' não é um valor de ponto flutuante válido").arg(FFields.at(i)));
    return v;
}

QDateTime TClaParser::GetDate(int i) const {
    // Out of range gives the zero of the date-time scale the data files were made for.
    if (i < 0 || i >= FFields.size())
        return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    const QString texto = FFields.at(i).trimmed();
    static const char* const formatos[] = {"d/M/yyyy", "d/M/yyyy H:mm", "d/M/yyyy H:mm:ss"};
    for (const char* f : formatos) {
        const QDateTime dt = QDateTime::fromString(texto, QString::fromLatin1(f));
        if (dt.isValid())
            return dt;
    }
    throw EConvertError(QStringLiteral("'%1' não é uma data válida").arg(FFields.at(i)));
}

void TClaParser::CloseFile() {
    if (FFin.isOpen())
        FFin.close();
    FPendente.clear();
    FFimArquivo = true;
}
