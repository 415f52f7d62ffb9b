#pragma once
// The identification screen's edits paired with an informant's values, in the screen's tab order.

#include "app/gui/TFormZepID.h"
#include "db/ZepTBID.h"

#include <QLineEdit>
#include <QList>
#include <QPair>

inline QList<QPair<QLineEdit*, QString>> CamposID(const TFormZepID& f, const TDadosInformante& d) {
    return {{f.EditCGC, d.CNPJ},
            {f.EditUF, d.UF},
            {f.EditIE, d.IE},
            {f.EditRazSocial, d.RazSocial},
            {f.EditLogradouro, d.Logradouro},
            {f.EditNumero, d.Numero},
            {f.EditComplemento, d.Complemento},
            {f.EditBairro, d.Bairro},
            {f.EditMunicipio, d.Municipio},
            {f.EditCep, d.Cep},
            {f.EditFax, d.Fax},
            {f.EditFone, d.Fone},
            {f.EditContato, d.Contato}};
}
