/*
 * Describes the fixed-width record types. Each type has a table of its fields, giving 1-based
 * inclusive start and end positions, a content kind and, for some fields, a text and a number,
 * plus the type's name and its rank in the file's order. RegistroDaLinha reads the first
 * characters of a line and returns a type number. NomeDoRegistro, OrdemDoRegistro and
 * CamposDoRegistro use that number as an index into three parallel arrays. Nothing here checks a
 * whole line; the tables only say where each field lies and what kind of content it holds.
 */
#include "sintegra/ZepLayoutSintegra.h"

#include <cstring>

namespace {

using C = TConteudoCampo;

// One table per record type, fields in the order of the record.
constexpr TCampoSintegra k10[] = {
    {"CNPJ", 3, 16, C::CnpjObrig},
    {"Inscrição estadual", 17, 30, C::Ie, nullptr, 96},
    {"Nome do contribuinte", 31, 65, C::TextoObrig},
    {"Município", 66, 95, C::TextoObrig},
    {"Unidade da Federação", 96, 97, C::Uf},
    {"Fax", 98, 107, C::Digitos},
    {"Data inicial", 108, 115, C::Data},
    {"Data final", 116, 123, C::Data},
    {"Código da estrutura do arquivo", 124, 124, C::Codigo, "1|2|3"},
    {"Código da natureza das operações", 125, 125, C::Codigo, "1|2|3"},
    {"Código da finalidade", 126, 126, C::Codigo, "1|2|3|5"},
};
// Each table starts right after the type code, at position 3 for two-character codes, and its
// fields run without gaps to position 126. The address record's seven fields, for example, cover
// 3-36, then 37-41, and so on up to the phone at 115-126.
constexpr TCampoSintegra k11[] = {
    {"Logradouro", 3, 36, C::TextoObrig}, {"Número", 37, 41, C::Digitos}, {"Complemento", 42, 63, C::Texto},
    {"Bairro", 64, 78, C::Texto},         {"CEP", 79, 86, C::Digitos},    {"Nome do contato", 87, 114, C::Texto},
    {"Telefone", 115, 126, C::Digitos},
};
// In each Ie field the last number is the start of the same record's UF field: 39 here, where the
// UF sits at 39-40. Codigo fields carry their accepted values, separated by '|', as the fifth
// entry.
constexpr TCampoSintegra k50[] = {
    {"CNPJ", 3, 16, C::Cnpj},
    {"Inscrição estadual", 17, 30, C::Ie, nullptr, 39},
    {"Data de emissão ou recebimento", 31, 38, C::DataPeriodo},
    {"Unidade da Federação", 39, 40, C::Uf},
    {"Modelo", 41, 42, C::Modelo},
    {"Série", 43, 45, C::Texto},
    {"Número", 46, 51, C::Digitos},
    {"CFOP", 52, 55, C::Cfop},
    {"Emitente", 56, 56, C::Codigo, "P|T"},
    {"Valor total", 57, 69, C::Digitos},
    {"Base de cálculo do ICMS", 70, 82, C::Digitos},
    {"Valor do ICMS", 83, 95, C::Digitos},
    {"Isenta ou não-tributada", 96, 108, C::Digitos},
    {"Outras", 109, 121, C::Digitos},
    {"Alíquota", 122, 125, C::Digitos},
    {"Situação", 126, 126, C::Codigo, "N|S|E|X|2|4"},
};
// Register 51 has no model field, so its series starts at 41, two positions earlier than in 50.
// Blanks fill 106-125 before the situation code.
constexpr TCampoSintegra k51[] = {
    {"CNPJ", 3, 16, C::Cnpj},
    {"Inscrição estadual", 17, 30, C::Ie, nullptr, 39},
    {"Data de emissão ou recebimento", 31, 38, C::DataPeriodo},
    {"Unidade da Federação", 39, 40, C::Uf},
    {"Série", 41, 43, C::Texto},
    {"Número", 44, 49, C::Digitos},
    {"CFOP", 50, 53, C::Cfop},
    {"Valor total", 54, 66, C::Digitos},
    {"Valor do IPI", 67, 79, C::Digitos},
    {"Isenta ou não-tributada - IPI", 80, 92, C::Digitos},
    {"Outras - IPI", 93, 105, C::Digitos},
    {"Brancos", 106, 125, C::Brancos},
    {"Situação", 126, 126, C::Codigo, "N|S|E|X|2|4"},
};
// The anticipation code also accepts a space, the first entry of its list, so a blank at position
// 97 is allowed.
constexpr TCampoSintegra k53[] = {
    {"CNPJ", 3, 16, C::Cnpj},
    {"Inscrição estadual", 17, 30, C::Ie, nullptr, 39},
    {"Data de emissão ou recebimento", 31, 38, C::DataPeriodo},
    {"Unidade da Federação", 39, 40, C::Uf},
    {"Modelo", 41, 42, C::Modelo},
    {"Série", 43, 45, C::Texto},
    {"Número", 46, 51, C::Digitos},
    {"CFOP", 52, 55, C::Cfop},
    {"Emitente", 56, 56, C::Codigo, "P|T"},
    {"Base de cálculo do ICMS ST", 57, 69, C::Digitos},
    {"ICMS retido", 70, 82, C::Digitos},
    {"Despesas acessórias", 83, 95, C::Digitos},
    {"Situação", 96, 96, C::Codigo, "N|S|E|X|2|4"},
    {"Código da antecipação", 97, 97, C::Codigo, " |1|2|3|4|5|6"},
    {"Brancos", 98, 126, C::Brancos},
};
// Register 54 carries no IE, UF or date. From the product code on, the quantity takes 11 positions
// and each amount 12, up to the 4-digit rate at 123-126.
constexpr TCampoSintegra k54[] = {
    {"CNPJ", 3, 16, C::Cnpj},
    {"Modelo", 17, 18, C::Modelo},
    {"Série", 19, 21, C::Texto},
    {"Número", 22, 27, C::Digitos},
    {"CFOP", 28, 31, C::Cfop},
    {"CST", 32, 34, C::Texto},
    {"Número do item", 35, 37, C::Digitos},
    {"Código do produto ou serviço", 38, 51, C::Texto},
    {"Quantidade", 52, 62, C::Digitos},
    {"Valor do produto", 63, 74, C::Digitos},
    {"Valor do desconto/despesa acessória", 75, 86, C::Digitos},
    {"Base de cálculo do ICMS", 87, 98, C::Digitos},
    {"Base de cálculo do ICMS ST", 99, 110, C::Digitos},
    {"Valor do IPI", 111, 122, C::Digitos},
    {"Alíquota do ICMS", 123, 126, C::Digitos},
};
// The IE field here has the text INEXISTENTE as its fifth entry. Its UF position is 41, the
// favoured UF at 41-42, rather than the substitute's UF at 39-40. The date uses DataPeriodoAv
// instead of the DataPeriodo used elsewhere. The widths match MontaRegistro55: a 3-digit bank, a
// 4-digit agency, a 20-character number and a 13-digit value.
constexpr TCampoSintegra k55[] = {
    {"CNPJ", 3, 16, C::Cnpj},
    {"Inscrição estadual", 17, 30, C::Ie, "INEXISTENTE", 41},
    {"Data da GNRE", 31, 38, C::DataPeriodoAv},
    {"UF do substituto", 39, 40, C::Uf},
    {"UF favorecida", 41, 42, C::Uf},
    {"Banco GNRE", 43, 45, C::Digitos},
    {"Agência GNRE", 46, 49, C::Digitos},
    {"Número GNRE", 50, 69, C::Texto},
    {"Valor GNRE", 70, 82, C::Digitos},
    {"Data de vencimento", 83, 90, C::Data},
    {"Mês e ano de referência", 91, 96, C::MesAno},
    {"Número do convênio ou protocolo", 97, 126, C::Texto},
};
// The CST here is Digitos, while registers 54 and 57 take it as Texto.
constexpr TCampoSintegra k56[] = {
    {"CNPJ/CPF", 3, 16, C::Cnpj},
    {"Modelo", 17, 18, C::Modelo},
    {"Série", 19, 21, C::Texto},
    {"Número", 22, 27, C::Digitos},
    {"CFOP", 28, 31, C::Cfop},
    {"CST", 32, 34, C::Digitos},
    {"Número do item", 35, 37, C::Digitos},
    {"Código do produto ou serviço", 38, 51, C::Texto},
    {"Tipo de operação", 52, 52, C::Codigo, "0|1|2|3"},
    {"CNPJ da concessionária", 53, 66, C::Cnpj},
    {"Alíquota do IPI", 67, 70, C::Digitos},
    {"Chassi", 71, 87, C::Texto},
    {"Brancos", 88, 126, C::Brancos},
};
// The IE of register 57 is plain Texto with no UF position, unlike the Ie fields of the other
// records.
constexpr TCampoSintegra k57[] = {
    {"CNPJ", 3, 16, C::Cnpj},
    {"Inscrição estadual", 17, 30, C::Texto},
    {"Modelo", 31, 32, C::Modelo},
    {"Série", 33, 35, C::Texto},
    {"Número", 36, 41, C::Digitos},
    {"CFOP", 42, 45, C::Cfop},
    {"CST", 46, 48, C::Texto},
    {"Número do item", 49, 51, C::Digitos},
    {"Código do produto", 52, 65, C::Texto},
    {"Número do lote", 66, 85, C::Texto},
    {"Brancos", 86, 126, C::Brancos},
};
// The 60 family uses three-character codes such as 60M, so its fields start at position 4, and all
// five of its types share rank 9 in kOrdem.
constexpr TCampoSintegra k60M[] = {
    {"Data de emissão", 4, 11, C::DataPeriodo},
    {"Número de série de fabricação", 12, 31, C::TextoObrig},
    {"Número de ordem do equipamento", 32, 34, C::Digitos},
    {"Modelo do documento fiscal", 35, 36, C::ModeloCupom},
    {"COO no início do dia", 37, 42, C::Digitos},
    {"COO no final do dia", 43, 48, C::Digitos},
    {"Contador de redução Z", 49, 54, C::Digitos},
    {"Contador de reinício de operação", 55, 57, C::Digitos},
    {"Valor da venda bruta", 58, 73, C::Digitos},
    {"Totalizador geral", 74, 89, C::Digitos},
    {"Brancos", 90, 126, C::Brancos},
};
// 60A holds only the totalizer's code and its accumulated value; blanks fill 48 to 126.
constexpr TCampoSintegra k60A[] = {
    {"Data de emissão", 4, 11, C::DataPeriodo},
    {"Número de série de fabricação", 12, 31, C::TextoObrig},
    {"Situação tributária/alíquota", 32, 35, C::TextoObrig},
    {"Valor acumulado no totalizador parcial", 36, 47, C::Digitos},
    {"Brancos", 48, 126, C::Brancos},
};
// Product codes in 60D, 60I, 60R, 61R, 74 and 77 use the Produto kind, while 54, 57 and 86 use
// Texto.
constexpr TCampoSintegra k60D[] = {
    {"Data de emissão", 4, 11, C::DataPeriodo},
    {"Número de série de fabricação", 12, 31, C::TextoObrig},
    {"Código do produto", 32, 45, C::Produto},
    {"Quantidade", 46, 58, C::Digitos},
    {"Valor", 59, 74, C::Digitos},
    {"Base de cálculo do ICMS", 75, 90, C::Digitos},
    {"Situação tributária/alíquota", 91, 94, C::TextoObrig},
    {"Valor do ICMS", 95, 107, C::Digitos},
    {"Brancos", 108, 126, C::Brancos},
};
// 60I adds the model, the COO and the item number to the 60D fields. Its value is 13 digits,
// against 16 in 60D, and its base and ICMS are 12 digits.
constexpr TCampoSintegra k60I[] = {
    {"Data de emissão", 4, 11, C::DataPeriodo},
    {"Número de série de fabricação", 12, 31, C::TextoObrig},
    {"Modelo do documento fiscal", 32, 33, C::ModeloCupom},
    {"COO", 34, 39, C::Digitos},
    {"Número do item", 40, 42, C::Digitos},
    {"Código do produto", 43, 56, C::Produto},
    {"Quantidade", 57, 69, C::Digitos},
    {"Valor", 70, 82, C::Digitos},
    {"Base de cálculo do ICMS", 83, 94, C::Digitos},
    {"Situação tributária/alíquota", 95, 98, C::TextoObrig},
    {"Valor do ICMS", 99, 110, C::Digitos},
    {"Brancos", 111, 126, C::Brancos},
};
// 60R carries a month and year, of kind MesAnoPeriodo, in six positions at 4-9 instead of a full
// date.
constexpr TCampoSintegra k60R[] = {
    {"Mês e ano de emissão", 4, 9, C::MesAnoPeriodo},
    {"Código do produto", 10, 23, C::Produto},
    {"Quantidade", 24, 36, C::Digitos},
    {"Valor", 37, 52, C::Digitos},
    {"Base de cálculo do ICMS", 53, 68, C::Digitos},
    {"Situação tributária/alíquota", 69, 72, C::TextoObrig},
    {"Brancos", 73, 126, C::Brancos},
};
// These positions match MontaRegistro61. There are 28 blanks at 3-30, then the date, the model, a
// 3-character series and a 2-character subseries. Two 6-digit numbers follow, then amounts of 13,
// 13, 12, 13 and 13 digits, a 4-digit rate and one closing blank.
constexpr TCampoSintegra k61[] = {
    {"Brancos", 3, 30, C::Brancos},
    {"Data de emissão", 31, 38, C::DataPeriodo},
    {"Modelo", 39, 40, C::Modelo},
    {"Série", 41, 43, C::Texto},
    {"Subsérie", 44, 45, C::Texto},
    {"Número inicial de ordem", 46, 51, C::Digitos},
    {"Número final de ordem", 52, 57, C::Digitos},
    {"Valor total", 58, 70, C::Digitos},
    {"Base de cálculo do ICMS", 71, 83, C::Digitos},
    {"Valor do ICMS", 84, 95, C::Digitos},
    {"Isenta ou não tributadas", 96, 108, C::Digitos},
    {"Outras", 109, 121, C::Digitos},
    {"Alíquota", 122, 125, C::Digitos},
    {"Branco", 126, 126, C::Brancos},
};
// Matches MontaRegistro61R. After the three-character code come the month and year, the
// 14-character product, a 13-digit quantity, two 16-digit amounts, the rate and 54 blanks from 73
// to 126.
constexpr TCampoSintegra k61R[] = {
    {"Mês e ano de emissão", 4, 9, C::MesAnoPeriodo},
    {"Código do produto", 10, 23, C::Produto},
    {"Quantidade", 24, 36, C::Digitos},
    {"Valor bruto", 37, 52, C::Digitos},
    {"Base de cálculo do ICMS", 53, 68, C::Digitos},
    {"Alíquota", 69, 72, C::Digitos},
    {"Brancos", 73, 126, C::Brancos},
};
// Register 70 keeps one position for the series, at 43, which is why SerieRegistro70 refuses
// anything longer. Its base, ICMS, exempt and other amounts are 14 digits, against 13 for the
// total.
constexpr TCampoSintegra k70[] = {
    {"CNPJ", 3, 16, C::Cnpj},
    {"Inscrição estadual", 17, 30, C::Ie, nullptr, 39},
    {"Data de emissão/utilização", 31, 38, C::DataPeriodo},
    {"Unidade da Federação", 39, 40, C::Uf},
    {"Modelo", 41, 42, C::Modelo},
    {"Série", 43, 43, C::Texto},
    {"Subsérie", 44, 45, C::Texto},
    {"Número", 46, 51, C::Digitos},
    {"CFOP", 52, 55, C::Cfop},
    {"Valor total", 56, 68, C::Digitos},
    {"Base de cálculo do ICMS", 69, 82, C::Digitos},
    {"Valor do ICMS", 83, 96, C::Digitos},
    {"Isenta ou não tributada", 97, 110, C::Digitos},
    {"Outras", 111, 124, C::Digitos},
    {"CIF/FOB/Outros", 125, 125, C::Codigo, "0|1|2"},
    {"Situação", 126, 126, C::Codigo, "N|S|E|X|2|4"},
};
// Register 71 has two Ie fields, each tied to its own UF position: the taker's at 39 and the
// sender's or receiver's at 52.
constexpr TCampoSintegra k71[] = {
    {"CNPJ do tomador", 3, 16, C::Cnpj},
    {"Inscrição estadual do tomador", 17, 30, C::Ie, nullptr, 39},
    {"Data de emissão", 31, 38, C::DataPeriodo},
    {"UF do tomador", 39, 40, C::Uf},
    {"Modelo", 41, 42, C::Modelo},
    {"Série", 43, 43, C::Texto},
    {"Subsérie", 44, 45, C::Texto},
    {"Número", 46, 51, C::Digitos},
    {"UF do remetente/destinatário", 52, 53, C::Uf},
    {"CNPJ do remetente/destinatário", 54, 67, C::Cnpj},
    {"Inscrição estadual do remetente/destinatário", 68, 81, C::Ie, nullptr, 52},
    {"Data de emissão da nota fiscal", 82, 89, C::Data},
    {"Modelo da nota fiscal", 90, 91, C::Modelo},
    {"Série da nota fiscal", 92, 94, C::Texto},
    {"Número da nota fiscal", 95, 100, C::Digitos},
    {"Valor total da nota fiscal", 101, 114, C::Digitos},
    {"Brancos", 115, 126, C::Brancos},
};
// Matches MontaRegistro74. The possessor's IE and UF use the OuBrancos kinds, and the last 45
// positions are blanks.
constexpr TCampoSintegra k74[] = {
    {"Data do inventário", 3, 10, C::Data},
    {"Código do produto", 11, 24, C::Produto},
    {"Quantidade", 25, 37, C::Digitos},
    {"Valor do produto", 38, 50, C::Digitos},
    {"Código de posse", 51, 51, C::Codigo, "1|2|3"},
    {"CNPJ do possuidor/proprietário", 52, 65, C::Cnpj},
    {"Inscrição estadual do possuidor/proprietário", 66, 79, C::IeOuBrancos, nullptr, 80},
    {"UF do possuidor/proprietário", 80, 81, C::UfOuBrancos},
    {"Brancos", 82, 126, C::Brancos},
};
// Register 75 has no CNPJ and opens with two dates. The product code and description are
// TextoObrig, while the NCM and the unit are Texto.
constexpr TCampoSintegra k75[] = {
    {"Data inicial", 3, 10, C::Data},
    {"Data final", 11, 18, C::Data},
    {"Código do produto ou serviço", 19, 32, C::TextoObrig},
    {"Código NCM", 33, 40, C::Texto},
    {"Descrição", 41, 93, C::TextoObrig},
    {"Unidade de medida", 94, 99, C::Texto},
    {"Alíquota do IPI", 100, 104, C::Digitos},
    {"Alíquota do ICMS", 105, 108, C::Digitos},
    {"Redução da base de cálculo", 109, 113, C::Digitos},
    {"Base de cálculo do ICMS ST", 114, 126, C::Digitos},
};
// Register 76 uses a 10-digit number at 37-46 and a 2-digit rate at 124-125, shorter than the
// 4-digit rates of the other records.
constexpr TCampoSintegra k76[] = {
    {"CNPJ/CPF", 3, 16, C::Cnpj},
    {"Inscrição estadual", 17, 30, C::Ie, nullptr, 60},
    {"Modelo", 31, 32, C::Modelo},
    {"Série", 33, 34, C::Texto},
    {"Subsérie", 35, 36, C::Texto},
    {"Número", 37, 46, C::Digitos},
    {"CFOP", 47, 50, C::Cfop},
    {"Tipo de receita", 51, 51, C::Codigo, "1|2"},
    {"Data de emissão/recebimento", 52, 59, C::DataPeriodo},
    {"Unidade da Federação", 60, 61, C::Uf},
    {"Valor total", 62, 74, C::Digitos},
    {"Base de cálculo do ICMS", 75, 87, C::Digitos},
    {"Valor do ICMS", 88, 99, C::Digitos},
    {"Isenta ou não tributada", 100, 111, C::Digitos},
    {"Outras", 112, 123, C::Digitos},
    {"Alíquota", 124, 125, C::Digitos},
    {"Situação", 126, 126, C::Codigo, "N|S|E|X|2|4"},
};
// Register 77 ends with a second CNPJ field at 103-116 and a 10-digit code at 117-126, with no
// trailing blanks.
constexpr TCampoSintegra k77[] = {
    {"CNPJ/CPF", 3, 16, C::Cnpj},
    {"Modelo", 17, 18, C::Modelo},
    {"Série", 19, 20, C::Texto},
    {"Subsérie", 21, 22, C::Texto},
    {"Número", 23, 32, C::Digitos},
    {"CFOP", 33, 36, C::Cfop},
    {"Tipo de receita", 37, 37, C::Codigo, "1|2"},
    {"Número do item", 38, 40, C::Digitos},
    {"Código do serviço", 41, 51, C::Produto},
    {"Quantidade", 52, 64, C::Digitos},
    {"Valor do serviço", 65, 76, C::Digitos},
    {"Valor do desconto/despesa acessória", 77, 88, C::Digitos},
    {"Base de cálculo do ICMS", 89, 100, C::Digitos},
    {"Alíquota do ICMS", 101, 102, C::Digitos},
    {"CNPJ/MF", 103, 116, C::Cnpj},
    {"Código (nº terminal)", 117, 126, C::Digitos},
};
// The registration and bill-of-lading dates use DataOuZeros, and the averbação date is the only
// DataPeriodo field. The reserved 73-80 still takes digits, and the bill type accepts only the 22
// two-digit codes listed.
constexpr TCampoSintegra k85[] = {
    {"Declaração de exportação", 3, 13, C::Digitos},
    {"Data da declaração", 14, 21, C::Data},
    {"Natureza da exportação", 22, 22, C::Codigo, "1|2|3|4"},
    {"Registro de exportação", 23, 34, C::Digitos},
    {"Data do registro", 35, 42, C::DataOuZeros},
    {"Conhecimento de embarque", 43, 58, C::TextoObrig},
    {"Data do conhecimento", 59, 66, C::DataOuZeros},
    {"Tipo do conhecimento", 67, 68, C::Codigo, "01|02|03|04|06|07|08|09|10|11|12|13|14|16|17|18|19|20|91|92|93|99"},
    {"País", 69, 72, C::Digitos},
    {"Reservado", 73, 80, C::Digitos},
    {"Data da averbação", 81, 88, C::DataPeriodo},
    {"Nota fiscal de exportação", 89, 94, C::Digitos},
    {"Data da emissão", 95, 102, C::Data},
    {"Modelo", 103, 104, C::Modelo},
    {"Série", 105, 107, C::Digitos},
    {"Brancos", 108, 126, C::Brancos},
};
// The relationship code at 121 accepts 0 to 3. The product, quantity, unit value and product value
// fill positions 72 to 120.
constexpr TCampoSintegra k86[] = {
    {"Registro de exportação", 3, 14, C::Digitos},
    {"Data do registro", 15, 22, C::Data},
    {"CNPJ do remetente", 23, 36, C::Cnpj},
    {"Inscrição estadual do remetente", 37, 50, C::Ie, nullptr, 51},
    {"Unidade da Federação", 51, 52, C::Uf},
    {"Número da nota fiscal", 53, 58, C::Digitos},
    {"Data de emissão", 59, 66, C::Data},
    {"Modelo", 67, 68, C::Modelo},
    {"Série", 69, 71, C::Digitos},
    {"Código do produto", 72, 85, C::Texto},
    {"Quantidade", 86, 96, C::Digitos},
    {"Valor unitário", 97, 108, C::Digitos},
    {"Valor do produto", 109, 120, C::Digitos},
    {"Relacionamento", 121, 121, C::Codigo, "0|1|2|3"},
    {"Brancos", 122, 126, C::Brancos},
};
// Shared by 88SME and 88SMS in kCampos. Their five-character codes put the first field at position
// 6.
constexpr TCampoSintegra k88SM[] = {
    {"CNPJ/CPF", 6, 19, C::CnpjObrig},
    {"Mensagem", 20, 53, C::TextoObrig},
    {"Brancos", 54, 126, C::Brancos},
};
// Positions 6-7 accept only the EAN versions listed: 08, 12, 13 and 14.
constexpr TCampoSintegra k88EAN[] = {
    {"Versão do código EAN", 6, 7, C::Codigo, "08|12|13|14"},
    {"Código do produto", 8, 21, C::TextoObrig},
    {"Descrição", 22, 74, C::TextoObrig},
    {"Unidade de medida", 75, 80, C::Texto},
    {"Código de barra", 81, 94, C::TextoObrig},
    {"Brancos", 95, 126, C::Brancos},
};
// 88STES has a six-character code, so its CNPJ starts at 7, and its product code is 60 characters
// wide, at 29-88.
constexpr TCampoSintegra k88STES[] = {
    {"CNPJ", 7, 20, C::CnpjObrig},
    {"Data do inventário", 21, 28, C::Data},
    {"Código do produto", 29, 88, C::TextoObrig},
    {"Quantidade", 89, 101, C::Digitos},
    {"Valor do ICMS ST", 102, 113, C::Digitos},
    {"Valor do ICMS operações próprias", 114, 125, C::Digitos},
    {"Branco", 126, 126, C::Brancos},
};

// Names by type number. The same index reads kOrdem and kCampos, so a new type needs a slot at the
// same position in all three arrays. The last slot has an empty name.
constexpr const char* kNomes[NRegistrosSintegra] = {
    "10", "11", "50", "51", "53", "54", "55", "56", "57",    "60M",   "60A",   "60D",    "60I", "60R", "61", "61R",
    "70", "71", "74", "75", "76", "77", "85", "86", "88SME", "88SMS", "88EAN", "88STES", "88",  "90",  ""};

// The rank of each type in the file's order. Types of one family share a rank: 60M to 60R are all
// 9, 61 and 61R are 10, and every 88 variant is 19. The last slot is -1.
constexpr int kOrdem[NRegistrosSintegra] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  9,  9,  9,  9,  10, 10,
                                            11, 12, 13, 14, 15, 16, 17, 18, 19, 19, 19, 19, 19, 20, -1};

