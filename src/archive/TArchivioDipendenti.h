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
    int AccodaScheda(const TSchedaDipendente &scheda);
    void ChiudiArchivio();

    // Every card from 1 to the count, in order, read in large blocks.
    void ScorriSchede(const std::function<void(int numero, const TSchedaDipendente &scheda)> &visita);

    QString percorso() const { return m_percorso; }

private:
    QString m_percorso;
    FileRecord m_file;
};
