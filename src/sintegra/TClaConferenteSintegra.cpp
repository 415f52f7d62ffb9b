#include "sintegra/TClaConferenteSintegra.h"

#include "sintegra/ZepOrdemSintegra.h"

#include "common/TClaPath.h"
#include "common/ZepUtil.h"
#include "common/ZepWindows1252.h"
#include "validation/TClaCFOP.h"
#include "validation/TClaModeloDoc.h"
#include "validation/ZepDigito.h"

#include <QFile>
#include <QIODevice>
#include <QSet>

#ifdef __linux__
#include <sys/mman.h>
#endif
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <new>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

constexpr int kLargura = 126;
constexpr int kMaxListados = 100000;
// The longest line read as a line: 4 MiB without a line end are reported and dropped.
constexpr qint64 kBloco = 4 << 20;
// Bytes read per block: small enough to stay in the cache of the core that checks their fields.
constexpr qint64 kLeitura = 256 << 10;
constexpr std::size_t kMaxCacheIE = 200000;
// From this size on the file is checked by two threads.
constexpr qint64 kMinParalelo = 8 << 20;
// How many lines ahead the note of a line is loaded (slot, then entry).
constexpr std::size_t kAdianteSlot = 16;
constexpr std::size_t kAdianteEntrada = 8;
// How far past the last note found an item's note is still looked for in order (the notes in
// between have no items, e.g. cancelled ones).
constexpr std::size_t kSaltoCursor = 2;

// ---- record types ----

enum Tipo : int {
    T10,
    T11,
    T50,
    T51,
    T53,
    T54,
    T55,
    T56,
    T57,
    T60M,
    T60A,
    T60D,
    T60I,
    T60R,
    T61,
    T61R,
    T70,
    T71,
    T74,
    T75,
    T76,
    T77,
    T85,
    T86,
    T88SME,
    T88SMS,
    T88EAN,
    T88STES,
    T88Outro,
    T90,
    TDesconhecido,
    NTipos
};

constexpr const char* kNomeTipo[NTipos] = {
    "10", "11", "50", "51", "53", "54", "55", "56", "57",    "60M",   "60A",   "60D",    "60I", "60R", "61", "61R",
    "70", "71", "74", "75", "76", "77", "85", "86", "88SME", "88SMS", "88EAN", "88STES", "88",  "90",  ""};

// Rank of the two-digit type in the order of the file.
int ordemDoTipo(int tipo) {
    static const int ordem[NTipos] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  9,  9,  9,  9,  10, 10,
                                      11, 12, 13, 14, 15, 16, 17, 18, 19, 19, 19, 19, 19, 20, -1};
    return ordem[tipo];
}

// ---- field kinds ----

enum class K : unsigned char {
    N,          // digits only
    X,          // any text
    XObrig,     // text that may not be blank
    Brancos,    // positions reserved for blanks (warning)
    Data,       // real date AAAAMMDD
    DataOpc,    // real date or zeros
    DataPer,    // real date inside the period of register 10
    DataPerAv,  // real date; outside the period only a warning (a GNRE goes by its reference month)
    MesAno,     // real MMAAAA
    MesAnoPer,  // MMAAAA of the period of register 10
    Cnpj,       // CNPJ or CPF, or zeros
    CnpjObrig,  // CNPJ or CPF
    Ie,         // IE of the UF at `uf`, or ISENTO (and, where listed, the extra codes)
    IeOuBranco, // as Ie, blanks allowed
    Uf,         // UF code or EX
    UfOuBranco, // as Uf, blanks allowed
    Cfop,       // in the CFOP table
    Modelo,     // in the model table
    ModeloECF,  // 2B/2C/2D (other table models: warning)
    Codigo,     // one of `valores` ("A|B|C", each as wide as the field)
    Produto,    // a product code whose 75 must exist
};

struct Campo {
    const char* nome;
    int ini; // 1-based, inclusive
    int fim;
    K kind;
    const char* valores = nullptr;
    int uf = 0; // position of the UF for an IE field
};

// clang-format off
constexpr Campo c10[] = {
    {"CNPJ", 3, 16, K::CnpjObrig}, {"Inscrição estadual", 17, 30, K::Ie, nullptr, 96},
    {"Nome do contribuinte", 31, 65, K::XObrig}, {"Município", 66, 95, K::XObrig},
    {"Unidade da Federação", 96, 97, K::Uf}, {"Fax", 98, 107, K::N}, {"Data inicial", 108, 115, K::Data},
    {"Data final", 116, 123, K::Data}, {"Código da estrutura do arquivo", 124, 124, K::Codigo, "1|2|3"},
    {"Código da natureza das operações", 125, 125, K::Codigo, "1|2|3"},
    {"Código da finalidade", 126, 126, K::Codigo, "1|2|3|5"}};
constexpr Campo c11[] = {
    {"Logradouro", 3, 36, K::XObrig}, {"Número", 37, 41, K::N}, {"Complemento", 42, 63, K::X},
    {"Bairro", 64, 78, K::X}, {"CEP", 79, 86, K::N}, {"Nome do contato", 87, 114, K::X},
    {"Telefone", 115, 126, K::N}};
constexpr Campo c50[] = {
    {"CNPJ", 3, 16, K::Cnpj}, {"Inscrição estadual", 17, 30, K::Ie, nullptr, 39},
    {"Data de emissão ou recebimento", 31, 38, K::DataPer}, {"Unidade da Federação", 39, 40, K::Uf},
    {"Modelo", 41, 42, K::Modelo}, {"Série", 43, 45, K::X}, {"Número", 46, 51, K::N}, {"CFOP", 52, 55, K::Cfop},
    {"Emitente", 56, 56, K::Codigo, "P|T"}, {"Valor total", 57, 69, K::N}, {"Base de cálculo do ICMS", 70, 82, K::N},
    {"Valor do ICMS", 83, 95, K::N}, {"Isenta ou não-tributada", 96, 108, K::N}, {"Outras", 109, 121, K::N},
    {"Alíquota", 122, 125, K::N}, {"Situação", 126, 126, K::Codigo, "N|S|E|X|2|4"}};
constexpr Campo c51[] = {
    {"CNPJ", 3, 16, K::Cnpj}, {"Inscrição estadual", 17, 30, K::Ie, nullptr, 39},
    {"Data de emissão ou recebimento", 31, 38, K::DataPer}, {"Unidade da Federação", 39, 40, K::Uf},
    {"Série", 41, 43, K::X}, {"Número", 44, 49, K::N}, {"CFOP", 50, 53, K::Cfop}, {"Valor total", 54, 66, K::N},
    {"Valor do IPI", 67, 79, K::N}, {"Isenta ou não-tributada - IPI", 80, 92, K::N}, {"Outras - IPI", 93, 105, K::N},
    {"Brancos", 106, 125, K::Brancos}, {"Situação", 126, 126, K::Codigo, "N|S|E|X|2|4"}};
constexpr Campo c53[] = {
    {"CNPJ", 3, 16, K::Cnpj}, {"Inscrição estadual", 17, 30, K::Ie, nullptr, 39},
    {"Data de emissão ou recebimento", 31, 38, K::DataPer}, {"Unidade da Federação", 39, 40, K::Uf},
    {"Modelo", 41, 42, K::Modelo}, {"Série", 43, 45, K::X}, {"Número", 46, 51, K::N}, {"CFOP", 52, 55, K::Cfop},
    {"Emitente", 56, 56, K::Codigo, "P|T"}, {"Base de cálculo do ICMS ST", 57, 69, K::N},
    {"ICMS retido", 70, 82, K::N}, {"Despesas acessórias", 83, 95, K::N},
    {"Situação", 96, 96, K::Codigo, "N|S|E|X|2|4"}, {"Código da antecipação", 97, 97, K::Codigo, " |1|2|3|4|5|6"},
    {"Brancos", 98, 126, K::Brancos}};
constexpr Campo c54[] = {
    {"CNPJ", 3, 16, K::Cnpj}, {"Modelo", 17, 18, K::Modelo}, {"Série", 19, 21, K::X}, {"Número", 22, 27, K::N},
    {"CFOP", 28, 31, K::Cfop}, {"CST", 32, 34, K::X}, {"Número do item", 35, 37, K::N},
    {"Código do produto ou serviço", 38, 51, K::X}, {"Quantidade", 52, 62, K::N}, {"Valor do produto", 63, 74, K::N},
    {"Valor do desconto/despesa acessória", 75, 86, K::N}, {"Base de cálculo do ICMS", 87, 98, K::N},
    {"Base de cálculo do ICMS ST", 99, 110, K::N}, {"Valor do IPI", 111, 122, K::N},
    {"Alíquota do ICMS", 123, 126, K::N}};
constexpr Campo c55[] = {
    {"CNPJ", 3, 16, K::Cnpj}, {"Inscrição estadual", 17, 30, K::Ie, "INEXISTENTE", 41},
    {"Data da GNRE", 31, 38, K::DataPerAv}, {"UF do substituto", 39, 40, K::Uf}, {"UF favorecida", 41, 42, K::Uf},
    {"Banco GNRE", 43, 45, K::N}, {"Agência GNRE", 46, 49, K::N}, {"Número GNRE", 50, 69, K::X},
    {"Valor GNRE", 70, 82, K::N}, {"Data de vencimento", 83, 90, K::Data},
    {"Mês e ano de referência", 91, 96, K::MesAno}, {"Número do convênio ou protocolo", 97, 126, K::X}};
constexpr Campo c56[] = {
    {"CNPJ/CPF", 3, 16, K::Cnpj}, {"Modelo", 17, 18, K::Modelo}, {"Série", 19, 21, K::X}, {"Número", 22, 27, K::N},
    {"CFOP", 28, 31, K::Cfop}, {"CST", 32, 34, K::N}, {"Número do item", 35, 37, K::N},
    {"Código do produto ou serviço", 38, 51, K::X}, {"Tipo de operação", 52, 52, K::Codigo, "0|1|2|3"},
    {"CNPJ da concessionária", 53, 66, K::Cnpj}, {"Alíquota do IPI", 67, 70, K::N}, {"Chassi", 71, 87, K::X},
    {"Brancos", 88, 126, K::Brancos}};
constexpr Campo c57[] = {
    {"CNPJ", 3, 16, K::Cnpj}, {"Inscrição estadual", 17, 30, K::X}, {"Modelo", 31, 32, K::Modelo},
    {"Série", 33, 35, K::X}, {"Número", 36, 41, K::N}, {"CFOP", 42, 45, K::Cfop}, {"CST", 46, 48, K::X},
    {"Número do item", 49, 51, K::N}, {"Código do produto", 52, 65, K::X}, {"Número do lote", 66, 85, K::X},
    {"Brancos", 86, 126, K::Brancos}};
constexpr Campo c60M[] = {
    {"Data de emissão", 4, 11, K::DataPer}, {"Número de série de fabricação", 12, 31, K::XObrig},
    {"Número de ordem do equipamento", 32, 34, K::N}, {"Modelo do documento fiscal", 35, 36, K::ModeloECF},
    {"COO no início do dia", 37, 42, K::N}, {"COO no final do dia", 43, 48, K::N},
    {"Contador de redução Z", 49, 54, K::N}, {"Contador de reinício de operação", 55, 57, K::N},
    {"Valor da venda bruta", 58, 73, K::N}, {"Totalizador geral", 74, 89, K::N}, {"Brancos", 90, 126, K::Brancos}};
constexpr Campo c60A[] = {
    {"Data de emissão", 4, 11, K::DataPer}, {"Número de série de fabricação", 12, 31, K::XObrig},
    {"Situação tributária/alíquota", 32, 35, K::XObrig}, {"Valor acumulado no totalizador parcial", 36, 47, K::N},
    {"Brancos", 48, 126, K::Brancos}};
constexpr Campo c60D[] = {
    {"Data de emissão", 4, 11, K::DataPer}, {"Número de série de fabricação", 12, 31, K::XObrig},
    {"Código do produto", 32, 45, K::Produto}, {"Quantidade", 46, 58, K::N}, {"Valor", 59, 74, K::N},
    {"Base de cálculo do ICMS", 75, 90, K::N}, {"Situação tributária/alíquota", 91, 94, K::XObrig},
    {"Valor do ICMS", 95, 107, K::N}, {"Brancos", 108, 126, K::Brancos}};
constexpr Campo c60I[] = {
    {"Data de emissão", 4, 11, K::DataPer}, {"Número de série de fabricação", 12, 31, K::XObrig},
    {"Modelo do documento fiscal", 32, 33, K::ModeloECF}, {"COO", 34, 39, K::N}, {"Número do item", 40, 42, K::N},
    {"Código do produto", 43, 56, K::Produto}, {"Quantidade", 57, 69, K::N}, {"Valor", 70, 82, K::N},
    {"Base de cálculo do ICMS", 83, 94, K::N}, {"Situação tributária/alíquota", 95, 98, K::XObrig},
    {"Valor do ICMS", 99, 110, K::N}, {"Brancos", 111, 126, K::Brancos}};
constexpr Campo c60R[] = {
    {"Mês e ano de emissão", 4, 9, K::MesAnoPer}, {"Código do produto", 10, 23, K::Produto},
    {"Quantidade", 24, 36, K::N}, {"Valor", 37, 52, K::N}, {"Base de cálculo do ICMS", 53, 68, K::N},
    {"Situação tributária/alíquota", 69, 72, K::XObrig}, {"Brancos", 73, 126, K::Brancos}};
constexpr Campo c61[] = {
    {"Brancos", 3, 30, K::Brancos}, {"Data de emissão", 31, 38, K::DataPer}, {"Modelo", 39, 40, K::Modelo},
    {"Série", 41, 43, K::X}, {"Subsérie", 44, 45, K::X}, {"Número inicial de ordem", 46, 51, K::N},
    {"Número final de ordem", 52, 57, K::N}, {"Valor total", 58, 70, K::N}, {"Base de cálculo do ICMS", 71, 83, K::N},
    {"Valor do ICMS", 84, 95, K::N}, {"Isenta ou não tributadas", 96, 108, K::N}, {"Outras", 109, 121, K::N},
    {"Alíquota", 122, 125, K::N}, {"Branco", 126, 126, K::Brancos}};
constexpr Campo c61R[] = {
    {"Mês e ano de emissão", 4, 9, K::MesAnoPer}, {"Código do produto", 10, 23, K::Produto},
    {"Quantidade", 24, 36, K::N}, {"Valor bruto", 37, 52, K::N}, {"Base de cálculo do ICMS", 53, 68, K::N},
    {"Alíquota", 69, 72, K::N}, {"Brancos", 73, 126, K::Brancos}};
constexpr Campo c70[] = {
    {"CNPJ", 3, 16, K::Cnpj}, {"Inscrição estadual", 17, 30, K::Ie, nullptr, 39},
    {"Data de emissão/utilização", 31, 38, K::DataPer}, {"Unidade da Federação", 39, 40, K::Uf},
    {"Modelo", 41, 42, K::Modelo}, {"Série", 43, 43, K::X}, {"Subsérie", 44, 45, K::X}, {"Número", 46, 51, K::N},
    {"CFOP", 52, 55, K::Cfop}, {"Valor total", 56, 68, K::N}, {"Base de cálculo do ICMS", 69, 82, K::N},
    {"Valor do ICMS", 83, 96, K::N}, {"Isenta ou não tributada", 97, 110, K::N}, {"Outras", 111, 124, K::N},
    {"CIF/FOB/Outros", 125, 125, K::Codigo, "0|1|2"}, {"Situação", 126, 126, K::Codigo, "N|S|E|X|2|4"}};
constexpr Campo c71[] = {
    {"CNPJ do tomador", 3, 16, K::Cnpj}, {"Inscrição estadual do tomador", 17, 30, K::Ie, nullptr, 39},
    {"Data de emissão", 31, 38, K::DataPer}, {"UF do tomador", 39, 40, K::Uf}, {"Modelo", 41, 42, K::Modelo},
    {"Série", 43, 43, K::X}, {"Subsérie", 44, 45, K::X}, {"Número", 46, 51, K::N},
    {"UF do remetente/destinatário", 52, 53, K::Uf}, {"CNPJ do remetente/destinatário", 54, 67, K::Cnpj},
    {"Inscrição estadual do remetente/destinatário", 68, 81, K::Ie, nullptr, 52},
    {"Data de emissão da nota fiscal", 82, 89, K::Data}, {"Modelo da nota fiscal", 90, 91, K::Modelo},
    {"Série da nota fiscal", 92, 94, K::X}, {"Número da nota fiscal", 95, 100, K::N},
    {"Valor total da nota fiscal", 101, 114, K::N}, {"Brancos", 115, 126, K::Brancos}};
