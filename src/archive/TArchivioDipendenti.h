#pragma once
// The employee archive Archivio_Dipendenti.pro: cards in the order they were
// first saved, rewritten in place, never moved or deleted. A card's record
// number (from 1) is its identity. Opened and closed within one user action;
// every failure throws ErroreAccesso.

#include "archive/FileRecord.h"
#include "archive/TSchedaDipendente.h"

#include <QString>

#include <functional>

class TArchivioDipendenti
{
public:
    static inline const QString NomeFile = QStringLiteral("Archivio_Dipendenti.pro");

    // cartellaProgramma: the program folder, where the archive lives.
    explicit TArchivioDipendenti(const QString &cartellaProgramma);

    void ApriArchivio();
    int ContaSchede() const;
    TSchedaDipendente LeggiScheda(int numero);
    void LeggiScheda(int numero, TSchedaDipendente &scheda);
    void ScriviScheda(int numero, const TSchedaDipendente &scheda);

    // A part of a card kept beside the archive (its photo file), checked and
    // written under the archive's lock together with the card.
    struct ParteUnita {
        std::function<bool()> invariata; // still as it was when the card was read
        std::function<void()> scrivi; // writes it, once the card is written
    };
    struct Riscrittura {
        bool scritta = false;
        TSchedaDipendente suDisco; // when not written: the card as it is on disk
        bool parteCambiata = false; // when not written: the joined part changed
    };
    // Rewrites card numero with nuova only while nobody else changed it since
    // it was read: under the archive's lock, the card on disk must read as
    // letta (the card as the window read it) or already as nuova, and the
    // joined part must be unchanged. Otherwise nothing is written and the
    // card on disk comes back, for the user to choose.
    Riscrittura RiscriviScheda(int numero, const TSchedaDipendente &letta, const TSchedaDipendente &nuova,
                               const ParteUnita &unita = {});
    int AccodaScheda(const TSchedaDipendente &scheda);
    void ChiudiArchivio();

    // Every card from 1 to the count, in order, read in large blocks.
    void ScorriSchede(const std::function<void(int numero, const TSchedaDipendente &scheda)> &visita);

    QString percorso() const { return m_percorso; }

private:
    QString m_percorso;
    FileRecord m_file;
};
