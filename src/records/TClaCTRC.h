#pragma once
// Transport documents received by the informant (TBCTRC): the checks of each field, the checks of
// the whole document before it is saved, saving (update of a loaded document, insert of a new
// one), loading and deletion. Every check shows its own message and returns false on failure;
// every statement takes its values as bound parameters on the connection it is given.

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

    // Field checks, in the screen's order. `hoje` is today's date.
    static bool ChecaPeriodo(const QString& mesAno, const QDate& hoje = QDate::currentDate());
    static bool ChecaModelo(const QString& modelo);
    static bool ChecaSerie(const QString& modelo, const QString& serie);
    // The number padded to six digits when shorter (as the field then shows it); false for an
    // empty number of model 57.
    static bool ChecaNumero(const QString& modelo, QString& numero);
    // CNPJ (14) or CPF (11); the informant's own number asks for confirmation.
    static bool ChecaCNPJ(const QString& cnpj, const QString& cnpjInformante);
    static bool ChecaUF(const QString& uf);
    // Format and check digits of the IE, then the question when it is the informant's own.
    static bool ChecaIE(const QString& ie, const QString& uf, const QString& ieInformante);
    static bool ChecaData(const QDate& data, const QString& mesAno, const QDate& hoje = QDate::currentDate());
    // On success `descricao` is what the screen shows beside the code.
    static bool ChecaCFOP(const QString& cfop, const TClaCFOP& tabela, QString& descricao);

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
        Situacao,
        Silencioso
    };
    // The checks of OK (ValidaForm then VerificaCabecalhoNota); amounts are parsed into `doc`.
    static Campo ValidaForm(TCtrc& doc, const TValoresCtrcTexto& valores, bool dataPreenchida);
    static Campo VerificaCabecalho(const TCtrc& doc);

    // Registers the participant by CPF (11 characters) or CNPJ (14).
    static bool RegistraParticipante(const QSqlDatabase& conexao, const TCtrc& doc);

    // Update when doc.Id is set, otherwise insert with the number padded to six; shows the report.
    static bool Grava(const QSqlDatabase& conexao, TCtrc& doc);
    static std::optional<TCtrc> Carrega(const QSqlDatabase& conexao, int id);
    // Asks (Yes preselected), deletes and reports; false when not deleted.
    static bool Exclui(const QSqlDatabase& conexao, int id);

    // The search list: MODELO, SERIE, SUBSERIE, NUMNF, DTEMISSAO (date), UF, VLRTOTAL (cents), ID,
    // MESANO.
    static TClaMemTable* CriaLista();
    static bool CarregaLista(const QSqlDatabase& conexao, TClaMemTable& lista);
};

// An amount typed in Brazilian form ("1.234,56", "1234,5", "0") in cents; false when it is not one.
bool TextoParaCentavos(const QString& texto, qint64& centavos);
