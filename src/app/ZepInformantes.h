#pragma once
// The informants: the list of taxpayer databases found in the data folder, the identification
// of an informant (its checks, reading and saving its TBID row) and the current informant's
// opening and deletion. The screens only read their controls, call these and show the result.

#include "common/ZepAviso.h"
#include "db/ZepTBID.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

class TClaMemTable;
class TDMZep;

// The home UF of this build: every informant belongs to it.
QString HomeUF();

// The identification fields, in the screen's tab order.
enum class TCampoID {
    CGC,
    UF,
    IE,
    RazSocial,
    Logradouro,
    Numero,
    Complemento,
    Bairro,
    Municipio,
    Cep,
    Fax,
    Fone,
    Contato
};

// The fields in tab order.
inline constexpr TCampoID kOrdemCamposID[] = {
    TCampoID::CGC,    TCampoID::UF,          TCampoID::IE,     TCampoID::RazSocial, TCampoID::Logradouro,
    TCampoID::Numero, TCampoID::Complemento, TCampoID::Bairro, TCampoID::Municipio, TCampoID::Cep,
    TCampoID::Fax,    TCampoID::Fone,        TCampoID::Contato};

// Messages of the checks run on leaving one field, in the order they are shown (every check of the
// field runs, so one exit can give several). Empty when the field is acceptable.
QStringList ChecaSaidaCampoID(TCampoID campo, const TDadosInformante& dados);
// Whether a failure on leaving this field discards what was typed.
bool CampoIDLimpaNaFalha(TCampoID campo);

struct TFalhaID {
    TCampoID campo;
    QString mensagem;
};
// The checks of the save, in their fixed order, then every field's exit check in tab order and
// the digits-only rule of the numeric fields (number, CEP of 8 digits, fax, phone); the first
// failure, or nothing when all pass. Whatever way OK is reached, nothing that leaving a field
// refuses gets saved.
std::optional<TFalhaID> ChecaGravacaoID(const TDadosInformante& dados);

// Reads the TBID row of the given key on `conexao`. A failure when there is none (with nothing to
// say) or the query fails.
TResultado LeInformante(const QSqlDatabase& conexao, const QString& cnpj, const QString& ie, const QString& uf,
                        TDadosInformante& dados);

// Saves the identification (the save checks have passed). For a new informant (ativo false) the
// database file is created or brought up to date by the schema routine and opened on `conexao`
// (the shared connection); then the TBID row is updated or inserted, a new row is added to `lista`,
// the informant is registered as a participant and the session gets the informant; the caller
// then shows kMensagemManualID. A failure (for the caller to show) when a step fails; the session
// is then left as it was.
TResultado GravaInformante(const QSqlDatabase& conexao, TClaMemTable& lista, const TDadosInformante& dados, bool ativo);

// Fills the informant list from every database file under dadosPath (subfolders included):
// one row per file with a TBID row, ordered by RAZSOCIAL. A file that cannot be opened is skipped;
// its connection failure is among those returned, in the order met. The shared connection is left
// closed.
QList<TAviso> CreateClienteDataSet(TDMZep& dm, const QString& dadosPath);

// Makes the informant of a list row current: opens its database on `conexao`, sets the
// session's informant and TemIPI. A failure (session unchanged) when the database cannot be opened
// or read.
TResultado AbreInformante(const QSqlDatabase& conexao, const TClaMemTable& lista, int row);

// Removes the current informant (after the user confirmed and the commands were switched off):
// closes `conexao`, deletes the first row of `lista` with the session's UF, CNPJ and IE,
// and deletes the database file. A failure when the file could not be deleted.
TResultado ExcluiInformante(const QSqlDatabase& conexao, TClaMemTable& lista, const QString& fileName);

inline const QString kMensagemManualID = QStringLiteral(
    "Consulte o manual do sistema no menu Ajuda.\r\rATENÇÃO: Leia atentamente, na seção 11 do Manual (\"Digitar "
    "uma\rnota fiscal\"), como o desconto e os demais valores\rdo cabeçalho são rateados pelos itens das notas "
    "fiscais.");
inline const QString kPerguntaExclusao = QStringLiteral("Deseja realizar a exclusão do contribuinte que está ativo?");
