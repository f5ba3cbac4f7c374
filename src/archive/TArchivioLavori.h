#pragma once
// The work-log file of one employee, Archivio_Lavori/Lavori_Dipendente_CF_<code>.pro:
// entries in the order they were first saved, changed in place, never moved.
// Opened and closed within one user action; every failure throws ErroreAccesso.

#include "archive/FileRecord.h"
#include "archive/TSchedaLavoro.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

class TArchivioLavori
{
public:
    static inline const QString NomeCartella = QStringLiteral("Archivio_Lavori");
    static inline const QString PrefissoFile = QStringLiteral("Lavori_Dipendente_CF_");
    static inline const QString EstensioneFile = QStringLiteral(".pro");

    // The name of the work-log file of codiceFiscale (trimmed, otherwise as
    // typed), not yet checked as a file name.
    static QString NomeFile(const QString &codiceFiscale);
    // The fiscal code a work-log file name carries; empty for any other name.
    static QString CodiceDaNome(QStringView nomeFile);
    // The pattern of the work-log file names, to list the folder with.
    static QString Modello();

    TArchivioLavori();

    // Full path of the work-log file of codiceFiscale (trimmed, otherwise as
    // typed), creating the folder Archivio_Lavori when missing. A code that
    // a file name cannot hold gives an empty path, which ApriLavori refuses.
    static QString PercorsoLavori(const QString &cartellaProgramma, const QString &codiceFiscale);

    void ApriLavori(const QString &percorso);
    // Every whole entry in file order; entry i has record number i + 1.
    QList<Lavoro> LeggiLavori();
    // The same, one raw entry at a time, without building texts.
    void ScorriLavori(const std::function<void(int numero, const TSchedaLavoro &scheda)> &visita);
    int ContaLavori() const;
    // Entry numero (1 to the count), its fields trimmed.
    Lavoro LeggiLavoro(int numero);
    int ScriviLavoro(int numero, const Lavoro &lavoro);
    // Overwrites entry numero with lavoro only while nobody else changed it
    // since it was read: under the file's lock the entry on disk must read as
    // letto or already as lavoro (each field as stored). Otherwise nothing is
    // written and the entry on disk comes back.
    std::optional<Lavoro> RiscriviLavoro(int numero, const Lavoro &letto, const Lavoro &lavoro);
    int AccodaLavoro(const Lavoro &lavoro);
    void ChiudiLavori();

private:
    FileRecord m_file;
};
