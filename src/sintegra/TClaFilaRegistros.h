#pragma once
// Records kept aside during a run, in a temporary file, until their turn in the file comes: the
// note registers are built together in one pass over the month, but each register goes to the
// file after the whole of the one before it. Records are stored as they were built (not yet
// checked or folded), so the output names a bad one by its line in the final file. The file is
// removed with the object.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryFile>

class TClaSaidaSintegra;

class TClaFilaRegistros {
public:
    TClaFilaRegistros();
    TClaFilaRegistros(const TClaFilaRegistros&) = delete;
    TClaFilaRegistros& operator=(const TClaFilaRegistros&) = delete;

    // Creates the temporary file; false with the reason in Erro().
    bool Abre();
    void Acrescenta(const QString& registro);
    // Where the next record starts (for reading back a stretch of records).
    qint64 Posicao() const { return gravados_ + qint64(buffer_.size()); }
    qint64 Quantidade() const { return quantidade_; }

    // Hands the records in [inicio, fim) to the output, in order; the whole queue when fim < 0.
    // false (with Erro()) on an input/output error of the temporary file.
    bool Descarrega(TClaSaidaSintegra& saida, qint64 inicio = 0, qint64 fim = -1);

    const QString& Erro() const { return erro_; }

private:
    bool gravaBuffer();
    bool falha(const QString& motivo);

    QTemporaryFile arquivo_;
    QFile leitura_;
    QByteArray buffer_;
    qint64 gravados_ = 0;
    qint64 quantidade_ = 0;
    QString erro_;
};
