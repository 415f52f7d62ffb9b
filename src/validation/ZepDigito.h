#pragma once
// Check digits of the company number (CNPJ), the person number (CPF) and the state
// registration (IE) of each of the 27 UFs. Pure functions: no state, no messages, no
// exceptions, whatever the input. The callers choose what to tell the user.

#include "validation/ZepCalcDV.h"

#include <QString>
#include <QStringList>

// 14 digits (trailing blanks ignored) with both check digits right.
bool ChkCNPJ(const QString& cnpj);

// 11 digits (trailing blanks ignored) with both check digits right.
bool ChkCPF(const QString& cpf);

// The IE as typed (no punctuation) under the rule of the UF; false for any UF code that is
// not one of the 27, compared exactly (upper case).
bool ChkIE(const QString& ie, const QString& uf);

// The 27 UF codes that ChkIE knows, in alphabetical order.
const QStringList& UFsComRegraIE();
