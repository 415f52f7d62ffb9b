#pragma once
// The informants: the list of taxpayer databases found in the data folder, the identification
// of an informant (its checks, reading and saving its TBID row) and the current informant's
// opening and deletion. The screens only read their controls, call these and show the result.

#include "db/ZepTBID.h"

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


// Messages of the checks run on leaving one field, in the order they are shown (every check of the
// field runs, so one exit can give several). Empty when the field is acceptable.
QStringList ChecaSaidaCampoID(TCampoID campo, const TDadosInformante& dados);
// Whether a failure on leaving this field discards what was typed.
bool CampoIDLimpaNaFalha(TCampoID campo);

struct TFalhaID {
    TCampoID campo;
    QString mensagem;
};
// The checks of the save, in their fixed order; the first failure, or nothing when all pass.
std::optional<TFalhaID> ChecaGravacaoID(const TDadosInformante& dados);

// Reads the TBID row of the given key on the shared connection. False when there is none or the
// query fails.
bool LeInformante(const QString& cnpj, const QString& ie, const QString& uf, TDadosInformante& dados);

// Saves the identification (the save checks have passed). For a new informant (ativo false) the
// database file is created or brought up to date by the schema routine and opened on the shared
// connection; then the TBID row is updated or inserted, a new row is added to the informant list,
// the informant is registered as a participant, the session gets the informant and the closing
// information is shown. False (after the failure has been shown) when a step fails; the session
// is then left as it was.
bool GravaInformante(const TDadosInformante& dados, bool ativo);

// Fills the informant list from every database file under dadosPath (subfolders included):
// one row per file with a TBID row, ordered by RAZSOCIAL. A file that cannot be opened has its
// connection failure shown and is skipped. The shared connection is left closed.
void CreateClienteDataSet(TDMZep& dm, const QString& dadosPath);

// Makes the informant of a list row current: opens its database on the shared connection, sets the
// session's informant and TemIPI. False (session unchanged) when the database cannot be opened.
bool AbreInformante(const TClaMemTable& lista, int row);

// Removes the current informant (after the user confirmed and the commands were switched off):
// closes the shared connection, deletes the first list row with the session's UF, CNPJ and IE,
// and deletes the database file. False (after saying so) when the file could not be deleted.
bool ExcluiInformante(const QString& fileName);

inline const QString kMensagemManualID = QStringLiteral(
    "Consulte o manual do sistema no menu ajuda.\r\rATENÇÃO: Leia atentamente o item \"Valor do \rDesconto\" na "
    "página 25 do Manual para o correto\rpreenchimento dos descontos porventura existentes\rnas notas fiscais.");
inline const QString kPerguntaExclusao = QStringLiteral("Deseja realizar a exclusão do contribuinte que está ativo?");