constexpr Campo c74[] = {
    {"Data do inventário", 3, 10, K::Data}, {"Código do produto", 11, 24, K::Produto}, {"Quantidade", 25, 37, K::N},
    {"Valor do produto", 38, 50, K::N}, {"Código de posse", 51, 51, K::Codigo, "1|2|3"},
    {"CNPJ do possuidor/proprietário", 52, 65, K::Cnpj},
    {"Inscrição estadual do possuidor/proprietário", 66, 79, K::IeOuBranco, nullptr, 80},
    {"UF do possuidor/proprietário", 80, 81, K::UfOuBranco}, {"Brancos", 82, 126, K::Brancos}};
constexpr Campo c75[] = {
    {"Data inicial", 3, 10, K::Data}, {"Data final", 11, 18, K::Data},
    {"Código do produto ou serviço", 19, 32, K::XObrig}, {"Código NCM", 33, 40, K::X},
    {"Descrição", 41, 93, K::XObrig}, {"Unidade de medida", 94, 99, K::X}, {"Alíquota do IPI", 100, 104, K::N},
    {"Alíquota do ICMS", 105, 108, K::N}, {"Redução da base de cálculo", 109, 113, K::N},
    {"Base de cálculo do ICMS ST", 114, 126, K::N}};
constexpr Campo c76[] = {
    {"CNPJ/CPF", 3, 16, K::Cnpj}, {"Inscrição estadual", 17, 30, K::Ie, nullptr, 60}, {"Modelo", 31, 32, K::Modelo},
    {"Série", 33, 34, K::X}, {"Subsérie", 35, 36, K::X}, {"Número", 37, 46, K::N}, {"CFOP", 47, 50, K::Cfop},
    {"Tipo de receita", 51, 51, K::Codigo, "1|2"}, {"Data de emissão/recebimento", 52, 59, K::DataPer},
    {"Unidade da Federação", 60, 61, K::Uf}, {"Valor total", 62, 74, K::N}, {"Base de cálculo do ICMS", 75, 87, K::N},
    {"Valor do ICMS", 88, 99, K::N}, {"Isenta ou não tributada", 100, 111, K::N}, {"Outras", 112, 123, K::N},
    {"Alíquota", 124, 125, K::N}, {"Situação", 126, 126, K::Codigo, "N|S|E|X|2|4"}};
constexpr Campo c77[] = {
    {"CNPJ/CPF", 3, 16, K::Cnpj}, {"Modelo", 17, 18, K::Modelo}, {"Série", 19, 20, K::X}, {"Subsérie", 21, 22, K::X},
    {"Número", 23, 32, K::N}, {"CFOP", 33, 36, K::Cfop}, {"Tipo de receita", 37, 37, K::Codigo, "1|2"},
    {"Número do item", 38, 40, K::N}, {"Código do serviço", 41, 51, K::Produto}, {"Quantidade", 52, 64, K::N},
    {"Valor do serviço", 65, 76, K::N}, {"Valor do desconto/despesa acessória", 77, 88, K::N},
    {"Base de cálculo do ICMS", 89, 100, K::N}, {"Alíquota do ICMS", 101, 102, K::N}, {"CNPJ/MF", 103, 116, K::Cnpj},
    {"Código (nº terminal)", 117, 126, K::N}};
constexpr Campo c85[] = {
    {"Declaração de exportação", 3, 13, K::N}, {"Data da declaração", 14, 21, K::Data},
    {"Natureza da exportação", 22, 22, K::Codigo, "1|2|3|4"}, {"Registro de exportação", 23, 34, K::N},
    {"Data do registro", 35, 42, K::DataOpc}, {"Conhecimento de embarque", 43, 58, K::XObrig},
    {"Data do conhecimento", 59, 66, K::DataOpc},
    {"Tipo do conhecimento", 67, 68, K::Codigo,
     "01|02|03|04|06|07|08|09|10|11|12|13|14|16|17|18|19|20|91|92|93|99"},
    {"País", 69, 72, K::N}, {"Reservado", 73, 80, K::N}, {"Data da averbação", 81, 88, K::DataPer},
    {"Nota fiscal de exportação", 89, 94, K::N}, {"Data da emissão", 95, 102, K::Data}, {"Modelo", 103, 104, K::Modelo},
    {"Série", 105, 107, K::N}, {"Brancos", 108, 126, K::Brancos}};
constexpr Campo c86[] = {
    {"Registro de exportação", 3, 14, K::N}, {"Data do registro", 15, 22, K::Data},
    {"CNPJ do remetente", 23, 36, K::Cnpj}, {"Inscrição estadual do remetente", 37, 50, K::Ie, nullptr, 51},
    {"Unidade da Federação", 51, 52, K::Uf}, {"Número da nota fiscal", 53, 58, K::N},
    {"Data de emissão", 59, 66, K::Data}, {"Modelo", 67, 68, K::Modelo}, {"Série", 69, 71, K::N},
    {"Código do produto", 72, 85, K::X}, {"Quantidade", 86, 96, K::N}, {"Valor unitário", 97, 108, K::N},
    {"Valor do produto", 109, 120, K::N}, {"Relacionamento", 121, 121, K::Codigo, "0|1|2|3"},
    {"Brancos", 122, 126, K::Brancos}};
constexpr Campo c88SM[] = {
    {"CNPJ/CPF", 6, 19, K::CnpjObrig}, {"Mensagem", 20, 53, K::XObrig}, {"Brancos", 54, 126, K::Brancos}};
constexpr Campo c88EAN[] = {
    {"Versão do código EAN", 6, 7, K::Codigo, "08|12|13|14"}, {"Código do produto", 8, 21, K::XObrig},
    {"Descrição", 22, 74, K::XObrig}, {"Unidade de medida", 75, 80, K::X}, {"Código de barra", 81, 94, K::XObrig},
    {"Brancos", 95, 126, K::Brancos}};
constexpr Campo c88STES[] = {
    {"CNPJ", 7, 20, K::CnpjObrig}, {"Data do inventário", 21, 28, K::Data}, {"Código do produto", 29, 88, K::XObrig},
    {"Quantidade", 89, 101, K::N}, {"Valor do ICMS ST", 102, 113, K::N},
    {"Valor do ICMS operações próprias", 114, 125, K::N}, {"Branco", 126, 126, K::Brancos}};
// clang-format on

struct Layout {
    const Campo* campos;
    int n;
};

template <std::size_t N> constexpr Layout L(const Campo (&c)[N]) {
    return Layout{c, int(N)};
}

const Layout kLayouts[NTipos] = {L(c10),
                                 L(c11),
                                 L(c50),
                                 L(c51),
                                 L(c53),
                                 L(c54),
                                 L(c55),
                                 L(c56),
                                 L(c57),
                                 L(c60M),
                                 L(c60A),
                                 L(c60D),
                                 L(c60I),
                                 L(c60R),
                                 L(c61),
                                 L(c61R),
                                 L(c70),
                                 L(c71),
                                 L(c74),
                                 L(c75),
                                 L(c76),
                                 L(c77),
                                 L(c85),
                                 L(c86),
                                 L(c88SM),
                                 L(c88SM),
                                 L(c88EAN),
                                 L(c88STES),
                                 Layout{nullptr, 0},
                                 Layout{nullptr, 0},
                                 Layout{nullptr, 0}};

// Two 64-bit words: the key of every set of the checker (product code, note, IE and UF).
struct Chave {
    quint64 a = 0, b = 0;
    bool operator==(const Chave& o) const { return a == o.a && b == o.b; }
};

// Where a problem stands among the checks of its line: the problems of a line are listed in this
// order whichever thread found them.
enum Fase : int { FaseEstrutura, FaseCampos, FaseOrdem, FaseTipo, FaseCruzamento, FaseFimDeLinha };

struct Pendente {
    int fase = FaseCampos;
    TProblemaSintegra p; // p.linha counts from the start of the block until the block is placed
};

// Problems counted by one thread, added up at the end.
struct Contagem {
    qint64 erros = 0, avisos = 0, errosArquivo = 0, avisosArquivo = 0;
    std::array<qint64, NTipos> errosTipo{}, avisosTipo{};

    void conta(int tipo, TGravidadeSintegra g) {
        const bool erro = g == TGravidadeSintegra::Erro;
        (erro ? erros : avisos)++;
        if (tipo == TDesconhecido)
            (erro ? errosArquivo : avisosArquivo)++;
        else
            (erro ? errosTipo : avisosTipo)[std::size_t(tipo)]++;
    }
    void soma(const Contagem& o) {
        erros += o.erros;
        avisos += o.avisos;
        errosArquivo += o.errosArquivo;
        avisosArquivo += o.avisosArquivo;
        for (std::size_t t = 0; t < errosTipo.size(); ++t) {
            errosTipo[t] += o.errosTipo[t];
            avisosTipo[t] += o.avisosTipo[t];
        }
    }
};

TProblemaSintegra novoProblema(qint64 linha, int tipo, const QString& campo, int ini, int fim, TGravidadeSintegra g,
                               const QString& msg, bool estrutura = false) {
    TProblemaSintegra p;
    p.linha = linha;
    p.tipo = QString::fromLatin1(kNomeTipo[tipo]);
    p.campo = campo;
    p.inicio = ini;
    p.fim = fim;
    p.gravidade = g;
    p.mensagem = msg;
    p.estrutura = estrutura || tipo == T90;
    return p;
}

// What register 10 tells the rest of the file.
struct Contexto10 {
    bool viu10 = false;
    QByteArray cnpj10, ie10, uf10;
    int periodoIni = 0, periodoFim = 0; // AAAAMMDD, 0 when unknown
    int periodoMesAno = 0;              // AAAAMM
};

// A line of a note for the cross-record checks: its number within the block, its type, the key of
// its note and the values the note sets need from the line, all worked out with its fields while
// the line is in the cache (the note sets' threads then never touch the block). Kept small: every
// item of the file passes through one. A 51 has one task per key it may match (models 01 and 55).
constexpr int kBitsTotal50 = 44;
constexpr qint64 kAliqIlegivel = 16383;
struct alignas(16) Tarefa {
    enum Marca : quint8 { CfopOk = 1, ValorOk = 2, Normal = 4 };
    Chave chave{};
    qint64 valor = 0; // 50: its total, its rate above bit kBitsTotal50; 53: its ST; 54: what the item
                      // adds to its note; 51: which key of which of the block's 51s
    quint32 linha;
    quint16 cfop = 0;
    quint8 tipo;
    quint8 marcas = 0;
};
static_assert(sizeof(Tarefa) == 32, "a task is kept in 32 bytes");

// The tasks of a block for one note set. They are written by the thread that checks the block's
// fields and read by the thread of the note set, usually the other one: written past the cache
// (which would first fetch each line back from the other core's cache), the reader then takes
// them from memory in sequence.
class ListaTarefas {
public:
    void poe(const Tarefa& t) {
        if (n_ == cap_)
            cresce();
#ifdef __SSE2__
        const auto* de = reinterpret_cast<const __m128i*>(&t);
        auto* para = reinterpret_cast<__m128i*>(dados_.get() + n_);
        _mm_stream_si128(para, _mm_load_si128(de));
        _mm_stream_si128(para + 1, _mm_load_si128(de + 1));
#else
        dados_[n_] = t;
#endif
        ++n_;
    }
    // Makes what was written visible to the thread the block is handed to (with the hand-over's
    // lock).
    static void publica() {
#ifdef __SSE2__
        _mm_sfence();
#endif
    }
    std::size_t size() const { return n_; }
    const Tarefa& operator[](std::size_t i) const { return dados_[i]; }
    void clear() { n_ = 0; }

private:
    void cresce() {
        const std::size_t cap = cap_ ? cap_ * 2 : 4096;
        std::unique_ptr<Tarefa[]> novos(new Tarefa[cap]);
        std::copy(dados_.get(), dados_.get() + n_, novos.get());
        dados_ = std::move(novos);
        cap_ = cap;
    }
    std::unique_ptr<Tarefa[]> dados_;
    std::size_t n_ = 0, cap_ = 0;
};

// A 51 matches a note of model 01 or of model 55; each key is looked for by the thread of its note
// set, and the block's 51s are settled once both have passed them.
struct Tarefa51 {
    quint32 linha;
    std::array<bool, 2> achou{};
};

// The in-type order of one type within a block: its first and last keys, and the first line that
// breaks the order inside the block (0: none).
struct OrdemBloco {
    bool viu = false;
    quint32 linhaPrimeira = 0, quebra = 0;
    std::array<char, 40> primeira{}, ultima{};
};

// A 90 line, with register 10 as it stood when the line was read.
struct Linha90 {
    quint32 linha;
    std::array<char, 126> bytes;
    Contexto10 ctx;
};

// First use (or first 75) of a product code in a thread's set, placed in the file with its block.
struct EventoProduto {
    quint32 posicao; // 1-based entry of the thread's set
    quint32 linha;
    bool e75;
};

constexpr int kMaxFios = 2;

inline int particao(quint64 hash, int fios) {
    return fios > 1 ? int((hash >> 31) & 1) : 0;
}

// A block of whole lines read from the file, and what its field checks found, until every stage
// is done with it.
struct Lote {
    enum Etapa { Lido, Conferido, Posto };
    std::unique_ptr<char[]> buf; // left uninitialised: read() fills what is used
    qint64 tam = 0;              // bytes of whole lines (the last block: up to the end of the file)
    bool gigante = false;        // a run of kBloco bytes with no line end, dropped
    bool ultimo = false;
    qint64 indice = 0;
    int fio = 0; // the thread that checked its fields (its product events are that thread's)
    Etapa etapa = Lido;
    int cruzados = 0;
    qint64 base = 0; // lines before the block
    // field checks
    qint64 linhas = 0;
    bool outro10 = false;
    std::vector<Pendente> problemas;
    std::vector<std::pair<int, qint64>> corridas; // type (NTipos: not a record) and how many lines
    std::array<OrdemBloco, NTipos> ordem{};
    std::vector<Linha90> linhas90;
    std::array<ListaTarefas, kMaxFios> tarefas;
    std::vector<Tarefa51> tarefas51;
    std::vector<EventoProduto> eventos;

    void limpa() {
        linhas = 0;
        outro10 = false;
        problemas.clear();
        corridas.clear();
        for (OrdemBloco& o : ordem)
            o.viu = false;
        linhas90.clear();
        for (auto& t : tarefas)
            t.clear();
        tarefas51.clear();
        eventos.clear();
        cruzados = 0;
    }
};

// ---- byte helpers ----

// Index of a two-character code in a 64 Ki table.
inline std::size_t idx2(const char* p) {
    return std::size_t((static_cast<unsigned char>(p[0]) << 8) | static_cast<unsigned char>(p[1]));
}

inline bool ehDigito(char c) {
    return c >= '0' && c <= '9';
}

constexpr quint64 kUns = 0x0101010101010101ULL;
constexpr quint64 kAltos = 0x8080808080808080ULL;
constexpr quint64 kNibbleAlto = 0xF0F0F0F0F0F0F0F0ULL;

inline quint64 palavra(const char* p) {
    quint64 x;
    std::memcpy(&x, p, 8);
    return x;
}

// Eight bytes at a time: every byte 0x30..0x39 keeps its high nibble 3 after adding 6.
inline bool oitoDigitos(quint64 x) {
    return (x & kNibbleAlto) == kUns * 0x30 && ((x + kUns * 6) & kNibbleAlto) == kUns * 0x30;
}

[[gnu::always_inline]] inline bool soDigitos(const char* p, int n) {
    if (n >= 8) {
        int i = 0;
        for (; i + 8 <= n; i += 8)
            if (!oitoDigitos(palavra(p + i)))
                return false;
        return i == n || oitoDigitos(palavra(p + n - 8));
    }
    for (int i = 0; i < n; ++i)
        if (!ehDigito(p[i]))
            return false;
    return true;
}

// The low nibbles of eight bytes packed into 32 bits, the first byte lowest: eight digits in BCD.
inline quint64 nibbles(quint64 x) {
    x &= 0x0F0F0F0F0F0F0F0FULL;
    x = (x | (x >> 4)) & 0x00FF00FF00FF00FFULL;
    x = (x | (x >> 8)) & 0x0000FFFF0000FFFFULL;
    return (x | (x >> 16)) & 0xFFFFFFFFULL;
}

// Whether eight bytes may hold a control character, DEL or a byte above 0x7F (which the byte
// table then looks at one by one).
inline bool talvezInvalido(quint64 x) {
    const quint64 menor20 = (x - kUns * 0x20) & ~x & kAltos;
    const quint64 del = x ^ (kUns * 0x7F);
    const quint64 temDel = (del - kUns) & ~del & kAltos;
    return (menor20 | temDel | (x & kAltos)) != 0;
}

