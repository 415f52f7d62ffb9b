#pragma once
// Sorting more entries than memory should hold: entries (a key compared byte by byte, and data
// carried along) are gathered up to a fixed amount of memory, sorted, and written to a temporary
// file as a run; at the end the runs are merged, reading each one sequentially. Memory stays at
// the gathering limit plus one small read buffer per run, whatever the number of entries.
// Entries of equal keys come out in the order they went in.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryFile>
#include <functional>

class TClaOrdenacaoExterna {
public:
    explicit TClaOrdenacaoExterna(qsizetype limiteMemoria = 8 << 20);
    TClaOrdenacaoExterna(const TClaOrdenacaoExterna&) = delete;
    TClaOrdenacaoExterna& operator=(const TClaOrdenacaoExterna&) = delete;

    void Acrescenta(const QByteArray& chave, const QByteArray& dados);
    // Hands every entry to `recebe`, in key order, once; false (with Erro()) on an input/output
    // error of the temporary file, or when `recebe` answers false.
    bool Conclui(const std::function<bool(const QByteArray& chave, const QByteArray& dados)>& recebe);

    qint64 Quantidade() const { return quantidade_; }
    int Sequencias() const { return int(sequencias_.size()); } // runs written to disk
    const QString& Erro() const { return erro_; }

private:
    struct Entrada {
        QByteArray chave, dados;
    };
    bool gravaSequencia();
    bool falha(const QString& motivo);

    qsizetype limite_;
    qsizetype ocupado_ = 0;
    QList<Entrada> entradas_;
    QTemporaryFile arquivo_;
    QList<std::pair<qint64, qint64>> sequencias_; // [inicio, fim) of each run in the file
    qint64 quantidade_ = 0;
    QString erro_;
};
