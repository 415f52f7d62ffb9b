#pragma once
// Transport documents received by the informant (TBCTRC): the checks of each field, the checks of
// the whole document before it is saved, saving (update of a loaded document, insert of a new
// one), loading and deletion. Every check hands back its warning (or its question, with a key to
// answer it by) naming the field; operations hand back their failure; nothing here shows a dialog.
// Every statement takes its values as bound parameters on the connection it is given.

#include "common/ZepAviso.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

class TClaCFOP;
class TClaMemTable;

struct TCtrc {
    int Id = 0;
    QString MesAno; // MMYYYY
    QString Modelo, Serie, SubSerie, NumCtrc, UF, CNPJ, IE, CFOP;
    QDate DtEmissao;
    QString TipoFrete; // "1" CIF, "2" FOB, "3" other; empty when none was chosen
    QString Situacao;  // "1" active, "2" cancelled; empty when none was chosen
    qint64 VlrBC = 0, VlrIcms = 0, VlrIsenta = 0, VlrOutra = 0, VlrTotal = 0; // cents
};

// The amounts as the user typed them, checked at save.
struct TValoresCtrcTexto {
    QString BC, Icms, Isenta, Outra, Total;
};

class TClaCTRC {
public:
    static const QStringList& CfopsEntrada();
    static const QStringList& CfopsSaida();
    static const QStringList& Modelos();
    static const QStringList& SeriesAceitas(); // models other than 57

    // Keys of the questions of ChecaCNPJ and ChecaIE.
    static inline const QString kPerguntaCnpjInformante = QStringLiteral("CTRC.CnpjInformante");
    static inline const QString kPerguntaIeInformante = QStringLiteral("CTRC.IeInformante");

    // Field checks, in the screen's order: the warning when the field is refused. `hoje` is today's date.
    static std::optional<TAviso> ChecaPeriodo(const QString& mesAno, const QDate& hoje = QDate::currentDate());
    static std::optional<TAviso> ChecaModelo(const QString& modelo);
    static std::optional<TAviso> ChecaSerie(const QString& modelo, const QString& serie);
    // The number padded to six digits when shorter (as the field then shows it); refused when the
    // number of model 57 is empty.
    static std::optional<TAviso> ChecaNumero(const QString& modelo, QString& numero);
    // CNPJ (14) or CPF (11); the informant's own number asks for confirmation (No preselected)
    // unless kPerguntaCnpjInformante is among the answers.
    static std::optional<TAviso> ChecaCNPJ(const QString& cnpj, const QString& cnpjInformante,
                                           const TRespostas& respostas = {});
    static std::optional<TAviso> ChecaUF(const QString& uf);
    // Format and check digits of the IE, then the question when it is the informant's own
    // (kPerguntaIeInformante).
    static std::optional<TAviso> ChecaIE(const QString& ie, const QString& uf, const QString& ieInformante,
                                         const TRespostas& respostas = {});
    static std::optional<TAviso> ChecaData(const QDate& data, const QString& mesAno,
                                           const QDate& hoje = QDate::currentDate());
    // On success `descricao` is what the screen shows beside the code.
    static std::optional<TAviso> ChecaCFOP(const QString& cfop, const TClaCFOP& tabela, QString& descricao);

    // Which field stopped a save; Nenhum when it may go on.
    enum class Campo {
        Nenhum,
        Periodo,
        Modelo,
        Serie,
        SubSerie,
        Numero,
        CNPJ,
        UF,
        IE,
        Data,
        CFOP,
        BC,
        Icms,
        Isenta,
        Outra,
        Total,
        Frete,
        Situacao
    };
    // The name a warning gives the field (its column: MESANO, MODELO, ..., TIPOFRETE, SITUACAO), and back.
    static QString NomeCampo(Campo campo);
    static Campo CampoDoAviso(const TAviso& aviso);
    // The checks of OK (ValidaForm then VerificaCabecalho); amounts are parsed into `doc`. The warning
    // names the field that takes the focus; VerificaCabecalho's refusal of a zeroed document with a
    // real IE has no text (nothing is said, the focus goes to the CNPJ).
    static std::optional<TAviso> ValidaForm(TCtrc& doc, const TValoresCtrcTexto& valores, bool dataPreenchida);
    static std::optional<TAviso> VerificaCabecalho(const TCtrc& doc);

    // Registers the participant by CPF (11 characters) or CNPJ (14).
    static TResultado RegistraParticipante(const QSqlDatabase& conexao, const TCtrc& doc);

    // Update when doc.Id is set, otherwise insert with the number padded to six; the participant
    // and the document in one transaction. The screen reports the success.
    static TResultado Grava(const QSqlDatabase& conexao, TCtrc& doc);
    // The document with this id; nullopt when there is none or the read failed (`falha` tells).
    static std::optional<TCtrc> Carrega(const QSqlDatabase& conexao, int id, TResultado* falha = nullptr);
    // Deletes the document (the screen asks first).
    static TResultado Exclui(const QSqlDatabase& conexao, int id);

    // The search list: MODELO, SERIE, SUBSERIE, NUMNF, DTEMISSAO (date), UF, VLRTOTAL (cents), ID,
    // MESANO.
    static TClaMemTable* CriaLista();
    static TResultado CarregaLista(const QSqlDatabase& conexao, TClaMemTable& lista);
};

// A period typed as MMYYYY: "Conteúdo inválido" unless six characters, "Mês inválido: MM" unless
// the month is 01 to 12.
std::optional<TAviso> ConfereMesAno(const QString& mesAno);

// An amount typed in Brazilian form ("1.234,56", "1234,5", "0") in cents; false when it is not one.
bool TextoParaCentavos(const QString& texto, qint64& centavos);
