#pragma once
// Writing the record list as the SINTEGRA file: Windows-1252, one record per line ended by CR LF.
// Every record is checked first (exactly 126 characters, no control character, every character
// representable in Windows-1252); a list that fails is not written at all, so an earlier file stays as it was
// and no file the authority would reject is produced.

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>

class TClaArquivoSintegra {
public:
    // Empty when every record is fit to be written; otherwise the user-facing reason, naming the
    // first bad record (its position in the file and its type).
    static QString VerificaRegistros(const QStringList& registros);
    // The same for one record, which the file holds in line `linha` (from 1).
    static QString VerificaRegistro(const QString& registro, qint64 linha);

    // Writes the records to the device (already open); false with the reason in `erro`.
    static bool Escreve(QIODevice& destino, const QStringList& registros, QString& erro);

    // Checks, then writes the file, replacing an existing one only once the new one is complete.
    // false with the user-facing reason in `erro`.
    static bool Grava(const QString& nomeArquivo, const QStringList& registros, QString& erro);

    // Windows-1252 bytes of the text; false when a character has no byte in that code page
    // (`posicao` then gives its index).
    static bool CodificaWindows1252(const QString& texto, QByteArray& saida, int* posicao = nullptr);
    static QString DecodificaWindows1252(const QByteArray& bytes);

    // The record with every character the file cannot carry folded to its nearest one (accent
    // removed; a symbol with no such letter becomes a blank), one character for one, so the record
    // keeps its width and every field its columns. Equal to the record when nothing needed folding.
    static QString DobraRegistro(const QString& registro);

    // The register type as the messages name it: "10", "50", "61R", "88SME".
    static QString TipoDoRegistro(const QString& registro);
};
