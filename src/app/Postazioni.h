#pragma once
// Who is in the program folder. Every running copy of the programs marks its
// presence with a small file of its own in the folder .postazioni:
// workstation, user, program and start time. The program holds a lock on its
// mark for as long as it runs and rewrites it every few seconds. A mark
// whose lock is free (the program ended or crashed) or that was not
// rewritten for a minute (the workstation was switched off or lost the
// share, and its lock was left on the server) is dead: whoever finds it
// removes it.

#include <QDateTime>
#include <QFile>
#include <QList>
#include <QString>
#include <QTimer>

namespace Postazioni {

inline const QString NomeCartella = QStringLiteral(".postazioni");
// How often a running program rewrites its mark, and how old a mark may be
// before it is dead.
constexpr int BattitoMs = 15000;
constexpr qint64 ScadenzaSecondi = 60;

struct Postazione {
    QString postazione; // the workstation's name
    QString utente;
    QString programma;
    QDateTime inizio;
    bool propria = false; // the mark of this very process
};

// The mark of this running program, from its making to its end; it rewrites
// itself every BattitoMs while the event loop runs.
class Presenza
{
public:
    Presenza(const QString &cartellaProgramma, const QString &programma);
    ~Presenza();
    Presenza(const Presenza &) = delete;
    Presenza &operator=(const Presenza &) = delete;

    // True while the mark stands in the folder.
    bool attiva() const { return m_file.isOpen(); }
    // Rewrites the mark, so that others see it alive; writes it anew when it
    // was removed meanwhile (taken for dead while this workstation slept).
    void Battito();

private:
    void crea();

    QString m_cartella;
    QString m_programma;
    QDateTime m_inizio;
    QByteArray m_contenuto;
    QString m_percorso; // the mark's name in the folder
    QFile m_file; // the mark, open and locked
    QTimer m_battito;
};

// The live marks of cartellaProgramma, oldest first; the dead ones found are
// removed. adesso: the time to judge them by.
QList<Postazione> Presenti(const QString &cartellaProgramma, const QDateTime &adesso = QDateTime::currentDateTimeUtc());
// The live marks of other programs than this process.
QList<Postazione> Altre(const QString &cartellaProgramma);

// "PC-UFFICIO2 (utente mario, dalle 09:12 del 13/12/2026)", one per mark,
// joined by commas.
QString Descrivi(const QList<Postazione> &postazioni);

} // namespace Postazioni
