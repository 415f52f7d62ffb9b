#include "nfe/TClaNoXml.h"

QString TClaNoXml::Texto() const {
    if (atributo_) {
        return QString::fromUtf8(atributo_.value());
    }
    // Character data may be split by comments or CDATA sections; join the pieces.
    QByteArray texto;
    for (pugi::xml_node c = elemento_.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
            texto += c.value();
        }
    }
    return QString::fromUtf8(texto);
}
