#pragma once
// Reader of delimited text lines: fields separated by one character (default '|'), a field
// may be quoted ("" inside quotes is one quote), blank lines and lines starting with ';' are
// comments. Files are single-byte Windows-1252 text, as shipped with the program.

#include <QChar>
#include <QDateTime>
#include <QFile>
#include <QString>
#include <QStringList>

#include <stdexcept>

// Raised when a file cannot be opened or read.
class EInOutError : public std::runtime_error {
public:
    explicit EInOutError(const QString& mensagem) : std::runtime_error(mensagem.toStdString()) {}
};

// Raised when a field does not convert to the type asked for.
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const QString& mensagem) : std::runtime_error(mensagem.toStdString()) {}
};

class TClaParser {
public:
    TClaParser();
    ~TClaParser();
    TClaParser(const TClaParser&) = delete;
    TClaParser& operator=(const TClaParser&) = delete;

    QChar ValueSeparator() const { return FValueSeparator; }
    void setValueSeparator(QChar separador) { FValueSeparator = separador; }
    // The current line, as split last.
    QString sLinhaDados() const { return FsLinha; }

    // Sets the separator and opens the file for reading; throws EInOutError when it cannot.
    void ResetFile(const QString& ftxt, QChar ValueSeparator = QLatin1Char('|'));
    // Reads on to the next line that is neither empty nor a comment and splits it; false at end of file.
    bool GetNextLine();
    // Sets the separator and splits the text as one line.
    void ParseString(const QString& s, QChar ValueSeparator = QLatin1Char('|'));

    int Count() const { return int(FFields.size()); }
    // Field i counted from 0; empty when out of range.
    QString GetString(int i) const;
    // Conversions; 0 (or the zero date, 30/12/1899) when out of range; EConvertError when the
    // field does not convert. Decimal numbers and dates follow the pt-BR conventions.
    int GetInteger(int i) const;
    double GetDouble(int i) const;
    QDateTime GetDate(int i) const;

    void CloseFile();

    // The fields of the current line (read-only view for callers that want them all).
    const QStringList& Fields() const { return FFields; }

    // Windows-1252 bytes to text (the single-byte code page of the reference files).
    static QString DecodeWindows1252(const QByteArray& bytes);

private:
    void Split(const QString& linha);
    bool ReadRawLine(QString& linha);

    QStringList FFields;
    QChar FValueSeparator = QLatin1Char('|');
    QString FsLinha;
    QFile FFin;
    QByteArray FPendente; // bytes read but not yet split into lines
    bool FFimArquivo = true;
};
