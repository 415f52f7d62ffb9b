#pragma once
// A cancellation recognised by the import: the note's access key, the status of the
// cancellation and the date it was received.

#include <QString>

struct TNF {
    QString Chave;  // the 44 digits
    QString Status; // status code of the return
    QString DtRece; // "DD/MM/YYYY"
};