// The generic 88, 90 and the last slot have empty spans, so CamposDoRegistro returns no fields for
// them.
const std::span<const TCampoSintegra> kCampos[NRegistrosSintegra] = {
    k10, k11, k50, k51, k53, k54, k55, k56, k57,   k60M,  k60A,   k60D,    k60I, k60R, k61, k61R,
    k70, k71, k74, k75, k76, k77, k85, k86, k88SM, k88SM, k88EAN, k88STES, {},   {},   {}};

// Decides on the second character of a 5x line. A 52, or any character not listed, gives
// RegDesconhecido.
int registro5(char b) {
    switch (b) {
    case '0':
        return Reg50;
    case '1':
        return Reg51;
    case '3':
        return Reg53;
    case '4':
        return Reg54;
    case '5':
        return Reg55;
    case '6':
        return Reg56;
    case '7':
        return Reg57;
    default:
        return RegDesconhecido;
    }
}

int registro60(char s) {
    switch (s) {
    case 'M':
        return Reg60M;
    case 'A':
        return Reg60A;
    case 'D':
        return Reg60D;
    case 'I':
        return Reg60I;
    case 'R':
        return Reg60R;
    default:
        return RegDesconhecido;
    }
}

// Decides on the second character of a 7x line. 72, 73 and any character not listed are unknown.
int registro7(char b) {
    switch (b) {
    case '0':
        return Reg70;
    case '1':
        return Reg71;
    case '4':
        return Reg74;
    case '5':
        return Reg75;
    case '6':
        return Reg76;
    case '7':
        return Reg77;
    default:
        return RegDesconhecido;
    }
}