// Whether a whole record may hold a control character, DEL or a byte above 0x7F.
inline bool linhaTalvezInvalida(const char* p) {
#ifdef __SSE2__
    // Sixteen bytes at a time: as signed bytes, the control characters and every byte above 0x7F
    // are below the blank.
    const __m128i branco = _mm_set1_epi8(0x20), del = _mm_set1_epi8(0x7F);
    __m128i achados = _mm_setzero_si128();
    for (int i = 0; i < kLargura; i += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + std::min(i, kLargura - 16)));
        achados = _mm_or_si128(achados, _mm_or_si128(_mm_cmplt_epi8(x, branco), _mm_cmpeq_epi8(x, del)));
    }
    return _mm_movemask_epi8(achados) != 0;
#else
    bool suspeito = false;
    for (int i = 0; i + 8 <= kLargura && !suspeito; i += 8)
        suspeito = talvezInvalido(palavra(p + i));
    return suspeito || talvezInvalido(palavra(p + kLargura - 8));
#endif
}

// Which bytes of a whole record are digits, one bit each (bit i for byte i), so that every
// numeric field of the record is then a mask test instead of a walk over its bytes.
struct MascaraDigitos {
    quint64 baixo = 0, alto = 0; // bytes 0-63, 64-125

    // The bits of `w` bytes from byte `i` on.
    static constexpr MascaraDigitos Campo(int i, int w) {
        MascaraDigitos m;
        for (int b = i; b < i + w; ++b)
            (b < 64 ? m.baixo : m.alto) |= quint64(1) << (b % 64);
        return m;
    }
    bool Contem(const MascaraDigitos& campo) const {
        return (baixo & campo.baixo) == campo.baixo && (alto & campo.alto) == campo.alto;
    }
    constexpr MascaraDigitos operator|(const MascaraDigitos& o) const {
        MascaraDigitos m;
        m.baixo = baixo | o.baixo;
        m.alto = alto | o.alto;
        return m;
    }
};

inline MascaraDigitos mascaraDigitos(const char* p) {
    MascaraDigitos m;
#ifdef __SSE2__
    // '0'..'9' moved to the bottom of the signed bytes, where one comparison finds them.
    const __m128i desvio = _mm_set1_epi8(static_cast<char>(0x80 - '0')), limite = _mm_set1_epi8(-128 + 10);
    auto bits = [&](int i) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        return quint64(quint32(_mm_movemask_epi8(_mm_cmplt_epi8(_mm_add_epi8(x, desvio), limite))));
    };
    m.baixo = bits(0) | bits(16) << 16 | bits(32) << 32 | bits(48) << 48;
    m.alto = bits(64) | bits(80) << 16 | bits(96) << 32 | bits(kLargura - 16) << (kLargura - 16 - 64);
#else
    for (int b = 0; b < kLargura; ++b)
        if (ehDigito(p[b]))
            (b < 64 ? m.baixo : m.alto) |= quint64(1) << (b % 64);
#endif
    return m;
}

inline bool soBrancos(const char* p, int n) {
    for (int i = 0; i < n; ++i)
        if (p[i] != ' ')
            return false;
    return true;
}

inline bool soZeros(const char* p, int n) {
    for (int i = 0; i < n; ++i)
        if (p[i] != '0')
            return false;
    return true;
}

// Eight digit values, one per byte with the first digit lowest, as the number they spell: pairs,
// then fours, then the eight, each step one multiply.
inline quint64 valorOito(quint64 x) {
    x = (x * 10 + (x >> 8)) & 0x00FF00FF00FF00FFULL;
    x = (x * 100 + (x >> 16)) & 0x0000FFFF0000FFFFULL;
    return (x * 10000 + (x >> 32)) & 0xFFFFFFFFULL;
}

// Value of a field known to hold digits only. The amounts (12 and 13 digits) go eight digits at a
// time instead of one dependent multiply per digit.
[[gnu::always_inline]] inline qint64 valor(const char* p, int n) {
    if (std::endian::native != std::endian::little || n < 8) {
        qint64 v = 0;
        for (int i = 0; i < n; ++i)
            v = v * 10 + (p[i] - '0');
        return v;
    }
    qint64 v = 0;
    int i = n % 8;
    if (i) // the first digits, moved to the top of the word with zeros before them
        v = qint64(valorOito((palavra(p) - kUns * '0') << (8 * (8 - i))));
    for (; i < n; i += 8)
        v = v * 100000000 + qint64(valorOito(palavra(p + i) - kUns * '0'));
    return v;
}

inline int diasNoMes(int ano, int mes) {
    static const int dias[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (mes == 2 && ((ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0))
        return 29;
    return dias[mes - 1];
}

// AAAAMMDD as the number AAAAMMDD, or 0 when it is not a calendar date.
inline int dataValida(const char* p) {
    if (!soDigitos(p, 8))
        return 0;
    const int ano = int(valor(p, 4)), mes = int(valor(p + 4, 2)), dia = int(valor(p + 6, 2));
    if (ano < 1900 || mes < 1 || mes > 12 || dia < 1 || dia > diasNoMes(ano, mes))
        return 0;
    return ano * 10000 + mes * 100 + dia;
}

// MMAAAA as the number AAAAMM, or 0.
inline int mesAnoValido(const char* p) {
    if (!soDigitos(p, 6))
        return 0;
    const int mes = int(valor(p, 2)), ano = int(valor(p + 2, 4));
    if (ano < 1900 || mes < 1 || mes > 12)
        return 0;
    return ano * 100 + mes;
}

// Items 991 to 999 of a 54 carry the note's freight, insurance and other amounts, not a product.
// A register 50 of a denied note or a voided number ("2" or "4" in position 126) reports no
// operation: its CFOP is whatever was stored and is not looked up.
inline bool semOperacao(const char* p50) {
    return p50[125] == '2' || p50[125] == '4';
}

inline bool item54Reservado(const char* p) {
    return soDigitos(p + 34, 3) && valor(p + 34, 3) > 990;
}

// Modulo-11 check digit over N digits with weights 2..MaxPeso from the right, the loop unrolled
// by the compiler with its weights as constants.
template <int N, int MaxPeso> [[gnu::always_inline]] inline int dvMod11Fixo(const char* p) {
    int soma = 0;
    for (int i = 0; i < N; ++i)
        soma += (p[i] - '0') * (2 + (N - 1 - i) % (MaxPeso - 1));
    const int r = soma % 11;
    return r < 2 ? 0 : 11 - r;
}

inline int restoParaDv(int soma) {
    const int r = soma % 11;
    return r < 2 ? 0 : 11 - r;
}

// The 14 digits of a CNPJ (and the two bytes after them, ignored) against both digits' weights.
inline bool cnpjValido(const char* p) {
    if (!soDigitos(p, 14))
        return false;
#ifdef __SSE2__
    // Digits widened to 16 bits and multiplied by their weights in pairs.
    const __m128i x = _mm_sub_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), _mm_set1_epi8('0'));
    const __m128i zero = _mm_setzero_si128();
    const __m128i baixos = _mm_unpacklo_epi8(x, zero), altos = _mm_unpackhi_epi8(x, zero);
    auto soma = [&](__m128i pesosBaixos, __m128i pesosAltos) {
        __m128i s = _mm_add_epi32(_mm_madd_epi16(baixos, pesosBaixos), _mm_madd_epi16(altos, pesosAltos));
        s = _mm_add_epi32(s, _mm_shuffle_epi32(s, _MM_SHUFFLE(1, 0, 3, 2)));
        s = _mm_add_epi32(s, _mm_shuffle_epi32(s, _MM_SHUFFLE(2, 3, 0, 1)));
        return _mm_cvtsi128_si32(s);
    };
    const int dv1 = restoParaDv(soma(_mm_setr_epi16(5, 4, 3, 2, 9, 8, 7, 6), _mm_setr_epi16(5, 4, 3, 2, 0, 0, 0, 0)));
    const int dv2 = restoParaDv(soma(_mm_setr_epi16(6, 5, 4, 3, 2, 9, 8, 7), _mm_setr_epi16(6, 5, 4, 3, 2, 0, 0, 0)));
    return dv1 == p[12] - '0' && dv2 == p[13] - '0';
#else
    return dvMod11Fixo<12, 9>(p) == p[12] - '0' && dvMod11Fixo<13, 9>(p) == p[13] - '0';
#endif
}

inline bool cpfValido(const char* p) { // 11 digits
    return dvMod11Fixo<9, 11>(p) == p[9] - '0' && dvMod11Fixo<10, 11>(p) == p[10] - '0';
}

// The CNPJ field holds a CNPJ, or a CPF right-aligned behind three zeros.
inline bool cnpjOuCpf(const char* p) {
    if (!soDigitos(p, 14))
        return false;
    if (cnpjValido(p))
        return true;
    return p[0] == '0' && p[1] == '0' && p[2] == '0' && cpfValido(p + 3);
}

// Bytes Windows-1252 leaves undefined, and the control characters.
struct TabelaBytes {
    bool invalido[256] = {};
    TabelaBytes() {
        for (int c = 0; c < 0x20; ++c)
            invalido[c] = true;
        invalido[0x7F] = true;
        for (int c : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
            invalido[c] = true;
    }
};
const TabelaBytes kBytes;

// ---- keys of the sets ----

inline quint64 mistura(quint64 x) {
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ULL;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

// Open addressing over small slots (key and position) with the entries kept densely in insertion
// order: one cache miss per look-up on the big sets, and growing moves only the slots.
template <class Valor> class TabelaPlana {
public:
    Valor* acha(const Chave& k) {
        if (slots_.empty())
            return nullptr;
        for (std::size_t i = indice(k);; i = (i + 1) & mascara_) {
            const Slot& s = slots_[i];
            if (!s.posicao)
                return nullptr;
            if (s.chave == k)
                return &entradas_[s.posicao - 1].second;
        }
    }
    // The entry of the key, created empty when missing; entries may move when one is created.
    Valor& operator[](const Chave& k) {
        if ((entradas_.size() + 1) * 2 > slots_.size())
            cresce();
        for (std::size_t i = indice(k);; i = (i + 1) & mascara_) {
            Slot& s = slots_[i];
            if (!s.posicao) {
                entradas_.emplace_back(k, Valor{});
                s.chave = k;
                s.posicao = quint32(entradas_.size());
                return entradas_.back().second;
            }
            if (s.chave == k)
                return entradas_[s.posicao - 1].second;
        }
    }
    std::size_t size() const { return entradas_.size(); }
    void clear() {
        std::vector<Slot>().swap(slots_);
        std::vector<std::pair<Chave, Valor>>().swap(entradas_);
        mascara_ = 0;
    }
    template <class F> void paraCada(F f) const {
        for (const auto& [k, v] : entradas_)
            f(k, v);
    }

private:
    struct Slot {
        Chave chave;
        quint32 posicao = 0; // 1-based index into entradas_; 0 = free
    };
    std::size_t indice(const Chave& k) const {
        return std::size_t(mistura(k.a * 0x9E3779B97F4A7C15ULL ^ k.b)) & mascara_;
    }
    void cresce() {
        slots_.assign(slots_.empty() ? 1024 : slots_.size() * 2, Slot{});
        mascara_ = slots_.size() - 1;
        for (std::size_t e = 0; e < entradas_.size(); ++e) {
            std::size_t i = indice(entradas_[e].first);
            while (slots_[i].posicao)
                i = (i + 1) & mascara_;
            slots_[i] = Slot{entradas_[e].first, quint32(e + 1)};
        }
    }
    std::vector<Slot> slots_;
    std::vector<std::pair<Chave, Valor>> entradas_;
    std::size_t mascara_ = 0;
};

// The 14 bytes of a product code (a narrower field padded with blanks) as two words.
template <int W> Chave chaveProduto(const char* f) {
    static_assert(W <= 14, "a product code has at most 14 positions");
    Chave k;
    if constexpr (W == 14 && std::endian::native == std::endian::little) {
        // Two overlapping loads: bytes 8-13 come down from the second, the blanks go on top.
        k.a = palavra(f);
        k.b = (palavra(f + 6) >> 16) | (quint64(0x2020) << 48);
    } else {
        char b[16];
        std::memset(b, ' ', sizeof b);
        std::memcpy(b, f, std::size_t(W));
        std::memcpy(&k.a, b, 8);
        std::memcpy(&k.b, b + 8, 8);
    }
    return k;
}

QString codigoDaChave(const Chave& k) {
    char b[16];
    std::memcpy(b, &k.a, 8);
    std::memcpy(b + 8, &k.b, 8);
    return QString::fromLatin1(b, 14).trimmed();
}

struct Produto {
    Chave chave;
    qint64 linhaUso = 0; // first line that uses the code
    int tipoUso = 0;
    qint64 linha75 = 0; // first 75 of the code
};

// The product codes: a few thousand, looked up on every item. The whole key sits in the slot with
// a mark of whether the code was already used, so that a look-up reads one slot and nothing else;
// the entry (kept in insertion order) is touched only when the code is first used or first given
// its 75. The slots stay at most half full.
class ConjuntoProdutos {
public:
    // The 1-based entry of the code when this is its first use, 0 when it was already used.
    quint32 usa(const Chave& k, int tipo) {
        Slot& s = slot(k);
        if (s.usado)
            return 0;
        s.usado = 1;
        entradas_[s.posicao - 1].tipoUso = tipo;
        return s.posicao;
    }
    // The 1-based entry of the code when this is its first 75, 0 when it already had one.
    quint32 com75(const Chave& k) {
        Slot& s = slot(k);
        if (s.com75)
            return 0;
        s.com75 = 1;
        return s.posicao;
    }
    void clear() {
        std::vector<Slot>().swap(slots_);
        std::vector<Produto>().swap(entradas_);
        mascara_ = 0;
    }
    // In insertion order.
    const std::vector<Produto>& entradas() const { return entradas_; }

private:
    struct Slot {
        Chave chave;
        quint32 posicao = 0; // 1-based index into entradas_; 0 = free
        quint16 usado = 0;
        quint16 com75 = 0;
    };
    std::size_t indice(const Chave& k) const {
        return std::size_t((k.a * 0x9E3779B97F4A7C15ULL ^ k.b) * 0xC2B2AE3D27D4EB4FULL >> 32) & mascara_;
    }
    // The slot of the key, given an empty entry when missing.
    Slot& slot(const Chave& k) {
        if ((entradas_.size() + 1) * 2 > slots_.size())
            cresce();
        for (std::size_t i = indice(k);; i = (i + 1) & mascara_) {
            Slot& s = slots_[i];
            if (s.chave == k && s.posicao)
                return s;
            if (!s.posicao) {
                entradas_.push_back(Produto{k});
                s.chave = k;
                s.posicao = quint32(entradas_.size());
                return s;
            }
        }
    }
    void cresce() {
        std::vector<Slot> antigos(slots_.empty() ? 4096 : slots_.size() * 2);
        antigos.swap(slots_);
        mascara_ = slots_.size() - 1;
        for (const Slot& s : antigos) {
            if (!s.posicao)
                continue;
            std::size_t i = indice(s.chave);
            while (slots_[i].posicao)
                i = (i + 1) & mascara_;
            slots_[i] = s;
        }
    }
    std::vector<Slot> slots_;
    std::vector<Produto> entradas_;
    std::size_t mascara_ = 0;
};

struct Nota {
    Chave chave;
    qint64 total50 = 0; // cents
    qint64 soma = 0;    // items and ST, cents
    qint64 linha50 = 0;
    std::array<quint16, 4> cfops{};
    quint32 registros = 0;
    quint16 aliq50 = 0; // the rate of the first 50 (its CFOP is cfops[0])
    quint8 nCfops = 0;  // 5: more than four, any CFOP matches
    bool normal : 1 = false;
    bool tem54 : 1 = false;

    void addCfop(quint16 c) {
        for (int i = 0; i < std::min<int>(nCfops, 4); ++i)
            if (cfops[std::size_t(i)] == c)
                return;
        if (nCfops < 4)
            cfops[nCfops++] = c;
        else
            nCfops = 5;
    }
    bool temCfop(quint16 c) const {
        if (nCfops > 4)
            return true;
        for (int i = 0; i < nCfops; ++i)
            if (cfops[std::size_t(i)] == c)
                return true;
        return false;
    }
};
static_assert(sizeof(Nota) == 56, "a note is kept in 56 bytes");

// Memory for the big arrays of the note set, in 2 MiB pieces the kernel may back with huge pages:
// one page fault per 2 MiB instead of one per 4 KiB while the set fills.
struct LiberaMemoria {
    void operator()(void* p) const { std::free(p); }
};
using MemoriaGrande = std::unique_ptr<void, LiberaMemoria>;
constexpr std::size_t kPaginaGrande = std::size_t(2) << 20;

MemoriaGrande alocaGrande(std::size_t bytes) {
    bytes = (bytes + kPaginaGrande - 1) / kPaginaGrande * kPaginaGrande;
    MemoriaGrande m(std::aligned_alloc(kPaginaGrande, bytes));
    if (!m)
        throw std::bad_alloc();
#ifdef __linux__
    madvise(m.get(), bytes, MADV_HUGEPAGE);
#endif
    return m;
}

// The sets of notes and product codes: an index of 8-byte slots (32 bits of the hash and the
// entry's position) over entries kept in insertion order in fixed blocks. A look-up touches one
// slot line and, only when the hash bits match, one entry; growing rebuilds the index from the
// slots alone and never moves an entry, so pointers to entries stay valid. `Entrada` has the key
// in `chave`.
template <class Entrada> class ConjuntoPlano {
public:
    // Two multiplies: the high half of the second depends on every bit of the key.
    static quint64 hash(const Chave& k) { return (k.a * 0x9E3779B97F4A7C15ULL ^ k.b) * 0xC2B2AE3D27D4EB4FULL; }

    // Loads the slot of a key ahead of its look-up.
    void antecipaSlot(quint64 h) const {
        if (mascara_)
            __builtin_prefetch(&slots_[std::size_t(quint32(h >> 32)) & mascara_]);
    }
    // With the slot loaded, loads the entry it points at.
    void antecipaEntrada(quint64 h) const {
        if (!mascara_)
            return;
        const quint32 marca = quint32(h >> 32);
        const quint64 s = slots_[std::size_t(marca) & mascara_];
        if (s && quint32(s >> 32) == marca)
            __builtin_prefetch(&entrada(quint32(s)));
    }

    Entrada* acha(const Chave& k, quint64 h) {
        const quint32 pos = achaPosicao(k, h);
        return pos ? &entrada(pos) : nullptr;
    }
    // The 1-based insertion position of the key's entry, 0 when missing.
    quint32 achaPosicao(const Chave& k, quint64 h) const {
        if (!mascara_)
            return 0;
        const quint32 marca = quint32(h >> 32);
        for (std::size_t i = std::size_t(marca) & mascara_;; i = (i + 1) & mascara_) {
            const quint64 s = slots_[i];
            if (!s)
                return 0;
            if (quint32(s >> 32) == marca && entrada(quint32(s)).chave == k)
                return quint32(s);
        }
    }
    // The entry at a 1-based insertion position, nullptr past the last one.
    Entrada* naPosicao(std::size_t posicao) const {
        return posicao && posicao <= n_ ? &entrada(quint32(posicao)) : nullptr;
    }
    // The note of the key, created empty when missing.
    Entrada& operator[](const Chave& k) { return insere(k, hash(k)); }
    Entrada& insere(const Chave& k, quint64 h) {
        if ((n_ + 1) * 10 > (mascara_ + 1) * 7 || !mascara_)
            cresce();
        const quint32 marca = quint32(h >> 32);
        for (std::size_t i = std::size_t(marca) & mascara_;; i = (i + 1) & mascara_) {
            const quint64 s = slots_[i];
            if (!s) {
                if (n_ == blocos_.size() * kPorBloco)
                    novoBloco();
                Entrada* n = new (&entrada(quint32(n_ + 1))) Entrada{};
                ++n_;
                slots_[i] = (quint64(marca) << 32) | quint64(n_);
                n->chave = k;
                return *n;
            }
            if (quint32(s >> 32) == marca) {
                Entrada& n = entrada(quint32(s));
                if (n.chave == k)
                    return n;
            }
        }
    }
    std::size_t size() const { return n_; }
    void clear() {
        memSlots_.reset();
        memorias_.clear();
        reaproveitaveis_.clear();
        slots_ = nullptr;
        blocos_.clear();
        n_ = 0;
        mascara_ = 0;
    }
    // In insertion order.
    template <class F> void paraCada(F f) const {
        for (std::size_t i = 1; i <= n_; ++i)
            f(entrada(quint32(i)));
    }

private:
    // Entries per 2 MiB block.
    static constexpr std::size_t kPorBloco = kPaginaGrande / sizeof(Entrada);
    // 1-based position.
    Entrada& entrada(quint32 posicao) const {
        const std::size_t i = posicao - 1;
        return blocos_[i / kPorBloco][i % kPorBloco];
    }
    void cresce() {
        const std::size_t antigo = mascara_ ? mascara_ + 1 : 0;
        const std::size_t novo = antigo ? antigo * 2 : 4096;
        MemoriaGrande mem = alocaGrande(novo * sizeof(quint64));
        auto* novos = static_cast<quint64*>(mem.get());
        std::memset(novos, 0, novo * sizeof(quint64));
        const std::size_t mascara = novo - 1;
        for (std::size_t j = 0; j < antigo; ++j) {
            const quint64 s = slots_[j];
            if (!s)
                continue;
            std::size_t i = std::size_t(quint32(s >> 32)) & mascara;
            while (novos[i])
                i = (i + 1) & mascara;
            novos[i] = s;
        }
        // The old index becomes room for entries: memory already touched, which the kernel need
        // not hand over zeroed again.
        if (memSlots_) {
            auto* velho = static_cast<char*>(memSlots_.get());
            const std::size_t pedacos = std::max<std::size_t>(1, antigo * sizeof(quint64) / kPaginaGrande);
            for (std::size_t k = 0; k < pedacos; ++k)
                reaproveitaveis_.push_back(velho + k * kPaginaGrande);
            memorias_.push_back(std::move(memSlots_));
        }
        memSlots_ = std::move(mem);
        slots_ = novos;
        mascara_ = mascara;
    }
    MemoriaGrande memSlots_;
    quint64* slots_ = nullptr; // 0 = free; else hash bits << 32 | 1-based position
    // A 2 MiB block for entries: a piece of an old index when there is one.
    void novoBloco() {
        if (reaproveitaveis_.empty()) {
            memorias_.push_back(alocaGrande(kPorBloco * sizeof(Entrada)));
            blocos_.push_back(static_cast<Entrada*>(memorias_.back().get()));
        } else {
            blocos_.push_back(reinterpret_cast<Entrada*>(reaproveitaveis_.back()));
            reaproveitaveis_.pop_back();
        }
    }
    std::vector<MemoriaGrande> memorias_; // entry blocks and old indexes
    std::vector<char*> reaproveitaveis_;  // 2 MiB pieces of old indexes not yet used for entries
    std::vector<Entrada*> blocos_;
    std::size_t n_ = 0;
    std::size_t mascara_ = 0;
};
using ConjuntoNotas = ConjuntoPlano<Nota>;

struct Declarado90 {
    qint64 total = 0;
    qint64 linha = 0;
    int ini = 0;
};

// Bytes of the file quoted in a message: Windows-1252, control characters and the bytes the code
// page leaves undefined shown as "?".
QString latin(const char* p, int n) {
    QString s = DecodificaWindows1252(QByteArray(p, n));
    for (QChar& c : s)
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F))
            c = QLatin1Char('?');
    return s;
}

