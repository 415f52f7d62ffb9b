#pragma once
// The records of a generation run on their way to the file. Each record is folded where the code
// page lacks a character, checked (126 characters, no control character), counted by type and
// written at once as Windows-1252 with CR LF: nothing of the file stays in memory, so a month of
// a million items costs no more memory than a month of ten.
//
// The first record refused stops the output: later records are ignored, and Erro() names the
// refused one (its line in the file and its type). The run then writes no file.

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// A record whose text the file could not carry as stored and that was folded (line of the file,
// from 1, and register type).
struct TRegistroDobrado {
    int linha = 0;
    QString tipo;
    bool operator==(const TRegistroDobrado&) const = default;
};

class TClaSaidaSintegra {
public:
    // Writes to the device (open for writing); `nomeArquivo` names the file in the messages.
    explicit TClaSaidaSintegra(QIODevice& destino, QString nomeArquivo = QString());
    TClaSaidaSintegra(const TClaSaidaSintegra&) = delete;
    TClaSaidaSintegra& operator=(const TClaSaidaSintegra&) = delete;

    void Acrescenta(const QString& registro);
    TClaSaidaSintegra& operator<<(const QString& registro) {
        Acrescenta(registro);
        return *this;
    }
    TClaSaidaSintegra& operator<<(const QStringList& registros) {
        for (const QString& r : registros)
            Acrescenta(r);
        return *this;
    }

    // Writes out what is still buffered; false (with Erro()) when a record was refused or the
    // device failed.
    bool Conclui();

    bool Ok() const { return erro_.isEmpty(); }
    // User-facing reason of the refusal or of the input/output error.
    const QString& Erro() const { return erro_; }

    // Records accepted so far; by type (the first two characters: "61" for 61 and 61R).
    qint64 Quantidade() const { return quantidade_; }
    qint64 Quantidade(const QString& tipo) const;
    QMap<QString, qint64> QuantidadesPorTipo() const;
    // Records folded to Windows-1252, in file order.
    const QList<TRegistroDobrado>& Dobrados() const { return dobrados_; }

    // Called with every record accepted from now on (the driver reads the CFOP of the 50 records).

    // The records of Windows-1252 bytes with CR LF (what the file holds), for reading a file back.
    static QStringList LeRegistros(const QByteArray& bytes);

private:
    void conta(const QString& registro);
    bool descarrega();

    QIODevice& destino_;
    QString nomeArquivo_;
    QByteArray buffer_;
    QString erro_;
    qint64 quantidade_ = 0;
    QList<std::pair<quint32, qint64>> porTipo_; // the two characters of the type packed, and the count
    QList<TRegistroDobrado> dobrados_;
};