// Matches the text after 88 as a prefix, so 88STES needs n of at least 6, and later characters do
// not matter. No suffix is a prefix of another, so the order of the tests does not change the
// result. Anything else, a bare 88 included, is Reg88Outro.
int registro88(const char* p, int n) {
    auto subtipo = [p, n](const char* s) {
        const int w = int(std::strlen(s));
        return n >= 2 + w && std::memcmp(p + 2, s, std::size_t(w)) == 0;
    };
    if (subtipo("SME"))
        return Reg88SME;
    if (subtipo("SMS"))
        return Reg88SMS;
    if (subtipo("EAN"))
        return Reg88EAN;
    if (subtipo("STES"))
        return Reg88STES;
    return Reg88Outro;
}

} // namespace

// The same holds for the two functions below. tipo is used as an index with no check, so it must
// lie within the arrays.
const char* NomeDoRegistro(int tipo) {
    return kNomes[tipo];
}

int OrdemDoRegistro(int tipo) {
    return kOrdem[tipo];
}

std::span<const TCampoSintegra> CamposDoRegistro(int tipo) {
    return kCampos[tipo];
}

// Reads at most the first three characters of p, with n as the line's length. A two-character line
// gets a space as its third character, so 61 alone is Reg61 and 60 alone is unknown. Any third
// character other than R after 61, such as 61X, also gives Reg61.
int RegistroDaLinha(const char* p, int n) {
    if (n < 2)
        return RegDesconhecido;
    const char a = p[0], b = p[1];
    const char s = n > 2 ? p[2] : ' ';
    switch (a) {
    case '1':
        return b == '0' ? Reg10 : b == '1' ? Reg11 : RegDesconhecido;
    case '5':
        return registro5(b);
    case '6':
        if (b == '0')
            return registro60(s);
        return b == '1' ? (s == 'R' ? Reg61R : Reg61) : RegDesconhecido;
    case '7':
        return registro7(b);
    case '8':
        if (b == '8')
            return registro88(p, n);
        return b == '5' ? Reg85 : b == '6' ? Reg86 : RegDesconhecido;
    case '9':
        return b == '0' ? Reg90 : RegDesconhecido;
    default:
        return RegDesconhecido;
    }
}
