#pragma once
// The search of the employee archive by up to ten fields at once: which
// cards match the criteria, the row that lists a card, the order of the
// rows, and the card behind a picked row.

#include "archive/TSchedaDipendente.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <utility>

namespace Ricerca {

// A criterion's text, as typed, and the field it is looked for in.
struct Criterio {
    TSchedaDipendente::Campo campo;
    QString testo;
};

// The criteria of one search. A criterion whose text, trimmed, is empty is
// not given and takes no part. A card matches when the text of every given
// criterion, lower-cased (A to Z only) and untrimmed, occurs in its field's
// value, lower-cased likewise; with no criterion given, every card matches.
class Criteri
{
public:
    explicit Criteri(const QList<Criterio> &criteri);

    // The number of given criteria.
    int dati() const { return static_cast<int>(m_criteri.size()); }
    bool corrisponde(const TSchedaDipendente &scheda) const;

private:
    // Matching works on the code page's bytes, which stand one for one for
    // the characters of the stored values.
    struct Ago {
        TSchedaDipendente::Campo campo;
        QByteArray minuscolo;
    };
    QList<Ago> m_criteri;
    // A criterion holding a character the code page lacks: no stored value
    // can hold it, so no card matches (its byte would be the substitute '?').
    bool m_impossibile = false;
};

// The row that lists a card: name in 26 characters, "  Cel. ", mobile in 14,
// "  Qual. ", qualification in 24, "  Rep. ", department in 24, "  Disp. " and
// the availability whole; every value trimmed, padded with blanks or cut.
QString RigaScheda(const TSchedaDipendente &scheda);

// The order of the rows: code unit by code unit, a to z taken as A to Z and
// nothing else folded; a row that is a prefix of another comes first.
bool PrecedeRiga(QStringView a, QStringView b);
// Sorts by that order; rows that compare equal keep their order.
void OrdinaRighe(QStringList &righe);

// The rows of the cards of the archive in cartellaProgramma that match, in
// order (an archive that does not exist yet is created empty). Throws
// ErroreAccesso.
QStringList Cerca(const QString &cartellaProgramma, const Criteri &criteri);

// The card of a picked row: the last card of the archive whose row, trimmed,
// equals riga trimmed. numero is 0 when none was found; a failure while
// reading leaves the last such card read before it, and letta false.
struct Scelta {
    int numero = 0;
    TSchedaDipendente scheda;
    bool letta = true;
};
Scelta SchedaDellaRiga(const QString &cartellaProgramma, const QString &riga);

} // namespace Ricerca