// The type of a line from its first bytes.
int tipoDaLinha(const char* p, int n) {
    if (n < 2)
        return TDesconhecido;
    const char a = p[0], b = p[1];
    const char s = n > 2 ? p[2] : ' ';
    switch (a) {
    case '1':
        return b == '0' ? T10 : b == '1' ? T11 : TDesconhecido;
    case '5':
        switch (b) {
        case '0':
            return T50;
        case '1':
            return T51;
        case '3':
            return T53;
        case '4':
            return T54;
        case '5':
            return T55;
        case '6':
            return T56;
        case '7':
            return T57;
        default:
            return TDesconhecido;
        }
    case '6':
        if (b == '0') {
            switch (s) {
            case 'M':
                return T60M;
            case 'A':
                return T60A;
            case 'D':
                return T60D;
            case 'I':
                return T60I;
            case 'R':
                return T60R;
            default:
                return TDesconhecido;
            }
        }
        if (b == '1')
            return s == 'R' ? T61R : T61;
        return TDesconhecido;
    case '7':
        switch (b) {
        case '0':
            return T70;
        case '1':
            return T71;
        case '4':
            return T74;
        case '5':
            return T75;
        case '6':
            return T76;
        case '7':
            return T77;
        default:
            return TDesconhecido;
        }
    case '8':
        if (b == '5')
            return T85;
        if (b == '6')
            return T86;
        if (b == '8') {
            if (n >= 5 && std::memcmp(p + 2, "SME", 3) == 0)
                return T88SME;
            if (n >= 5 && std::memcmp(p + 2, "SMS", 3) == 0)
                return T88SMS;
            if (n >= 5 && std::memcmp(p + 2, "EAN", 3) == 0)
                return T88EAN;
            if (n >= 6 && std::memcmp(p + 2, "STES", 4) == 0)
                return T88STES;
            return T88Outro;
        }
        return TDesconhecido;
    case '9':
        return b == '0' ? T90 : TDesconhecido;
    default:
        return TDesconhecido;
    }
}

// Whether a line of `n` bytes (line end excluded) has a byte of the control characters, DEL or one
// Windows-1252 leaves undefined.
bool temByteInvalido(const char* p, int n) {
    for (int i = 0; i < n; ++i)
        if (kBytes.invalido[static_cast<unsigned char>(p[i])])
            return true;
    return false;
}

// Reads register 10 into `c`; `erro(campo, ini, fim, mensagem)` gets the problems of its dates.
template <class F> void leRegistro10(const char* p, Contexto10& c, F erro) {
    c.viu10 = true;
    c.cnpj10 = QByteArray(p + 2, 14);
    c.ie10 = QByteArray(p + 16, 14);
    c.uf10 = QByteArray(p + 95, 2);
    const int ini = dataValida(p + 107), fim = dataValida(p + 115);
    if (!ini || !fim)
        return;
    bool ok = true;
    if (ini % 100 != 1) {
        erro(QStringLiteral("Data inicial"), 108, 115, QStringLiteral("a data inicial não é o primeiro dia do mês"));
        ok = false;
    }
    const int ano = ini / 10000, mes = ini / 100 % 100;
    if (fim / 100 != ini / 100 || fim % 100 != diasNoMes(ano, mes)) {
        erro(QStringLiteral("Data final"), 116, 123,
             QStringLiteral("a data final não é o último dia do mês da data inicial"));
        ok = false;
    }
    // The dates of the other records are still compared with what register 10 says.
    c.periodoIni = ini;
    c.periodoFim = fim;
    c.periodoMesAno = ok ? ini / 100 : 0;
}

// Key fields that the file keeps ascending within the type (the writers' rule); none for the types
// with no known order.
using ChaveOrdem = TChaveOrdemSintegra;

constexpr ChaveOrdem chaveOrdem(int tipo) {
    return ChaveOrdemSintegra(kNomeTipo[tipo]);
}

// Byte order of two fields of `w` bytes, eight bytes at a time.
inline int comparaBytes(const char* a, const char* b, int w) {
    auto ordem = [](quint64 x, quint64 y) {
        if constexpr (std::endian::native == std::endian::little) {
            x = __builtin_bswap64(x);
            y = __builtin_bswap64(y);
        }
        return x < y ? -1 : 1;
    };
    int i = 0;
    for (; i + 8 <= w; i += 8)
        if (palavra(a + i) != palavra(b + i))
            return ordem(palavra(a + i), palavra(b + i));
    if (i == w)
        return 0;
    if (w >= 8) // the last bytes in a word that ends with the field (the bytes before it are equal)
        return palavra(a + w - 8) == palavra(b + w - 8) ? 0 : ordem(palavra(a + w - 8), palavra(b + w - 8));
    for (; i < w; ++i)
        if (a[i] != b[i])
            return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]) ? -1 : 1;
    return 0;
}

// Byte order of the keys of two lines of one type.
inline int comparaLinhas(const char* a, const char* b, const ChaveOrdem& c) {
    for (int i = 0; i < c.n; ++i) {
        const auto [ini, w] = c.trechos[std::size_t(i)];
        if (const int r = comparaBytes(a + ini, b + ini, w))
            return r;
    }
    return 0;
}

// The key of a line as one run of bytes (zeros after it), for comparing across blocks.
void chaveDaLinha(const char* p, const ChaveOrdem& c, std::array<char, 40>& k) {
    k.fill(0);
    int n = 0;
    for (int i = 0; i < c.n; ++i) {
        const auto [ini, w] = c.trechos[std::size_t(i)];
        std::memcpy(k.data() + n, p + ini, std::size_t(w));
        n += w;
    }
}

// The CNPJ's digits as nibbles in one word (the two halves overlap by two digits); the number's
// digits (24 bits), model and series (40 bits) in the other. The number field is read as a whole
// word: it never ends within eight bytes of the line's end. The CNPJ and number are known to be
// digits.
inline void chaveNotaDeDigitos(const char* cnpj, const char* modelo, const char* serie, const char* numero, Chave& k) {
    k.a = nibbles(palavra(cnpj)) | (nibbles(palavra(cnpj + 6)) << 32);
    // Model and series a byte each, by shifts (bytes stored and read back as a word would stall
    // the load).
    auto byte = [](char c, int i) { return quint64(static_cast<unsigned char>(c)) << (8 * i); };
    const quint64 ms =
        byte(modelo[0], 0) | byte(modelo[1], 1) | byte(serie[0], 2) | byte(serie[1], 3) | byte(serie[2], 4);
    k.b = (nibbles(palavra(numero)) & 0xFFFFFF) | (ms << 24);
}

} // namespace

// ---------------------------------------------------------------------------------------------

QString TProblemaSintegra::Texto() const {
    QString s = linha > 0 ? QStringLiteral("Linha %1").arg(linha) : QStringLiteral("Arquivo");
    if (!tipo.isEmpty())
        s += QStringLiteral(", registro ") + tipo;
    if (!campo.isEmpty()) {
        s += QStringLiteral(", campo ") + campo;
        if (inicio > 0)
            s += QStringLiteral(" (%1-%2)").arg(inicio).arg(fim);
    } else if (inicio > 0) {
        s += QStringLiteral(", posições %1-%2").arg(inicio).arg(fim);
    }
    s += gravidade == TGravidadeSintegra::Erro ? QStringLiteral(": erro: ") : QStringLiteral(": aviso: ");
    return s + mensagem;
}

struct TClaConferenteSintegra::Estado {
    // tables
    std::array<bool, 10000> cfop{};
    bool temCfop = false;
    std::vector<bool> tabModelo = std::vector<bool>(65536, false);
    std::vector<bool> tabUf = std::vector<bool>(65536, false); // the 27 UFs and EX
    std::vector<bool> ufIE = std::vector<bool>(65536, false);  // the UFs with an IE rule
    bool temModelo = false;
    Progresso progresso;

    // results
    QList<TProblemaSintegra> problemas;
    Contagem resultado;
    QString erroLeitura;
    bool cancelado = false;
    qint64 linha = 0; // lines placed so far; at the end, the lines of the file
    std::array<qint64, NTipos> contagem{};
    std::array<qint64, 100> porCodigo{}; // lines per two-digit type code

    // How many threads check the file (1 or 2); each one also keeps one of the note sets.
    int fios = 1;
    // Register 10: with two threads it is read from the first line before any field is checked
    // (another register 10 further on makes the file be checked again by one thread); with one,
    // the field checks keep it in line order.
    Contexto10 ctx;
    // The list of problems is full: the field checks only count theirs.
    std::atomic<bool> cheio{false};
    // Types whose in-type order was already found broken: the field checks stop comparing keys.
    std::array<std::atomic<bool>, NTipos> ordemQuebrada{};

    // ---- the field checks of a block, one per thread ----
    struct Verificador {
        Estado& e;
        Contagem cont;
        std::array<qint64, NTipos> contagem{};
        std::array<qint64, 100> porCodigo{};
        TabelaPlana<bool> cacheIE;
        ConjuntoProdutos produtos;
        // The last valid CNPJ fields seen: the items of a note, and notes of the same counterpart
        // close together, repeat them.
        std::array<Chave, 4> cnpjsValidos{};
        unsigned proximoCnpj = 0;
        // The digits of the record being checked (a record of full width only).
        MascaraDigitos digitos;
        Lote* lote = nullptr;
        quint32 linha = 0; // within the block

        explicit Verificador(Estado& estado) : e(estado) {}

