/*
 * Matches employee cards against search criteria, builds the fixed-width row that lists a card,
 * sorts rows and finds the card behind a row. Criteri turns each typed text into code-page bytes
 * lowered A–Z once. corrisponde then compares them with each field's trimmed stored bytes, lowered
 * the same way. Cerca scans the archive with Criteri and sorts the rows with PrecedeRiga.
 * SchedaDellaRiga rescans the archive and compares RigaScheda's output, trimmed, with a picked
 * row.
 */
#include "search/Ricerca.h"

#include "app/CodePage.h"
#include "app/Testo.h"
#include "archive/ErroreAccesso.h"
#include "archive/TArchivioDipendenti.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace Ricerca {

namespace {

char Minuscola(char c)
{
    // Only ASCII A–Z is lowered; every other byte, accented letters included, stays as it is.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
}

// The stored value of a field as the archive reads it: the used bytes,
// trimmed of the bytes 0 to 32 at both ends.
std::string_view Valore(const TSchedaDipendente &scheda, TSchedaDipendente::Campo campo)
{
    // A field's bytes begin one past its Posizione, and only lunghezza(campo) of them are in use.
    const char *inizio = scheda.byte() + TSchedaDipendente::Posizione[campo] + 1;
    const char *fine = inizio + scheda.lunghezza(campo);
    while (inizio < fine && static_cast<unsigned char>(*inizio) <= 32)
        ++inizio;
    while (fine > inizio && static_cast<unsigned char>(fine[-1]) <= 32)
        --fine;
    return {inizio, static_cast<std::size_t>(fine - inizio)};
}

QString Colonna(const TSchedaDipendente &scheda, TSchedaDipendente::Campo campo, int larghezza)
{
    return scheda.campo(campo).leftJustified(larghezza, u' ', true);
}

} // namespace

Criteri::Criteri(const QList<Criterio> &criteri)
{
    for (const Criterio &criterio : criteri) {
        // The emptiness test uses the trimmed text, but the untrimmed text is what is matched. So
        // " ross" does not match "Rossi Mario", whose trimmed value has no space before "ross".
        if (Testo::Rifila(criterio.testo).isEmpty())
            continue;
        QByteArray ago;
        ago.reserve(criterio.testo.size());
        for (QChar c : criterio.testo) {
            // Characters are converted one at a time, and only each conversion's first byte is
            // kept, so the needle holds one byte per character.
            const QByteArray byte = CodePage::InAnsi(QStringView(&c, 1));
            // A character that converts to '?' without being '?' itself is missing from the code
            // page.
            if (c != u'?' && byte == QByteArrayView("?"))
                m_impossibile = true;
            ago.append(Minuscola(byte.at(0)));
        }
        m_criteri.append({criterio.campo, ago});
    }
}

bool Criteri::corrisponde(const TSchedaDipendente &scheda) const
{
    if (m_impossibile)
        return false;
    // The lowered copy of the value goes into this 256-byte buffer, so a field's used length must
    // fit in it.
    std::array<char, 256> minuscolo;
    for (const Ago &ago : m_criteri) {
        const std::string_view valore = Valore(scheda, ago.campo);
        // A value shorter than the needle cannot contain it, so the check fails before any
        // copying.
        if (valore.size() < static_cast<std::size_t>(ago.minuscolo.size()))
            return false;
        std::transform(valore.begin(), valore.end(), minuscolo.begin(), Minuscola);
        const std::string_view campo(minuscolo.data(), valore.size());
        // Every given criterion must be found; the first one missing rejects the card. With no
        // criteria, the loop is empty and every card matches.
        if (campo.find(std::string_view(ago.minuscolo.constData(), ago.minuscolo.size())) == std::string_view::npos)
            return false;
    }
    return true;
}

QString RigaScheda(const TSchedaDipendente &scheda)
{
    using C = TSchedaDipendente;
    // Colonna pads or cuts each value to its width, so a 30-character name keeps its first 26; the
    // availability is appended whole.
    return Colonna(scheda, C::Dipendente, 26) + u"  Cel. " + Colonna(scheda, C::Cel, 14) + u"  Qual. "
        + Colonna(scheda, C::Qualifica, 24) + u"  Rep. " + Colonna(scheda, C::Reparto, 24) + u"  Disp. "
        + scheda.campo(C::Disponibilita);
}

bool PrecedeRiga(QStringView a, QStringView b)
{
    // Folding maps a–z onto A–Z, so letters sort before '_' (0x5F) whatever their case: "abc"
    // precedes "_x" because 'A' is 0x41.
    const auto piega = [](char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - (u'a' - u'A')) : c; };
    const qsizetype n = qMin(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t ca = piega(a[i].unicode());
        const char16_t cb = piega(b[i].unicode());
        if (ca != cb)
            return ca < cb;
    }
    return a.size() < b.size();
}

void OrdinaRighe(QStringList &righe)
{
    std::stable_sort(righe.begin(), righe.end(), [](const QString &a, const QString &b) { return PrecedeRiga(a, b); });
}

QStringList Cerca(const QString &cartellaProgramma, const Criteri &criteri)
{
    TArchivioDipendenti archivio(cartellaProgramma);
    archivio.ApriArchivio();
    QStringList righe;
    archivio.ScorriSchede([&](int, const TSchedaDipendente &scheda) {
        if (criteri.corrisponde(scheda))
            righe.append(RigaScheda(scheda));
    });
    archivio.ChiudiArchivio();
    // Sorting happens after the archive is closed, on the collected rows only.
    OrdinaRighe(righe);
    return righe;
}

Scelta SchedaDellaRiga(const QString &cartellaProgramma, const QString &riga)
{
    Scelta scelta;
    const QString cercata = Testo::Rifila(riga);
    try {
        TArchivioDipendenti archivio(cartellaProgramma);
        archivio.ApriArchivio();
        // The scan does not stop at a match, so the last card whose row matches wins.
        archivio.ScorriSchede([&](int numero, const TSchedaDipendente &scheda) {
            if (Testo::Rifila(RigaScheda(scheda)) == cercata) {
                scelta.numero = numero;
                scelta.scheda = scheda;
            }
        });
        archivio.ChiudiArchivio();
    } catch (const ErroreAccesso &) {
        scelta.letta = false;
    }
    return scelta;
}

} // namespace Ricerca
