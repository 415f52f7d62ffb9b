#pragma once
// Checks any SINTEGRA file (ours or another program's) in one streaming pass: line structure,
// the fields of every record type, the totals of register 90 and the links between records
// (items and notes, product codes and their 75). Each problem is an error (the file would be
// refused) or a warning (suspicious but accepted). Memory stays flat apart from the set of
// product codes and the set of notes.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QIODevice;

enum class TGravidadeSintegra { Erro, Aviso };

struct TProblemaSintegra {
    qint64 linha = 0; // 1-based; 0 for the file as a whole
    QString tipo;     // "50", "60M", "61R", "88SME" ...; empty when the line's type is unknown
    QString campo;
    int inicio = 0; // positions of the field, 1-based; 0 when the problem is not a field's
    int fim = 0;
    TGravidadeSintegra gravidade = TGravidadeSintegra::Erro;
    QString mensagem;
    // A problem of the file's making rather than of the data it reports: a line's width, type,
    // bytes or line end, the order of the lines, registers 10, 11 and 90 as a whole, the totals.
    // A file the program writes never has one; the data of a document can cause only the others.
    bool estrutura = false;

    // One report line: "Linha 3, registro 50, campo CNPJ (3-16): erro: CNPJ ou CPF inválido".
    QString Texto() const;
};

class TClaConferenteSintegra {
public:
    // The CFOP and model tables are read from the tables folder; without them those two checks
    // are skipped with a warning instead of refusing every code.
    explicit TClaConferenteSintegra(const QString& tabPath);
    ~TClaConferenteSintegra();
    TClaConferenteSintegra(const TClaConferenteSintegra&) = delete;
    TClaConferenteSintegra& operator=(const TClaConferenteSintegra&) = delete;

    // Called every few MiB with the bytes read and the size (0 when unknown); false cancels.
    using Progresso = std::function<bool(qint64 lidos, qint64 total)>;
    void SetProgresso(Progresso progresso);

    // False when the file cannot be opened or read, or the run was cancelled (ErroLeitura says
    // which); the problems found are in Problemas() otherwise.
    bool ConfereArquivo(const QString& caminho);
    bool Confere(QIODevice& dispositivo);

    QString ErroLeitura() const;
    bool Cancelado() const;
    // The problems in line order; at most MaxProblemasListados() are kept, all are counted.
    const QList<TProblemaSintegra>& Problemas() const;
    static int MaxProblemasListados();
    qint64 Erros() const;
    qint64 Avisos() const;
    qint64 Linhas() const;
    // "50: 1 erros, 0 avisos" for every type seen in the file or named by a problem, the
    // problems of the file as a whole under "arquivo".
    QStringList ResumoPorTipo() const;
    // The whole text report: the problems, then the summary per type and the totals.
    QString Relatorio(const QString& nomeArquivo) const;

private:
    struct Estado;
    std::unique_ptr<Estado> d;
};