        void reinicia() {
            cont = Contagem();
            contagem.fill(0);
            porCodigo.fill(0);
            cacheIE.clear();
            produtos.clear();
            cnpjsValidos.fill(Chave{});
            proximoCnpj = 0;
        }

        void problema(int fase, int tipo, const QString& campo, int ini, int fim, TGravidadeSintegra g,
                      const QString& msg) {
            cont.conta(tipo, g);
            if (e.cheio.load(std::memory_order_relaxed))
                return;
            // A problem of the line itself (width, type, bytes, line end) names no field.
            lote->problemas.push_back(
                Pendente{fase, novoProblema(linha, tipo, campo, ini, fim, g, msg, campo.isEmpty())});
        }
        void erro(int tipo, const QString& campo, int ini, int fim, const QString& msg) {
            problema(FaseCampos, tipo, campo, ini, fim, TGravidadeSintegra::Erro, msg);
        }
        void aviso(int tipo, const QString& campo, int ini, int fim, const QString& msg) {
            problema(FaseCampos, tipo, campo, ini, fim, TGravidadeSintegra::Aviso, msg);
        }
        void erroCampo(int tipo, const Campo& c, const QString& msg) {
            erro(tipo, QString::fromUtf8(c.nome), c.ini, c.fim, msg);
        }
        void avisoCampo(int tipo, const Campo& c, const QString& msg) {
            aviso(tipo, QString::fromUtf8(c.nome), c.ini, c.fim, msg);
        }

        // The type of each line in runs, for the order of the types checked when the block is placed.
        void corrida(int tipo) {
            if (!lote->corridas.empty() && lote->corridas.back().first == tipo)
                ++lote->corridas.back().second;
            else
                lote->corridas.emplace_back(tipo, 1);
        }

        void usaProduto(const Chave& k, int tipo) {
            if (const quint32 pos = produtos.usa(k, tipo))
                lote->eventos.push_back(EventoProduto{pos, linha, false});
        }

        bool cnpjConferido(const char* f) {
            const Chave k{palavra(f), palavra(f + 6)};
            for (const Chave& c : cnpjsValidos)
                if (c == k)
                    return true;
            if (!cnpjOuCpf(f))
                return false;
            cnpjsValidos[proximoCnpj++ % cnpjsValidos.size()] = k;
            return true;
        }

        bool ieValida(const char* ie, const char* uf) {
            // The 14 bytes of the IE and the UF as two words, the UF put in by shifts (bytes stored
            // and read back as a word would stall the load).
            Chave k;
            k.a = palavra(ie);
            if constexpr (std::endian::native == std::endian::little) {
                k.b = (palavra(ie + 6) >> 16) | quint64(static_cast<unsigned char>(uf[0])) << 48 |
                      quint64(static_cast<unsigned char>(uf[1])) << 56;
            } else {
                char resto[8];
                std::memcpy(resto, ie + 8, 6);
                resto[6] = uf[0];
                resto[7] = uf[1];
                std::memcpy(&k.b, resto, 8);
            }
            if (const bool* visto = cacheIE.acha(k))
                return *visto;
            const bool ok = ChkIE(latin(ie, 14).trimmed(), latin(uf, 2));
            if (cacheIE.size() >= kMaxCacheIE)
                cacheIE.clear();
            cacheIE[k] = ok;
            return ok;
        }
        // One field, its kind and place fixed when compiled, so that a line's fields run as straight code.
        template <const Campo* C, std::size_t I> void confereCampo(int tipo, const char* p) {
            static constexpr const Campo& c = C[I];
            const char* f = p + c.ini - 1;
            constexpr int w = c.fim - c.ini + 1;
            static constexpr MascaraDigitos kBits = MascaraDigitos::Campo(c.ini - 1, w);
            switch (c.kind) {
            case K::N:
                if (!digitos.Contem(kBits))
                    erroCampo(tipo, c, QStringLiteral("campo numérico com caractere que não é dígito"));
                break;
            case K::X:
                break;
            case K::XObrig:
                if (soBrancos(f, w))
                    erroCampo(tipo, c, QStringLiteral("campo obrigatório em branco"));
                break;
            case K::Brancos:
                if (!soBrancos(f, w))
                    avisoCampo(tipo, c, QStringLiteral("posições reservadas a brancos com conteúdo"));
                break;
            case K::DataOpc:
                if (soZeros(f, w))
                    break;
                [[fallthrough]];
            case K::Data:
                if (!dataValida(f))
                    erroCampo(tipo, c, QStringLiteral("data inválida: ") + latin(f, w));
                break;
            case K::DataPer:
            case K::DataPerAv: {
                const int d = dataValida(f);
                if (!d) {
                    erroCampo(tipo, c, QStringLiteral("data inválida: ") + latin(f, w));
                } else if (e.ctx.periodoIni && (d < e.ctx.periodoIni || d > e.ctx.periodoFim)) {
                    const QString msg = QStringLiteral("data fora do período do registro 10: ") + latin(f, w);
                    if (c.kind == K::DataPer)
                        erroCampo(tipo, c, msg);
                    else
                        avisoCampo(tipo, c, msg);
                }
                break;
            }
            case K::MesAno:
                if (!mesAnoValido(f))
                    erroCampo(tipo, c, QStringLiteral("mês e ano inválidos: ") + latin(f, w));
                break;
            case K::MesAnoPer: {
                const int m = mesAnoValido(f);
                if (!m)
                    erroCampo(tipo, c, QStringLiteral("mês e ano inválidos: ") + latin(f, w));
                else if (e.ctx.periodoMesAno && m != e.ctx.periodoMesAno)
                    erroCampo(tipo, c,
                              QStringLiteral("mês e ano diferentes do período do registro 10: ") + latin(f, w));
                break;
            }
            case K::Cnpj:
                if (!soZeros(f, w) && !cnpjConferido(f))
                    erroCampo(tipo, c, QStringLiteral("CNPJ ou CPF inválido: ") + latin(f, w));
                break;
            case K::CnpjObrig:
                if (soZeros(f, w) || !cnpjConferido(f))
                    erroCampo(tipo, c, QStringLiteral("CNPJ ou CPF inválido: ") + latin(f, w));
                break;
            case K::IeOuBranco:
                if (soBrancos(f, w))
                    break;
                [[fallthrough]];
            case K::Ie: {
                const char* ufCampo = p + c.uf - 1;
                const bool isento = std::memcmp(f, "ISENTO        ", 14) == 0;
                if (isento)
                    break;
                if (c.valores && latin(f, w).trimmed() == QLatin1String(c.valores))
                    break;
                if (ufCampo[0] == 'E' && ufCampo[1] == 'X') {
                    erroCampo(tipo, c, QStringLiteral("operação com o exterior exige a inscrição ISENTO"));
                    break;
                }
                if (!e.ufIE[idx2(ufCampo)])
                    break; // the UF field reports it
                if (soBrancos(f, w))
                    erroCampo(tipo, c, QStringLiteral("inscrição estadual em branco (use ISENTO)"));
                else if (!ieValida(f, ufCampo))
                    erroCampo(tipo, c,
                              QStringLiteral("inscrição estadual inválida para a UF %1: %2")
                                  .arg(latin(ufCampo, 2), latin(f, w).trimmed()));
                break;
            }
            case K::UfOuBranco:
                if (soBrancos(f, w))
                    break;
                [[fallthrough]];
            case K::Uf:
                if (!e.tabUf[idx2(f)])
                    erroCampo(tipo, c, QStringLiteral("UF inválida: ") + latin(f, w));
                break;
            case K::Cfop:
                if (!digitos.Contem(kBits))
                    erroCampo(tipo, c, QStringLiteral("CFOP com caractere que não é dígito"));
                else if (e.temCfop && !e.cfop[std::size_t(valor(f, 4))] && !(tipo == T50 && semOperacao(p)))
                    erroCampo(tipo, c, QStringLiteral("CFOP inexistente na tabela: ") + latin(f, w));
                break;
            case K::Modelo:
            case K::ModeloECF: {
                if (e.temModelo && !e.tabModelo[idx2(f)])
                    erroCampo(tipo, c, QStringLiteral("modelo de documento inexistente na tabela: ") + latin(f, w));
                else if (c.kind == K::ModeloECF && f[0] == '2' && f[1] != 'B' && f[1] != 'C' && f[1] != 'D')
                    avisoCampo(tipo, c, QStringLiteral("modelo de cupom diferente de 2B, 2C e 2D: ") + latin(f, w));
                else if (c.kind == K::ModeloECF && f[0] != '2')
                    avisoCampo(tipo, c, QStringLiteral("modelo de cupom diferente de 2B, 2C e 2D: ") + latin(f, w));
                break;
            }
            case K::Codigo: {
                bool ok = false;
                for (const char* v = c.valores; *v;) {
                    if (std::memcmp(v, f, std::size_t(w)) == 0) {
                        ok = true;
                        break;
                    }
                    v += w;
                    if (*v == '|')
                        ++v;
                }
                if (!ok)
                    erroCampo(tipo, c, QStringLiteral("valor não permitido: \"%1\"").arg(latin(f, w)));
                break;
            }
            case K::Produto:
                if (soBrancos(f, w))
                    erroCampo(tipo, c, QStringLiteral("código do produto em branco"));
                else
                    usaProduto(chaveProduto<std::min(w, 14)>(f), tipo);
                break;
            }
        }

        template <const Campo* C, std::size_t N> void campos(int tipo, const char* p) {
            [&]<std::size_t... I>(std::index_sequence<I...>) {
                (confereCampo<C, I>(tipo, p), ...);
            }(std::make_index_sequence<N>{});
        }

        void confereCampos(int tipo, const char* p) {
            switch (tipo) {
            case T10:
                campos<c10, std::size(c10)>(tipo, p);
                break;
            case T11:
                campos<c11, std::size(c11)>(tipo, p);
                break;
            case T50:
                campos<c50, std::size(c50)>(tipo, p);
                break;
            case T51:
                campos<c51, std::size(c51)>(tipo, p);
                break;
            case T53:
                campos<c53, std::size(c53)>(tipo, p);
                break;
            case T54:
                campos<c54, std::size(c54)>(tipo, p);
                break;
            case T55:
                campos<c55, std::size(c55)>(tipo, p);
                break;
            case T56:
                campos<c56, std::size(c56)>(tipo, p);
                break;
            case T57:
                campos<c57, std::size(c57)>(tipo, p);
                break;
            case T60M:
                campos<c60M, std::size(c60M)>(tipo, p);
                break;
            case T60A:
                campos<c60A, std::size(c60A)>(tipo, p);
                break;
            case T60D:
                campos<c60D, std::size(c60D)>(tipo, p);
                break;
            case T60I:
                campos<c60I, std::size(c60I)>(tipo, p);
                break;
            case T60R:
                campos<c60R, std::size(c60R)>(tipo, p);
                break;
            case T61:
                campos<c61, std::size(c61)>(tipo, p);
                break;
            case T61R:
                campos<c61R, std::size(c61R)>(tipo, p);
                break;
            case T70:
                campos<c70, std::size(c70)>(tipo, p);
                break;
            case T71:
                campos<c71, std::size(c71)>(tipo, p);
                break;
            case T74:
                campos<c74, std::size(c74)>(tipo, p);
                break;
            case T75:
                campos<c75, std::size(c75)>(tipo, p);
                break;
            case T76:
                campos<c76, std::size(c76)>(tipo, p);
                break;
            case T77:
                campos<c77, std::size(c77)>(tipo, p);
                break;
            case T85:
                campos<c85, std::size(c85)>(tipo, p);
                break;
            case T86:
                campos<c86, std::size(c86)>(tipo, p);
                break;
            case T88SME:
                campos<c88SM, std::size(c88SM)>(tipo, p);
                break;
            case T88SMS:
                campos<c88SM, std::size(c88SM)>(tipo, p);
                break;
            case T88EAN:
                campos<c88EAN, std::size(c88EAN)>(tipo, p);
                break;
            case T88STES:
                campos<c88STES, std::size(c88STES)>(tipo, p);
                break;
            default:
                break;
            }
        }

        // The last line of each type in the block, whose key the next one is compared with.
        std::array<const char*, NTipos> anterior{};

        void confereOrdemInterna(int tipo, const char* p) {
            static constexpr auto chaves = [] {
                std::array<ChaveOrdem, NTipos> a{};
                for (int t = 0; t < NTipos; ++t)
                    a[std::size_t(t)] = chaveOrdem(t);
                return a;
            }();
            const ChaveOrdem& c = chaves[std::size_t(tipo)];
            if (!c.n || e.ordemQuebrada[std::size_t(tipo)].load(std::memory_order_relaxed))
                return;
            OrdemBloco& o = lote->ordem[std::size_t(tipo)];
            const char*& ant = anterior[std::size_t(tipo)];
            if (!o.viu) {
                o.viu = true;
                chaveDaLinha(p, c, o.primeira);
                o.linhaPrimeira = linha;
                o.quebra = 0;
            } else if (!o.quebra && comparaLinhas(p, ant, c) < 0) {
                o.quebra = linha;
            }
            ant = p;
        }
        // The key of the block's last line of each type, for the block after it.
        void fechaOrdem() {
            for (std::size_t t = 0; t < std::size_t(NTipos); ++t)
                if (lote->ordem[t].viu)
                    chaveDaLinha(anterior[t], chaveOrdem(int(t)), lote->ordem[t].ultima);
        }

        void confere10(const char* p) {
            auto erro10 = [this](const QString& campo, int ini, int fim, const QString& msg) {
                erro(T10, campo, ini, fim, msg);
            };
            if (e.fios == 1) {
                leRegistro10(p, e.ctx, erro10);
                return;
            }
            // Read from the first line before the threads started; anywhere else it would change
            // what the lines after it are compared with.
            if (lote->indice != 0 || linha != 1)
                lote->outro10 = true;
            Contexto10 c;
            leRegistro10(p, c, erro10);
        }

        void confere50(const char* p, bool temChave) {
            if (!temChave || !soDigitos(p + 51, 4) || !soDigitos(p + 56, 13) || semOperacao(p))
                return;
            // Within the state 1xxx/5xxx, other states 2xxx/6xxx, abroad 3xxx/7xxx: only a warning,
            // since some operations (a purchase made in person in another state) legitimately break it.
            if (!e.ctx.uf10.isEmpty() && e.tabUf[idx2(p + 38)]) {
                const char d = p[51];
                const bool ex = p[38] == 'E' && p[39] == 'X';
                const bool mesmaUF = std::memcmp(p + 38, e.ctx.uf10.constData(), 2) == 0;
                const bool ok = ex ? (d == '3' || d == '7') : mesmaUF ? (d == '1' || d == '5') : (d == '2' || d == '6');
                if (!ok)
                    problema(FaseTipo, T50, QStringLiteral("CFOP"), 52, 55, TGravidadeSintegra::Aviso,
                             QStringLiteral("CFOP %1 incoerente com a UF %2").arg(latin(p + 51, 4), latin(p + 38, 2)));
            }
        }

        void confere54(const char* p) {
            if (item54Reservado(p)) {
                const int item = int(valor(p + 34, 3));
                if (item != 991 && item != 992 && item != 993 && item != 997 && item != 998 && item != 999)
                    problema(FaseTipo, T54, QStringLiteral("Número do item"), 35, 37, TGravidadeSintegra::Aviso,
                             QStringLiteral("número de item reservado não reconhecido: %1").arg(item));
            } else if (soBrancos(p + 37, 14)) {
                problema(FaseTipo, T54, QStringLiteral("Código do produto ou serviço"), 38, 51,
                         TGravidadeSintegra::Erro, QStringLiteral("código do produto em branco"));
            } else {
                usaProduto(chaveProduto<14>(p + 37), T54);
            }
        }

        void confere75(const char* p) {
            const int ini = dataValida(p + 2), fim = dataValida(p + 10);
            if (ini && fim) {
                if (ini > fim)
                    problema(FaseTipo, T75, QStringLiteral("Data final"), 11, 18, TGravidadeSintegra::Erro,
                             QStringLiteral("data final anterior à data inicial"));
                else if (e.ctx.periodoIni && (ini != e.ctx.periodoIni || fim != e.ctx.periodoFim))
                    problema(FaseTipo, T75, QStringLiteral("Data inicial/Data final"), 3, 18, TGravidadeSintegra::Aviso,
                             QStringLiteral("validade diferente do período do registro 10"));
            }
            if (soBrancos(p + 18, 14))
                return;
            if (const quint32 pos = produtos.com75(chaveProduto<14>(p + 18)))
                lote->eventos.push_back(EventoProduto{pos, linha, true});
        }

