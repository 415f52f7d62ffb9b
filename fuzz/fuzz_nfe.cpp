// Feeds arbitrary bytes to the NF-e reader (as text, the way the import hands it over), to the
// three recognisers (as raw file bytes) and to the text conversions. Any crash, sanitizer report,
// leak or hang is a finding. Run it with a large -max_len (megabytes) so big texts reach the
// conversions too.

#include "common/ZepDialogs.h"
#include "nfe/NfeConversoes.h"
#include "nfe/NfeReconhecimento.h"
#include "nfe/TClaXmlDocumento.h"
#include "nfe/TNFERead.h"
#include "nfe/TNFe.h"

#include <cstddef>
#include <cstdint>

namespace {

// The reader reports unparsable text through the dialog seam; keep the fuzzer's output clean.
class DialogosMudos final : public DialogHandler {
public:
    void message(DialogKind, const QString&, const QString&) override {}
    bool confirm(DialogKind, const QString&, const QString&) override { return false; }
    bool inputText(const QString&, const QString&, QString&) override { return false; }
    QStringList chooseFiles(DialogKind, const FileDialogRequest&) override { return {}; }
    bool chooseFont(FontChoice&, bool) override { return false; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static DialogosMudos mudos;
    SetDialogHandler(&mudos);

    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString texto = QString::fromUtf8(bytes);

    TNFe nfe;
    TNFERead leitor;
    leitor.NFE = &nfe;
    leitor.XML = texto;
    if (leitor.LerXml(true)) {
        nfe.SetValues();
    }
    TNFe itens;
    leitor.NFE = &itens;
    leitor.LerXmlItems();

    TClaXmlDocumento doc;
    if (doc.LoadFromBytes(bytes) == TClaXmlDocumento::Resultado::Ok) {
        TNF cancel;
        LerCancelamento(doc, cancel);
        LerEventoCancelamento(doc, cancel);
        TInutiliza faixa;
        LerInutilizacao(doc, faixa);
    }

    // The whole input, however large, also goes straight to the conversions: every one of them
    // must stay linear, since an element text can be as big as the document.
    (void)NfeTextToCurrency(texto);
    (void)NfeTextToDecimal(texto);
    (void)NfeTextToInt(texto);
    (void)NfeTextToDate(texto);
    (void)TrataData(texto);
    (void)DecodeXmlEntities(texto);
    return 0;
}
