#pragma once
// One employee card as stored: 31 length-prefixed text fields, 3356 bytes.
// The card keeps its raw bytes; texts are built only for the fields asked.

#include "archive/CampiTesto.h"

#include <QString>
#include <QStringView>

#include <array>

class TSchedaDipendente
{
public:
    enum Campo {
        Dipendente,
        Sesso,
        DataNasc,
        Cittadinanza,
        LuogoNasc,
        Indirizzo,
        Citta,
        Cap,
        Nazione,
        CodFisc,
        Civile,
        PartitaIva,
        Studio,
        Lingue,
        Email,
        Tel,
        Cel,
        Qualifica,
        Reparto,
        Disponibilita,
        Mansioni,
        Iban,
        DataAss,
        Retribuzione,
        Note,
        File01,
        File02,
        File03,
        Desc01,
        Desc02,
        Desc03,
        NumeroCampi
    };

    static constexpr std::array<int, NumeroCampi> Capacita = {
        50, 1,  10, 50,  50,  120, 50, 10,  50,  16,  50,  11,  120, 120, 50,  30,
        30, 50, 50, 120, 250, 27,  10, 250, 250, 250, 250, 250, 250, 250, 250,
    };
    static constexpr std::array<int, NumeroCampi> Posizione = CampiTesto::Posizioni(Capacita);
    static constexpr int Dimensione = CampiTesto::Dimensione(Capacita);
    static_assert(Dimensione == 3356);

    QString campo(Campo c) const { return CampiTesto::Leggi(m_byte.data() + Posizione[c], Capacita[c]); }
    void impostaCampo(Campo c, QStringView testo)
    {
        CampiTesto::Scrivi(m_byte.data() + Posizione[c], Capacita[c], testo);
    }
    // Used length of a field, without building its text.
    int lunghezza(Campo c) const { return CampiTesto::Lunghezza(m_byte.data() + Posizione[c], Capacita[c]); }

    // True when every field reads as the same text in both cards (the bytes
    // after a value, and blanks that reading trims, do not count).
    bool stessiValori(const TSchedaDipendente &altra) const
    {
        for (int c = 0; c < NumeroCampi; ++c)
            if (campo(Campo(c)) != altra.campo(Campo(c)))
                return false;
        return true;
    }

    const char *byte() const { return m_byte.data(); }
    char *byte() { return m_byte.data(); }

private:
    std::array<char, Dimensione> m_byte {};
};