        // The tasks of the lines the note sets have to see.
        void tarefas(int tipo, const char* p, Tarefa& t, bool& temChave) {
            static constexpr MascaraDigitos kCnpj = MascaraDigitos::Campo(2, 14),
                                            kNumero50 = MascaraDigitos::Campo(45, 6),
                                            kNumero54 = MascaraDigitos::Campo(21, 6),
                                            kNumero51 = MascaraDigitos::Campo(43, 6);
            static constexpr MascaraDigitos kCfop50 = MascaraDigitos::Campo(51, 4),
                                            kTotal50 = MascaraDigitos::Campo(56, 13),
                                            kSt53 = MascaraDigitos::Campo(69, 13),
                                            kCfop54 = MascaraDigitos::Campo(27, 4),
                                            kValores54 = MascaraDigitos::Campo(62, 12) | MascaraDigitos::Campo(74, 12) |
                                                         MascaraDigitos::Campo(110, 12);
            if ((tipo == T50 || tipo == T53) && digitos.Contem(kCnpj) && digitos.Contem(kNumero50)) {
                chaveNotaDeDigitos(p + 2, p + 40, p + 42, p + 45, t.chave);
                temChave = true;
                if (digitos.Contem(kCfop50)) {
                    t.marcas |= Tarefa::CfopOk;
                    t.cfop = quint16(valor(p + 51, 4));
                }
                if (tipo == T50) {
                    // A 50 without a CFOP or total of digits makes no note.
                    if (!(t.marcas & Tarefa::CfopOk) || !digitos.Contem(kTotal50))
                        return;
                    // The rate rides above the total (13 digits fit in 44 bits), for the repeated-line check.
                    const qint64 aliq = soDigitos(p + 121, 4) ? valor(p + 121, 4) : kAliqIlegivel;
                    t.valor = valor(p + 56, 13) | (aliq << kBitsTotal50);
                    if (p[125] == 'N' || p[125] == 'E')
                        t.marcas |= Tarefa::Normal;
                } else if (digitos.Contem(kSt53)) {
                    t.marcas |= Tarefa::ValorOk;
                    t.valor = valor(p + 69, 13);
                }
            } else if (tipo == T54 && digitos.Contem(kCnpj) && digitos.Contem(kNumero54)) {
                chaveNotaDeDigitos(p + 2, p + 16, p + 18, p + 21, t.chave);
                // An item without a CFOP of digits is not looked for.
                if (!digitos.Contem(kCfop54))
                    return;
                temChave = true;
                t.marcas |= Tarefa::CfopOk;
                t.cfop = quint16(valor(p + 27, 4));
                if (digitos.Contem(kValores54)) {
                    t.marcas |= Tarefa::ValorOk;
                    t.valor = item54Reservado(p) ? valor(p + 74, 12)
                                                 : valor(p + 62, 12) - valor(p + 74, 12) + valor(p + 110, 12);
                }
            } else if (tipo == T51 && digitos.Contem(kCnpj) && digitos.Contem(kNumero51)) {
                // A 51 has no model: its note is of model 01 or 55.
                const quint32 item = quint32(lote->tarefas51.size());
                lote->tarefas51.push_back(Tarefa51{linha});
                for (quint32 i = 0; i < 2; ++i) {
                    Tarefa t51 = t;
                    t51.valor = item * 2 + i;
                    chaveNotaDeDigitos(p + 2, i ? "55" : "01", p + 40, p + 43, t51.chave);
                    lote->tarefas[std::size_t(particao(ConjuntoNotas::hash(t51.chave), e.fios))].poe(t51);
                }
                return;
            }
            if (temChave) {
                lote->tarefas[std::size_t(particao(ConjuntoNotas::hash(t.chave), e.fios))].poe(t);
            }
        }

        // Returns the type of the line.
        // `limpa`: the line is known to be of full width with no control character, DEL or byte
        // above 0x7F.
        int confereLinha(const char* p, int n, bool limpa = false) {
            const int tipo = tipoDaLinha(p, n);
            corrida(tipo);
            if (tipo == TDesconhecido) {
                erro(tipo, QString(), n > 0 ? 1 : 0, std::min(n, 2),
                     QStringLiteral("tipo de registro desconhecido: \"%1\"").arg(latin(p, std::min(n, 3)).trimmed()));
            } else {
                ++contagem[std::size_t(tipo)];
            }
            // Totals go by the two digits, known type or not.
            if (n >= 2 && ehDigito(p[0]) && ehDigito(p[1]))
                ++porCodigo[std::size_t((p[0] - '0') * 10 + (p[1] - '0'))];
            if (n != kLargura) {
                erro(tipo, QString(), 0, 0, QStringLiteral("linha com %1 caracteres; o registro tem 126").arg(n));
                return tipo;
            }
            bool suspeito = !limpa && linhaTalvezInvalida(p);
            for (int i = 0; suspeito && i < n; ++i) {
                const unsigned char c = static_cast<unsigned char>(p[i]);
                if (kBytes.invalido[c]) {
                    erro(tipo, QString(), i + 1, i + 1,
                         c < 0x20 || c == 0x7F
                             ? QStringLiteral("caractere de controle (código %1)").arg(int(c))
                             : QStringLiteral("caractere que não existe em Windows-1252 (código %1)").arg(int(c)));
                    return tipo;
                }
            }
            if (tipo == TDesconhecido)
                return tipo;
            if (tipo == T88Outro) {
                aviso(tipo, QStringLiteral("Subtipo"), 3, 3,
                      QStringLiteral("subtipo de registro 88 não conferido: \"%1\"").arg(latin(p + 2, 6).trimmed()));
                return tipo;
            }
            if (tipo == T10)
                confere10(p);
            digitos = mascaraDigitos(p);
            confereCampos(tipo, p);
            confereOrdemInterna(tipo, p);
            Tarefa tarefa;
            tarefa.linha = linha;
            tarefa.tipo = quint8(tipo);
            bool temChave = false;
            if (tipo == T50 || tipo == T51 || tipo == T53 || tipo == T54)
                tarefas(tipo, p, tarefa, temChave);
            switch (tipo) {
            case T50:
                confere50(p, temChave);
                break;
            case T54:
                confere54(p);
                break;
            case T75:
                confere75(p);
                break;
            case T90: {
                Linha90& l = lote->linhas90.emplace_back();
                l.linha = linha;
                std::memcpy(l.bytes.data(), p, l.bytes.size());
                l.ctx = e.ctx;
                break;
            }
            default:
                break;
            }
            return tipo;
        }

        // All the lines of a block.
        void confereBloco(Lote& l) {
            lote = &l;
            linha = 0;
            if (l.gigante) {
                ++linha;
                corrida(NTipos);
                erro(TDesconhecido, QString(), 0, 0, QStringLiteral("linha sem fim de linha com mais de 4 MiB"));
                l.linhas = linha;
                return;
            }
            const char* inicio = l.buf.get();
            const char* const fim = inicio + l.tam;
            for (;;) {
                // A record of full width followed by CR LF, with no byte below the blank, is a
                // whole line: its end needs no search, and its bytes were screened on the way.
                const char* lf = nullptr;
                const bool limpa = fim - inicio >= kLargura + 2 && inicio[kLargura] == '\r' &&
                                   inicio[kLargura + 1] == '\n' && !linhaTalvezInvalida(inicio);
                if (limpa) {
                    lf = inicio + kLargura + 1;
                } else {
                    lf = static_cast<const char*>(std::memchr(inicio, '\n', std::size_t(fim - inicio)));
                    if (!lf)
                        break;
                }
                ++linha;
                const bool cr = lf > inicio && lf[-1] == '\r';
                const int tam = int(lf - inicio) - (cr ? 1 : 0);
                const int tipo = confereLinha(inicio, tam, limpa);
                if (!cr)
                    problema(FaseFimDeLinha, tipo, QString(), 0, 0, TGravidadeSintegra::Erro,
                             QStringLiteral("linha terminada só com LF; o fim de linha deve ser CR LF"));
                inicio = lf + 1;
            }
            // What follows the last line end of the file: the end-of-file mark is allowed there,
            // nothing else.
            const qint64 sobra = fim - inicio;
            if (sobra > 0 && (sobra != 1 || inicio[0] != '\x1A')) {
                ++linha;
                const bool cr = inicio[sobra - 1] == '\r';
                const int tipo = confereLinha(inicio, int(sobra) - (cr ? 1 : 0));
                problema(FaseFimDeLinha, tipo, QString(), 0, 0, TGravidadeSintegra::Erro,
                         QStringLiteral("última linha sem CR LF"));
            }
            fechaOrdem();
            ListaTarefas::publica();
            l.linhas = linha;
        }
    };
    std::array<std::unique_ptr<Verificador>, kMaxFios> verificadores;

    // ---- placing each block in the file, in order: line numbers, the order of the types,
    // register 90 and the in-type order across blocks ----
    Contagem contPosto;
    std::vector<Pendente> listados; // in line order, at most kMaxListados
    std::vector<Pendente> doBloco;
    int ultimaOrdem = -1;
    bool ordemAvisada = false;
    std::array<bool, NTipos> ordemInternaAvisada{};
    std::array<std::array<char, 40>, NTipos> chaveAnterior{};
    std::array<bool, NTipos> temChaveAnterior{};
    qint64 linhaPrimeiro90 = 0;
    bool posterior90Avisado = false;
    std::vector<std::pair<qint64, int>> linhas90; // line, value at position 126
    std::unordered_map<int, Declarado90> declarados;
    qint64 total99 = -1, linha99 = 0;
    int ini99 = 0;
    qint64 ultimaLinha90 = 0;
    // Per thread and entry of its product set: the lines of the first use and of the first 75.
    std::array<std::vector<std::array<qint64, 2>>, kMaxFios> linhasProduto;

    void problemaPosto(std::vector<Pendente>& saida, int fase, qint64 lin, int tipo, const QString& campo, int ini,
                       int fim, TGravidadeSintegra g, const QString& msg) {
        contPosto.conta(tipo, g);
        saida.push_back(Pendente{fase, novoProblema(lin, tipo, campo, ini, fim, g, msg, true)});
    }

    void estrutura(int tipo, qint64 lin) {
        auto erro = [&](const QString& msg) {
            problemaPosto(doBloco, FaseEstrutura, lin, tipo, QString(), 0, 0, TGravidadeSintegra::Erro, msg);
        };
        const int ordem = ordemDoTipo(tipo);
        if (lin == 1 && tipo != T10)
            erro(QStringLiteral("a primeira linha deve ser o registro 10"));
        if (lin == 2 && tipo != T11)
            erro(QStringLiteral("a segunda linha deve ser o registro 11"));
        if (tipo == T10 && lin != 1)
            erro(QStringLiteral("registro 10 fora da primeira linha"));
        if (tipo == T11 && lin != 2)
            erro(QStringLiteral("registro 11 fora da segunda linha"));
        if (tipo == TDesconhecido)
            return;
        if (linhaPrimeiro90 && tipo != T90) {
            if (!posterior90Avisado)
                erro(QStringLiteral("registro depois do registro 90"));
            posterior90Avisado = true;
        } else if (ordem < ultimaOrdem && tipo != T10 && tipo != T11) {
            if (!ordemAvisada)
                erro(QStringLiteral("registro fora da ordem crescente dos tipos (só a primeira ocorrência é "
                                    "apontada)"));
            ordemAvisada = true;
        }
        ultimaOrdem = std::max(ultimaOrdem, ordem);
    }

    void confere90(const Linha90& l90, qint64 lin) {
        const char* p = l90.bytes.data();
        auto erro = [&](const QString& campo, int ini, int fim, const QString& msg) {
            problemaPosto(doBloco, FaseTipo, lin, T90, campo, ini, fim, TGravidadeSintegra::Erro, msg);
        };
        if (!linhaPrimeiro90)
            linhaPrimeiro90 = lin;
        ultimaLinha90 = lin;
        if (l90.ctx.viu10) {
            if (std::memcmp(p + 2, l90.ctx.cnpj10.constData(), 14) != 0)
                erro(QStringLiteral("CNPJ"), 3, 16, QStringLiteral("CNPJ diferente do registro 10"));
            if (std::memcmp(p + 16, l90.ctx.ie10.constData(), 14) != 0)
                erro(QStringLiteral("Inscrição estadual"), 17, 30,
                     QStringLiteral("inscrição estadual diferente do registro 10"));
        }
        if (total99 >= 0)
            erro(QString(), 0, 0, QStringLiteral("registro 90 depois do que traz o total geral (tipo 99)"));
        bool fim = false;
        for (int k = 0; k < 9; ++k) {
            const char* par = p + 30 + 10 * k;
            const int ini = 31 + 10 * k;
            if (soBrancos(par, 10)) {
                fim = true;
                continue;
            }
            if (fim || !soDigitos(par, 10)) {
                erro(QStringLiteral("Tipo a ser totalizado/Total de registros"), ini, ini + 9,
                     fim ? QStringLiteral("par de totalização depois de posições em branco")
                         : QStringLiteral("par de totalização com caractere que não é dígito"));
                continue;
            }
            const int t = int(valor(par, 2));
            const qint64 total = valor(par + 2, 8);
            if (t == 99) {
                total99 = total;
                linha99 = lin;
                ini99 = ini;
                if (k < 8 && !soBrancos(par + 10, 120 - (ini + 9)))
                    erro(QStringLiteral("Tipo a ser totalizado"), ini, ini + 1,
                         QStringLiteral("o total geral (tipo 99) deve ser o último par"));
                break;
            }
            if (t == 10 || t == 11 || t == 90) {
                erro(QStringLiteral("Tipo a ser totalizado"), ini, ini + 1,
                     QStringLiteral("o tipo %1 não é totalizado no registro 90").arg(t));
                continue;
            }
            if (declarados.count(t)) {
                erro(QStringLiteral("Tipo a ser totalizado"), ini, ini + 1,
                     QStringLiteral("tipo %1 totalizado mais de uma vez").arg(t, 2, 10, QLatin1Char('0')));
                continue;
            }
            declarados[t] = Declarado90{total, lin, ini};
        }
        if (!soBrancos(p + 120, 5))
            problemaPosto(doBloco, FaseTipo, lin, T90, QStringLiteral("Brancos"), 121, 125, TGravidadeSintegra::Aviso,
                          QStringLiteral("posições reservadas a brancos com conteúdo"));
        linhas90.emplace_back(lin, ehDigito(p[125]) ? p[125] - '0' : -1);
    }

    static bool antes(const Pendente& a, const Pendente& b) {
        return a.p.linha < b.p.linha || (a.p.linha == b.p.linha && a.fase < b.fase);
    }

    void adicionaListado(Pendente&& p) {
        if (listados.size() < std::size_t(kMaxListados))
            listados.push_back(std::move(p));
    }

    // Places a block after the ones before it: its lines get their numbers, and the checks that
    // need the lines before it run.
    void posiciona(Lote& l) {
        l.base = linha;
        doBloco.clear();
        qint64 rel = 1;
        std::size_t i90 = 0;
        for (const auto& [tipo, n] : l.corridas) {
            const qint64 ini = l.base + rel;
            if (tipo != NTipos) {
                // Along a run of one type only its first line, lines 1 and 2, and the registers 10
                // and 11 (each one out of place) can be out of order.
                estrutura(tipo, ini);
                for (qint64 k = 1; k < n && (ini + k <= 2 || tipo == T10 || tipo == T11); ++k)
                    estrutura(tipo, ini + k);
            }
            if (tipo == T90)
                for (; i90 < l.linhas90.size() && l.linhas90[i90].linha < rel + n; ++i90)
                    confere90(l.linhas90[i90], l.base + l.linhas90[i90].linha);
            rel += n;
        }
        for (std::size_t t = 0; t < std::size_t(NTipos); ++t) {
            const OrdemBloco& o = l.ordem[t];
            if (!o.viu || ordemInternaAvisada[t])
                continue;
            qint64 quebra = 0;
            if (temChaveAnterior[t] &&
                comparaBytes(o.primeira.data(), chaveAnterior[t].data(), int(o.primeira.size())) < 0)
                quebra = o.linhaPrimeira;
            else if (o.quebra)
                quebra = o.quebra;
            if (quebra) {
                ordemInternaAvisada[t] = true;
                ordemQuebrada[t].store(true, std::memory_order_relaxed);
                problemaPosto(
                    doBloco, FaseOrdem, l.base + quebra, int(t), QString(), 0, 0, TGravidadeSintegra::Aviso,
                    QStringLiteral("registro fora da ordem dentro do tipo (só a primeira ocorrência é apontada)"));
            }
            chaveAnterior[t] = o.ultima;
            temChaveAnterior[t] = true;
        }
        std::stable_sort(doBloco.begin(), doBloco.end(), antes);
        // The block's problems, both lists in line order, merged.
        for (Pendente& p : l.problemas)
            p.p.linha += l.base;
        std::size_t i = 0, j = 0;
        while (i < l.problemas.size() || j < doBloco.size()) {
            const bool doCampo = j == doBloco.size() || (i < l.problemas.size() && !antes(doBloco[j], l.problemas[i]));
            adicionaListado(std::move(doCampo ? l.problemas[i++] : doBloco[j++]));
        }
        if (listados.size() >= std::size_t(kMaxListados))
            cheio.store(true, std::memory_order_relaxed);
        auto& linhas = linhasProduto[std::size_t(l.fio)];
        for (const EventoProduto& ev : l.eventos) {
            if (linhas.size() < ev.posicao)
                linhas.resize(ev.posicao, std::array<qint64, 2>{});
            linhas[ev.posicao - 1][ev.e75 ? 1 : 0] = l.base + ev.linha;
        }
        linha += l.linhas;
    }

