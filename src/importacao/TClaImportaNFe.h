#pragma once
// The import of the informant's own NF-e/NFC-e files: one run over a list of files, shared by the
// import screen and zep-cli.
//
// The run goes in passes: every file is read (decoded as its declaration says, accents folded)
// and an authorised document of the informant is prepared and written, a cancellation stored;
// then the cancellations of this run and every cancellation ever stored are applied to their
// notes; last, the voided ranges of the informant are stored with their placeholder notes.
// Each document, cancellation and voided range is written in one transaction: a failure rolls
// that one back, is reported against its file, and the run goes on with the next file.

#include "importacao/TClaArquivosXml.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The open informant: the own-emission check compares the emitter with it.
struct TInformanteImportacao {
    QString CNPJ, IE, UF;
};

enum class TSituacaoArquivo { Importado, Cancelamento, Inutilizacao, NaoImportado };

struct TResultadoArquivo {
    TArquivoXml Arquivo;
    TSituacaoArquivo Situacao = TSituacaoArquivo::NaoImportado;
    QString Motivo;         // why it was not imported
    QString Aviso;          // something the user should know about a file that was imported
    bool JaGravado = false; // an imported note that replaced the one stored from an earlier import
};

// What a file's result says to the user: "importado", "importado (já gravado; atualizado)",
// "cancelamento", "não importado: <motivo>"... with the warning, when there is one.
QString TextoResultado(const TResultadoArquivo& r);

// The counts of a run, for its last line.
struct TResumoImportacao {
    int arquivos = 0, importados = 0, jaGravados = 0, cancelamentos = 0, inutilizacoes = 0, naoImportados = 0,
        comAviso = 0;

    static TResumoImportacao De(const QList<TResultadoArquivo>& resultados);
    // "3 arquivo(s): 2 importado(s) (1 já gravado(s)), 0 cancelamento(s), 0 inutilização(ões), 1 não
    // importado(s), 0 com aviso(s)"
    QString Texto() const;
};

// Reasons of the files not imported.
namespace MotivoImportacao {
inline const QString NaoPropria = QStringLiteral("não é XML de emissão própria");
inline const QString XmlInvalido = QStringLiteral("XML inválido");
inline const QString SemProtocolo = QStringLiteral("não possui protocolo autorizando o uso da NFe");
inline const QString Desconhecido = QStringLiteral("não é NF-e, cancelamento nem inutilização");
inline const QString CancelamentoNaoReconhecido = QStringLiteral("cancelamento não reconhecido");
inline const QString InutilizacaoOutroCNPJ = QStringLiteral("inutilização de outro CNPJ");
inline const QString CancelamentoOutroEmitente = QStringLiteral("cancelamento de outro emitente");
// Followed by the status and its text.
inline const QString ProtocoloSemUso = QStringLiteral("protocolo não autoriza nem denega o uso da NF-e: ");
// Followed by the access key of the note already stored.
inline const QString NumeroDeOutraChave =
    QStringLiteral("modelo, série e número de uma nota já importada com outra chave de acesso: ");
} // namespace MotivoImportacao

// Progress of a run: the text and the bar of the screen, or nothing.
class TClaAcompanhamentoImportacao {
public:
    virtual ~TClaAcompanhamentoImportacao() = default;
    virtual void Maximo(int maximo) = 0;
    virtual void Posicao(int posicao) = 0;
    virtual void Texto(const QString& texto) = 0;
};

class TClaImportaNFe {
public:
    TClaImportaNFe(const QSqlDatabase& conexao, const TInformanteImportacao& informante);

    void SetAcompanhamento(TClaAcompanhamentoImportacao* acompanhamento) { acompanhamento_ = acompanhamento; }

    // One run over the files, folders and archives named; one result per XML file, in list order.
    // A stop asked from outside (SinalRecebido) ends it after the document in hand: the results
    // are those of the files read.
    QList<TResultadoArquivo> Importa(const QStringList& nomes);

private:
    QSqlDatabase db_;
    TInformanteImportacao informante_;
    TClaAcompanhamentoImportacao* acompanhamento_ = nullptr;
};
