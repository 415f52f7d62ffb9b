#pragma once
// One child of an element as the NF-e readers see it: the element's attributes first, then its
// child elements, in document order. Readers dispatch on the exact, case-sensitive name.

#include <QString>

#include <pugixml.hpp>

#include <string_view>

class TClaNoXml {
public:
    TClaNoXml(pugi::xml_attribute atributo) : nome(atributo.name()), atributo_(atributo) {}
    TClaNoXml(pugi::xml_node elemento) : nome(elemento.name()), elemento_(elemento) {}

    std::string_view nome;

    // An attribute's value, or the character data directly inside an element.
    QString Texto() const;
    pugi::xml_node Elemento() const { return elemento_; }

private:
    pugi::xml_attribute atributo_;
    pugi::xml_node elemento_;
};

template <class F> void ParaCadaFilho(pugi::xml_node no, F&& visita) {
    for (pugi::xml_attribute a = no.first_attribute(); a; a = a.next_attribute()) {
        visita(TClaNoXml(a));
    }
    for (pugi::xml_node e = no.first_child(); e; e = e.next_sibling()) {
        if (e.type() == pugi::node_element) {
            visita(TClaNoXml(e));
        }
    }
}

// Name-to-property table of a group: the child named `nome` goes to the text property `membro`.
template <class T> struct CampoTexto {
    std::string_view nome;
    QString T::* membro;
};

// Assigns the child's text when the table lists its name; `converte` may rework the text.
template <class T, size_t N>
bool AtribuiCampo(const TClaNoXml& no, T& alvo, const CampoTexto<T> (&tabela)[N],
                  QString (*converte)(const QString&) = nullptr) {
    for (const CampoTexto<T>& campo : tabela) {
        if (campo.nome == no.nome) {
            alvo.*(campo.membro) = converte ? converte(no.Texto()) : no.Texto();
            return true;
        }
    }
    return false;
}

// Reads a group made only of listed text children.
template <class T, size_t N> void LeCampos(pugi::xml_node grupo, T& alvo, const CampoTexto<T> (&tabela)[N]) {
    ParaCadaFilho(grupo, [&](const TClaNoXml& no) { AtribuiCampo(no, alvo, tabela); });
}