    // The checks that link items and other records to their notes, over one of the note sets: each
    // thread keeps the notes whose key hash falls on its side, and sees the lines of those notes
    // in line order, once the block is placed. Their problems are merged into line order at the
    // end. Each set has cache lines of its own, away from what the other thread writes.
    struct alignas(64) Cruzamento {
        ConjuntoNotas notas;
        // The items of a note follow one another: the last note found is kept with its key.
        Chave ultimaChave;
        Nota* ultimaNota = nullptr;
        // The item groups usually come in the order of their notes: the next group's note is
        // looked for first right after the last one found (in insertion order, read
        // sequentially), and only then in the index. `emSequencia` while that keeps working, which
        // spares the items the index loads ahead.
        std::size_t cursor = 0;
        bool emSequencia = false;
        std::vector<TProblemaSintegra> problemas;
        Contagem cont;
        qint64 linha = 0;

        void reinicia() {
            notas.clear();
            pares.clear();
            ultimaNota = nullptr;
            cursor = 0;
            emSequencia = false;
            problemas.clear();
            cont = Contagem();
        }

        void erro(int tipo, const QString& campo, int ini, int fim, const QString& msg) {
            cont.conta(tipo, TGravidadeSintegra::Erro);
            if (problemas.size() >= std::size_t(kMaxListados))
                return;
            problemas.push_back(novoProblema(linha, tipo, campo, ini, fim, TGravidadeSintegra::Erro, msg));
        }

        // The block's lines of this set, in order; the notes of the lines a little ahead are loaded
        // while one is looked at: first their slot, then, some lines later, their entry.
        void processa(Lote& l, int lado) {
            const ListaTarefas& ts = l.tarefas[std::size_t(lado)];
            const std::size_t n = ts.size();
            auto antecipa = [this](const Tarefa& t) { return t.tipo == T50 || !emSequencia; };
            for (std::size_t i = 0; i < kAdianteSlot && i < n; ++i)
                if (antecipa(ts[i]))
                    notas.antecipaSlot(ConjuntoNotas::hash(ts[i].chave));
            for (std::size_t i = 0; i < n; ++i) {
                if (i + kAdianteSlot < n && antecipa(ts[i + kAdianteSlot]))
                    notas.antecipaSlot(ConjuntoNotas::hash(ts[i + kAdianteSlot].chave));
                if (i + kAdianteEntrada < n && antecipa(ts[i + kAdianteEntrada]))
                    notas.antecipaEntrada(ConjuntoNotas::hash(ts[i + kAdianteEntrada].chave));
                const Tarefa& t = ts[i];
                linha = l.base + t.linha;
                switch (t.tipo) {
                case T50:
                    confere50(t);
                    break;
                case T51:
                    l.tarefas51[std::size_t(t.valor / 2)].achou[std::size_t(t.valor % 2)] =
                        notas.acha(t.chave, ConjuntoNotas::hash(t.chave)) != nullptr;
                    break;
                case T53:
                    confere53(t);
                    break;
                case T54:
                    confere54(t);
                    break;
                default:
                    break;
                }
            }
        }

        // The note of an item (53 or 54): right after the last one found, or through the index.
        Nota* notaDoItem(const Tarefa& t) {
            for (std::size_t salto = 1; salto <= kSaltoCursor; ++salto) {
                Nota* n = notas.naPosicao(cursor + salto);
                if (n && n->chave == t.chave) {
                    cursor += salto;
                    emSequencia = true;
                    return n;
                }
            }
            emSequencia = false;
            const quint32 pos = notas.achaPosicao(t.chave, ConjuntoNotas::hash(t.chave));
            if (!pos)
                return nullptr;
            cursor = pos;
            return notas.naPosicao(pos);
        }

        // The (CFOP, rate) pairs of the notes with more than one 50, each with the line of its
        // first 50: a note reports each pair once.
        struct ParNota {
            Chave chave;
            quint16 cfop, aliq;
            bool operator==(const ParNota& o) const { return chave == o.chave && cfop == o.cfop && aliq == o.aliq; }
        };
        struct HashPar {
            std::size_t operator()(const ParNota& p) const {
                return std::size_t(mistura(p.chave.a ^ mistura(p.chave.b ^ (quint64(p.cfop) << 16 | p.aliq))));
            }
        };
        std::unordered_map<ParNota, qint64, HashPar> pares;

        void confere50(const Tarefa& t) {
            ultimaNota = nullptr;
            Nota& n = notas.insere(t.chave, ConjuntoNotas::hash(t.chave));
            const qint64 total = t.valor & ((qint64(1) << kBitsTotal50) - 1);
            const auto aliq = quint16(t.valor >> kBitsTotal50);
            if (!n.linha50) {
                n.linha50 = linha;
                n.aliq50 = aliq;
            } else {
                pares.emplace(ParNota{t.chave, n.cfops[0], n.aliq50}, n.linha50);
                const auto [onde, novo] = pares.emplace(ParNota{t.chave, t.cfop, aliq}, linha);
                if (!novo)
                    erro(T50, QStringLiteral("CNPJ/Modelo/Série/Número/CFOP/Alíquota"), 3, 125,
                         QStringLiteral("registro 50 repetido: a linha %1 já traz a mesma nota com o mesmo CFOP e a "
                                        "mesma alíquota")
                             .arg(onde->second));
            }
            n.total50 += total;
            n.addCfop(t.cfop);
            n.normal = (t.marcas & Tarefa::Normal) != 0;
            ++n.registros;
        }

        void confere53(const Tarefa& t) {
            Nota* nota = notaDoItem(t);
            if (!nota || ((t.marcas & Tarefa::CfopOk) && !nota->temCfop(t.cfop))) {
                erro(T53, QStringLiteral("CNPJ/Modelo/Série/Número/CFOP"), 3, 55,
                     QStringLiteral("registro 53 sem nota fiscal (registro 50) de mesmo CNPJ, modelo, série, número "
                                    "e CFOP"));
                return;
            }
            if (t.marcas & Tarefa::ValorOk) {
                nota->soma += t.valor;
                ++nota->registros;
            }
        }

        void confere54(const Tarefa& t) {
            Nota* nota = ultimaNota && ultimaChave == t.chave ? ultimaNota : notaDoItem(t);
            ultimaChave = t.chave;
            ultimaNota = nota;
            if (!nota || !nota->temCfop(t.cfop)) {
                erro(T54, QStringLiteral("CNPJ/Modelo/Série/Número/CFOP"), 3, 31,
                     QStringLiteral("item sem nota fiscal (registro 50) de mesmo CNPJ, modelo, série, número e CFOP"));
                return;
            }
            nota->tem54 = true;
            ++nota->registros;
            if (t.marcas & Tarefa::ValorOk)
                nota->soma += t.valor;
        }
    };
    std::array<Cruzamento, kMaxFios> cruz;

    // The 51s of a block, once both note sets have passed it.
    std::vector<TProblemaSintegra> problemas51;
    Contagem cont51;

    void fecha51(const Lote& l) {
        for (const Tarefa51& t : l.tarefas51) {
            if (t.achou[0] || t.achou[1])
                continue;
            cont51.conta(T51, TGravidadeSintegra::Erro);
            if (problemas51.size() < std::size_t(kMaxListados))
                problemas51.push_back(novoProblema(
                    l.base + t.linha, T51, QStringLiteral("CNPJ/Série/Número"), 3, 49, TGravidadeSintegra::Erro,
                    QStringLiteral("registro 51 sem nota fiscal (registro 50) de mesmo CNPJ, série e número")));
        }
    }

    // ---- the run: each thread reads a block (one at a time, in file order), checks its fields,
    // and in between places the blocks checked (whoever is free) and runs its note set over the
    // blocks placed ----
    std::mutex mutex;
    std::condition_variable cond;
    std::vector<Lote> lotes;
    std::deque<Lote*> livres;
    std::deque<Lote*> pendentes; // read and not yet released, in file order
    qint64 proximoIndice = 0;    // of the next block read
    qint64 proximoPosicionar = 0, proximoLiberar = 0;
    std::array<qint64, kMaxFios> proximoCruzar{};
    bool lendo = false, posicionando = false, fimLeitura = false, parar = false, refazer = false;
    qint64 lidos = 0, proximoAviso = 0, tamanho = 0;
    // Only the thread reading touches these.
    std::vector<char> resto; // the unfinished line at the end of the last block read
    bool fimArquivo = false;

    Lote* pendente(qint64 indice) { return pendentes[std::size_t(indice - proximoLiberar)]; }

    // Reads the next block: whole lines (at the end of the file, up to its end), or a run of
    // kBloco bytes with no line end. The number of bytes read, or -1 on a read error.
    qint64 le(QIODevice& dispositivo, Lote& l) {
        char* b = l.buf.get();
        qint64 n = qint64(resto.size());
        if (n)
            std::memcpy(b, resto.data(), std::size_t(n));
        resto.clear();
        l.tam = 0;
        l.gigante = false;
        qint64 lido = 0, busca = 0; // bytes before `busca` hold no line end
        for (;;) {
            if (!fimArquivo) {
                const qint64 r = dispositivo.read(b + n, kLeitura);
                if (r < 0) {
                    erroLeitura = QStringLiteral("Erro ao ler o arquivo: %1").arg(dispositivo.errorString());
                    return -1;
                }
                fimArquivo = r == 0;
                n += r;
                lido += r;
            }
            const auto* lf = static_cast<const char*>(std::memchr(b + busca, '\n', std::size_t(n - busca)));
            if (lf && lf - b < kBloco) {
                if (fimArquivo) {
                    l.tam = n;
                } else {
                    // The last line end: a line's length back from the end of what was read.
                    const char* ultimo = b + n - 1;
                    while (*ultimo != '\n')
                        --ultimo;
                    l.tam = ultimo - b + 1;
                    resto.assign(b + l.tam, b + n);
                }
                break;
            }
            if (lf || n >= kBloco) {
                // A "line" of 4 MiB: reported, and dropped.
                l.gigante = true;
                resto.assign(b + kBloco, b + n);
                break;
            }
            busca = n;
            if (fimArquivo) {
                l.tam = n;
                break;
            }
        }
        l.ultimo = fimArquivo && resto.empty();
        if (l.indice == 0 && fios > 1 && !l.gigante) {
            // Register 10 on the first line, before any thread compares dates with it.
            const auto* lf = static_cast<const char*>(std::memchr(b, '\n', std::size_t(l.tam)));
            qint64 tam = lf ? lf - b : l.tam;
            if (tam > 0 && b[tam - 1] == '\r')
                --tam;
            if (tam == kLargura && tipoDaLinha(b, int(tam)) == T10 && !temByteInvalido(b, int(tam)))
                leRegistro10(b, ctx, [](const QString&, int, int, const QString&) {});
        }
        return lido;
    }

    // Settles the blocks every note set has passed, in order, and gives their memory back.
    void liberaProntos() {
        while (!pendentes.empty() && pendentes.front()->cruzados == fios) {
            Lote* l = pendentes.front();
            fecha51(*l);
            pendentes.pop_front();
            ++proximoLiberar;
            livres.push_back(l);
        }
    }

    void trabalha(int fio, QIODevice& dispositivo) {
        Verificador& v = *verificadores[std::size_t(fio)];
        std::unique_lock<std::mutex> trava(mutex);
        for (;;) {
            if (parar)
                return;
            if (!posicionando && proximoPosicionar < proximoIndice &&
                pendente(proximoPosicionar)->etapa == Lote::Conferido) {
                Lote* l = pendente(proximoPosicionar);
                posicionando = true;
                trava.unlock();
                posiciona(*l);
                trava.lock();
                l->etapa = Lote::Posto;
                ++proximoPosicionar;
                posicionando = false;
                cond.notify_all();
                continue;
            }
            qint64& cruzar = proximoCruzar[std::size_t(fio)];
            if (cruzar < proximoPosicionar) {
                Lote* l = pendente(cruzar);
                trava.unlock();
                cruz[std::size_t(fio)].processa(*l, fio);
                trava.lock();
                ++cruzar;
                if (++l->cruzados == fios)
                    liberaProntos();
                cond.notify_all();
                continue;
            }
            if (!lendo && !fimLeitura && !livres.empty()) {
                Lote* l = livres.front();
                livres.pop_front();
                l->limpa();
                l->etapa = Lote::Lido;
                l->indice = proximoIndice++;
                l->fio = fio;
                pendentes.push_back(l);
                lendo = true;
                trava.unlock();
                const qint64 lido = le(dispositivo, *l);
                trava.lock();
                lendo = false;
                if (lido < 0) {
                    parar = true;
                    cond.notify_all();
                    return;
                }
                lidos += lido;
                fimLeitura = l->ultimo;
                cond.notify_all();
                trava.unlock();
                v.confereBloco(*l);
                trava.lock();
                l->etapa = Lote::Conferido;
                if (l->outro10 && fios > 1)
                    parar = refazer = true;
                cond.notify_all();
                // The progress goes to the thread that started the run.
                if (fio == 0 && progresso && lidos >= proximoAviso) {
                    proximoAviso = lidos + (16 << 20);
                    const qint64 ate = lidos;
                    trava.unlock();
                    const bool segue = progresso(ate, tamanho);
                    trava.lock();
                    if (!segue) {
                        cancelado = parar = true;
                        erroLeitura = QStringLiteral("Conferência cancelada.");
                        cond.notify_all();
                        return;
                    }
                }
                continue;
            }
            if (fimLeitura && cruzar == proximoIndice)
                return;
            cond.wait(trava);
        }
    }

    void reinicia(int nFios) {
        problemas.clear();
        resultado = Contagem();
        erroLeitura.clear();
        cancelado = false;
        linha = 0;
        contagem.fill(0);
        porCodigo.fill(0);
        fios = nFios;
        ctx = Contexto10();
        cheio.store(false);
        for (auto& o : ordemQuebrada)
            o.store(false);
        for (auto& v : verificadores) {
            if (!v)
                v = std::make_unique<Verificador>(*this);
            v->reinicia();
        }
        contPosto = Contagem();
        listados.clear();
        ultimaOrdem = -1;
        ordemAvisada = false;
        ordemInternaAvisada.fill(false);
        temChaveAnterior.fill(false);
        linhaPrimeiro90 = 0;
        posterior90Avisado = false;
        linhas90.clear();
        declarados.clear();
        total99 = -1;
        linha99 = 0;
        ini99 = 0;
        ultimaLinha90 = 0;
        for (auto& l : linhasProduto)
            l.clear();
        for (Cruzamento& c : cruz)
            c.reinicia();
        problemas51.clear();
        cont51 = Contagem();
        livres.clear();
        pendentes.clear();
        proximoIndice = proximoPosicionar = proximoLiberar = 0;
        proximoCruzar.fill(0);
        lendo = posicionando = fimLeitura = parar = refazer = false;
        lidos = proximoAviso = 0;
        resto.clear();
        fimArquivo = false;
    }

    // One pass over the file with `nFios` threads; false when it had to stop (read error,
    // cancelled, or to be done again by one thread).
    bool executa(QIODevice& dispositivo, int nFios) {
        reinicia(nFios);
        auto avisoArquivo = [this](const QString& msg) {
            contPosto.conta(TDesconhecido, TGravidadeSintegra::Aviso);
            adicionaListado(Pendente{
                FaseEstrutura, novoProblema(0, TDesconhecido, QString(), 0, 0, TGravidadeSintegra::Aviso, msg, true)});
        };
        if (!temCfop)
            avisoArquivo(QStringLiteral("tabela de CFOP não encontrada; os CFOP não foram conferidos com ela"));
        if (!temModelo)
            avisoArquivo(QStringLiteral("tabela de modelos não encontrada; os modelos não foram conferidos com ela"));
        lotes = std::vector<Lote>(nFios > 1 ? 4 : 1);
        for (Lote& l : lotes) {
            l.buf.reset(new char[std::size_t(kBloco + kLeitura) + 4096]);
            livres.push_back(&l);
        }
        std::thread outro;
        if (nFios > 1)
            outro = std::thread([this, &dispositivo] { trabalha(1, dispositivo); });
        trabalha(0, dispositivo);
        if (outro.joinable())
            outro.join();
        lotes.clear();
        return !parar;
    }

