#pragma once
// One overtime work entry as stored: five length-prefixed text fields, 149 bytes.

#include "archive/CampiTesto.h"

#include <QString>
#include <QStringView>

#include <array>

// An entry as five texts, the way windows fill and show it.
struct Lavoro {
    QString data;
    QString attivita;
    QString luogo;
    QString orario;
    QString totOre;
    bool operator==(const Lavoro &) const = default;
};

class TSchedaLavoro
{
public:
    enum Campo { Data, Attivita, Luogo, Orario, TotOre, NumeroCampi };

    static constexpr std::array<int, NumeroCampi> Capacita = {10, 50, 28, 28, 28};
    static constexpr std::array<int, NumeroCampi> Posizione = CampiTesto::Posizioni(Capacita);
    static constexpr int Dimensione = CampiTesto::Dimensione(Capacita);
    static_assert(Dimensione == 149);

    TSchedaLavoro() = default;
    explicit TSchedaLavoro(const Lavoro &lavoro);

    QString campo(Campo c) const { return CampiTesto::Leggi(m_byte.data() + Posizione[c], Capacita[c]); }
    void impostaCampo(Campo c, QStringView testo)
    {
        CampiTesto::Scrivi(m_byte.data() + Posizione[c], Capacita[c], testo);
    }
    Lavoro lavoro() const;

    const char *byte() const { return m_byte.data(); }
    char *byte() { return m_byte.data(); }

private:
    std::array<char, Dimensione> m_byte {};
};

// The fixed-width row that shows an entry in lists and printed lists, meant
// for a fixed-pitch font: activity (46), date (10), place (28), time (26),
// each after its caption, then the hours whole.
QString RigaLavoro(const Lavoro &lavoro);