    // Everything the threads found, added up and in line order.
    void junta() {
        resultado = contPosto;
        resultado.soma(cont51);
        for (const auto& v : verificadores) {
            resultado.soma(v->cont);
            for (std::size_t t = 0; t < contagem.size(); ++t)
                contagem[t] += v->contagem[t];
            for (std::size_t t = 0; t < porCodigo.size(); ++t)
                porCodigo[t] += v->porCodigo[t];
        }
        std::vector<Pendente> todos = std::move(listados);
        listados.clear();
        auto cruzados = [&todos](std::vector<TProblemaSintegra>& ps) {
            for (TProblemaSintegra& p : ps)
                todos.push_back(Pendente{FaseCruzamento, std::move(p)});
            ps.clear();
        };
        for (Cruzamento& c : cruz) {
            resultado.soma(c.cont);
            cruzados(c.problemas);
        }
        cruzados(problemas51);
        std::stable_sort(todos.begin(), todos.end(), antes);
        const std::size_t n = std::min(todos.size(), std::size_t(kMaxListados));
        problemas.reserve(qsizetype(n));
        for (std::size_t i = 0; i < n; ++i)
            problemas.append(std::move(todos[i].p));
    }

    // The problems found at the end, kept apart and then put in line order among the others:
    // the list keeps the first ones by line, whichever check found them. Each run of them
    // (`novaFonte`) comes in line order, so only its first kMaxListados can make the list.
    QList<TProblemaSintegra> finais;
    qsizetype nestaFonte = 0;
    void novaFonte() { nestaFonte = 0; }
    void problema(qint64 lin, int tipo, const QString& campo, int ini, int fim, TGravidadeSintegra g,
                  const QString& msg) {
        resultado.conta(tipo, g);
        if (nestaFonte++ >= kMaxListados)
            return;
        finais.append(novoProblema(lin, tipo, campo, ini, fim, g, msg, lin == 0));
    }
    void juntaFinais() {
        problemas.append(std::move(finais));
        finais.clear();
        std::stable_sort(problemas.begin(), problemas.end(),
                         [](const TProblemaSintegra& a, const TProblemaSintegra& b) { return a.linha < b.linha; });
        if (problemas.size() > kMaxListados)
            problemas.resize(kMaxListados);
    }

    // The whole check of a file read from `dispositivo`.
    bool percorre(QIODevice& dispositivo);

    // The notes of both sets in the order they were created (by the line of their first 50).
    template <class F> void paraCadaNota(F f) const {
        std::array<std::size_t, kMaxFios> pos{};
        for (;;) {
            const Nota* proxima = nullptr;
            std::size_t de = 0;
            for (std::size_t s = 0; s < cruz.size(); ++s)
                if (const Nota* n = cruz[s].notas.naPosicao(pos[s] + 1);
                    n && (!proxima || n->linha50 < proxima->linha50)) {
                    proxima = n;
                    de = s;
                }
            if (!proxima)
                return;
            ++pos[de];
            f(*proxima);
        }
    }

    // The product codes of both threads' sets with their first use and first 75 in the file, in
    // the order the codes first appear.
    std::vector<Produto> produtosDoArquivo() const {
        std::vector<Produto> todos;
        TabelaPlana<std::size_t> indice;
        for (std::size_t f = 0; f < verificadores.size(); ++f) {
            const auto& entradas = verificadores[f]->produtos.entradas();
            const auto& linhas = linhasProduto[f];
            for (std::size_t i = 0; i < entradas.size(); ++i) {
                const Produto& pr = entradas[i];
                const std::array<qint64, 2> l = i < linhas.size() ? linhas[i] : std::array<qint64, 2>{};
                std::size_t& onde = indice[pr.chave];
                if (!onde) {
                    todos.push_back(Produto{pr.chave});
                    onde = todos.size();
                }
                Produto& t = todos[onde - 1];
                if (l[0] && (!t.linhaUso || l[0] < t.linhaUso)) {
                    t.linhaUso = l[0];
                    t.tipoUso = pr.tipoUso;
                }
                if (l[1] && (!t.linha75 || l[1] < t.linha75))
                    t.linha75 = l[1];
            }
        }
        auto primeira = [](const Produto& p) {
            return p.linhaUso && p.linha75 ? std::min(p.linhaUso, p.linha75) : std::max(p.linhaUso, p.linha75);
        };
        std::sort(todos.begin(), todos.end(),
                  [&primeira](const Produto& a, const Produto& b) { return primeira(a) < primeira(b); });
        return todos;
    }

    void finaliza() {
        finais.clear();
        novaFonte();
        const qint64 total = linha;
        if (total == 0) {
            problema(0, TDesconhecido, QString(), 0, 0, TGravidadeSintegra::Erro, QStringLiteral("arquivo vazio"));
            juntaFinais();
            return;
        }
        if (contagem[T10] == 0)
            problema(0, TDesconhecido, QString(), 0, 0, TGravidadeSintegra::Erro,
                     QStringLiteral("arquivo sem registro 10"));
        if (contagem[T11] == 0)
            problema(0, TDesconhecido, QString(), 0, 0, TGravidadeSintegra::Erro,
                     QStringLiteral("arquivo sem registro 11"));
        if (contagem[T10] > 1)
            problema(0, T10, QString(), 0, 0, TGravidadeSintegra::Erro, QStringLiteral("mais de um registro 10"));
        if (contagem[T11] > 1)
            problema(0, T11, QString(), 0, 0, TGravidadeSintegra::Erro, QStringLiteral("mais de um registro 11"));
        if (linhas90.empty()) {
            problema(0, TDesconhecido, QString(), 0, 0, TGravidadeSintegra::Erro,
                     QStringLiteral("arquivo sem registro 90"));
        } else {
            // Totals per two-digit type.
            for (int t = 0; t < 100; ++t) {
                if (t == 10 || t == 11 || t == 90)
                    continue;
                const qint64 real = porCodigo[std::size_t(t)];
                auto it = declarados.find(t);
                const QString nome = QStringLiteral("%1").arg(t, 2, 10, QLatin1Char('0'));
                if (it == declarados.end()) {
                    if (real > 0)
                        problema(ultimaLinha90, T90, QStringLiteral("Tipo a ser totalizado"), 0, 0,
                                 TGravidadeSintegra::Erro,
                                 QStringLiteral("o tipo %1 tem %2 registros e não está totalizado no registro 90")
                                     .arg(nome)
                                     .arg(real));
                } else if (it->second.total != real) {
                    problema(it->second.linha, T90, QStringLiteral("Total de registros"), it->second.ini + 2,
                             it->second.ini + 9, TGravidadeSintegra::Erro,
                             QStringLiteral("total do tipo %1: o registro 90 informa %2, o arquivo tem %3")
                                 .arg(nome)
                                 .arg(it->second.total)
                                 .arg(real));
                }
            }
            if (total99 < 0)
                problema(ultimaLinha90, T90, QStringLiteral("Tipo a ser totalizado"), 0, 0, TGravidadeSintegra::Erro,
                         QStringLiteral("falta o total geral (tipo 99) no último registro 90"));
            else if (total99 != total)
                problema(linha99, T90, QStringLiteral("Total de registros"), ini99 + 2, ini99 + 9,
                         TGravidadeSintegra::Erro,
                         QStringLiteral("total geral (tipo 99): o registro 90 informa %1, o arquivo tem %2 linhas")
                             .arg(total99)
                             .arg(total));
            const int n90 = int(linhas90.size());
            novaFonte();
            for (const auto& [lin, v] : linhas90)
                if (v != n90)
                    problema(lin, T90, QStringLiteral("Número de registros tipo 90"), 126, 126,
                             TGravidadeSintegra::Erro,
                             QStringLiteral("a posição 126 informa %1 registros 90; o arquivo tem %2")
                                 .arg(v < 0 ? QStringLiteral("?") : QString::number(v))
                                 .arg(n90));
        }
        // Items and notes.
        novaFonte();
        paraCadaNota([this](const Nota& n) {
            const Chave& k = n.chave;
            if (!n.linha50 || !n.normal)
                return;
            const quint64 ms = k.b >> 24;
            const char mod[2] = {char(ms & 0xFF), char(ms >> 8 & 0xFF)};
            if (!n.tem54) {
                const bool nfe = mod[0] == '5' && mod[1] == '5';
                if (nfe || (mod[0] == '0' && mod[1] == '1'))
                    problema(n.linha50, T50, QString(), 0, 0,
                             nfe ? TGravidadeSintegra::Erro : TGravidadeSintegra::Aviso,
                             QStringLiteral("nota fiscal modelo %1 sem itens (registro 54)").arg(latin(mod, 2)));
                return;
            }
            if (std::llabs(n.total50 - n.soma) > qint64(n.registros))
                problema(n.linha50, T50, QStringLiteral("Valor total"), 57, 69, TGravidadeSintegra::Aviso,
                         QStringLiteral("soma dos itens (54) e da ST (53), %1, difere do total da nota (50), %2")
                             .arg(FormatMoney(n.soma), FormatMoney(n.total50)));
        });
        // Product codes. A code whose 75 is spelt with other capitals is the same product to the
        // program (codes are looked up ignoring case): suspicious, not refused.
        const std::vector<Produto> produtos = produtosDoArquivo();
        novaFonte();
        QSet<QString> com75;
        for (const Produto& pr : produtos)
            if (pr.linha75)
                com75.insert(codigoDaChave(pr.chave).toUpper());
        for (const Produto& pr : produtos) {
            const Chave& k = pr.chave;
            if (pr.linhaUso && !pr.linha75 && com75.contains(codigoDaChave(k).toUpper()))
                problema(pr.linhaUso, pr.tipoUso, QStringLiteral("Código do produto"), 0, 0, TGravidadeSintegra::Aviso,
                         QStringLiteral("produto %1 com registro 75 escrito com outras maiúsculas e minúsculas")
                             .arg(codigoDaChave(k)));
            else if (pr.linhaUso && !pr.linha75)
                problema(pr.linhaUso, pr.tipoUso, QStringLiteral("Código do produto"), 0, 0, TGravidadeSintegra::Erro,
                         QStringLiteral("produto %1 sem registro 75").arg(codigoDaChave(k)));
            else if (pr.linha75 && !pr.linhaUso)
                problema(pr.linha75, T75, QStringLiteral("Código do produto ou serviço"), 19, 32,
                         TGravidadeSintegra::Aviso,
                         QStringLiteral("registro 75 de produto sem uso no arquivo: %1").arg(codigoDaChave(k)));
        }
        juntaFinais();
    }
};

TClaConferenteSintegra::TClaConferenteSintegra(const QString& tabPath) : d(std::make_unique<Estado>()) {
    const TClaCFOP cfop(tabPath);
    for (const auto& item : cfop.Data()) {
        const QString& c = item.Codigo;
        if (c.size() == 4 && IsNumericText(c)) {
            d->cfop[std::size_t(c.toInt())] = true;
            d->temCfop = true;
        }
    }
    for (const QString& u : UFList())
        d->tabUf[idx2(u.toLatin1().constData())] = true;
    for (const QString& u : UFsComRegraIE())
        d->ufIE[idx2(u.toLatin1().constData())] = true;
    const TClaModeloDoc modelos(tabPath);
    for (const auto& item : modelos.Data()) {
        const QByteArray c = item.Codigo.toLatin1();
        if (c.size() == 2) {
            d->tabModelo[idx2(c.constData())] = true;
            d->temModelo = true;
        }
    }
}

TClaConferenteSintegra::~TClaConferenteSintegra() = default;

void TClaConferenteSintegra::SetProgresso(Progresso progresso) {
    d->progresso = std::move(progresso);
}

bool TClaConferenteSintegra::ConfereArquivo(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        d->reinicia(1);
        d->erroLeitura = QStringLiteral("Não consegui abrir o arquivo %1: %2").arg(caminho, f.errorString());
        return false;
    }
    return Confere(f);
}

bool TClaConferenteSintegra::Confere(QIODevice& dispositivo) {
    return d->percorre(dispositivo);
}

bool TClaConferenteSintegra::Estado::percorre(QIODevice& dispositivo) {
    tamanho = dispositivo.isSequential() ? 0 : dispositivo.size();
    // A big file is checked by two threads; a small one (or one that cannot be read again) by one.
    const qint64 inicio = dispositivo.pos();
    if (!executa(dispositivo, tamanho > kMinParalelo ? 2 : 1)) {
        if (!refazer)
            return false;
        if (!dispositivo.seek(inicio)) {
            erroLeitura = QStringLiteral("Erro ao ler o arquivo: %1").arg(dispositivo.errorString());
            return false;
        }
        if (!executa(dispositivo, 1))
            return false;
    }
    junta();
    finaliza();
    if (progresso)
        progresso(lidos, tamanho);
    return true;
}

QString TClaConferenteSintegra::ErroLeitura() const {
    return d->erroLeitura;
}

bool TClaConferenteSintegra::Cancelado() const {
    return d->cancelado;
}

const QList<TProblemaSintegra>& TClaConferenteSintegra::Problemas() const {
    return d->problemas;
}

int TClaConferenteSintegra::MaxProblemasListados() {
    return kMaxListados;
}

qint64 TClaConferenteSintegra::Erros() const {
    return d->resultado.erros;
}

qint64 TClaConferenteSintegra::Avisos() const {
    return d->resultado.avisos;
}

qint64 TClaConferenteSintegra::Linhas() const {
    return d->linha;
}

QStringList TClaConferenteSintegra::ResumoPorTipo() const {
    QStringList out;
    if (d->resultado.errosArquivo || d->resultado.avisosArquivo)
        out << QStringLiteral("arquivo: %1 erros, %2 avisos")
                   .arg(d->resultado.errosArquivo)
                   .arg(d->resultado.avisosArquivo);
    for (int t = 0; t < TDesconhecido; ++t) {
        const std::size_t i = std::size_t(t);
        if (d->contagem[i] || d->resultado.errosTipo[i] || d->resultado.avisosTipo[i])
            out << QStringLiteral("%1: %2 erros, %3 avisos")
                       .arg(QString::fromLatin1(kNomeTipo[t]))
                       .arg(d->resultado.errosTipo[i])
                       .arg(d->resultado.avisosTipo[i]);
    }
    return out;
}

QString TClaConferenteSintegra::Relatorio(const QString& nomeArquivo) const {
    QString r =
        QStringLiteral("Conferência do arquivo SINTEGRA %1\r\n%2 linhas\r\n\r\n").arg(nomeArquivo).arg(d->linha);
    for (const TProblemaSintegra& p : d->problemas)
        r += p.Texto() + QStringLiteral("\r\n");
    const qint64 todos = d->resultado.erros + d->resultado.avisos;
    if (todos > d->problemas.size())
        r += QStringLiteral("... e mais %1 problemas não listados\r\n").arg(todos - d->problemas.size());
    if (todos == 0)
        r += QStringLiteral("Nenhum problema encontrado.\r\n");
    r += QStringLiteral("\r\nResumo por tipo de registro\r\n");
    for (const QString& s : ResumoPorTipo())
        r += QStringLiteral("  ") + s + QStringLiteral("\r\n");
    r += QStringLiteral("Total: %1 erros, %2 avisos\r\n").arg(d->resultado.erros).arg(d->resultado.avisos);
    return r;
}

bool ConfereAntesDeGravar(const QString& caminho, QString& relatorio, QStringList& avisos, const QString& tabPath) {
    QString tabelas = tabPath;
    if (tabelas.isEmpty() && TClaPath::Instance())
        tabelas = TClaPath::Instance()->TabPath;
    TClaConferenteSintegra conferente(tabelas);
    if (!conferente.ConfereArquivo(caminho)) {
        relatorio = conferente.ErroLeitura();
        return false;
    }
    for (const TProblemaSintegra& p : conferente.Problemas())
        if (p.gravidade == TGravidadeSintegra::Aviso)
            avisos << p.Texto();
    relatorio = conferente.Relatorio(caminho);
    return conferente.Erros() == 0;
}
