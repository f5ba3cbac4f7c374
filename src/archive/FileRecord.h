#pragma once
// A file of fixed-size records, open for one user action. Reads go through a
// read-ahead window of whole records; every write is one write of the whole
// record at its offset followed by a sync, and a failed write is undone.
//
// A write over bytes already in the file (a rewrite, or an append over the
// stray tail of an older file) first keeps those bytes in a rollback journal
// beside the file, <file>.ripristino, synced before the record is touched
// and removed once the record is synced. Opening a file whose journal is
// still there (a crash, a power cut, a disk that failed the undo as well)
// puts the old bytes back first, so each record is wholly old or wholly new.
//
// A write may carry a step that belongs with it (the entry of the change
// history): the step runs once the record is synced, while the journal still
// stands, and the journal keeps the step's id. Replaying a journal asks
// whether its step was done: if it was, the write stands whole; if not, the
// old bytes go back. Either way the record and its step agree.
//
// Each write, and a journal's replay, holds an advisory lock on the file, so
// that two copies of the program never interleave their writes: an append
// counts the records again under the lock, and a checked rewrite compares the
// record on disk with what its caller read before it writes. A file system
// that keeps no locks fails the write: it is never taken for a lock held.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <functional>
#include <limits>

class FileRecord
{
public:
    // The journal's name beside the file: no name the older program builds
    // ends so.
    static inline const QString EstensioneDiario = QStringLiteral(".ripristino");

    // Records are counted in 64 bits; the windows number them as int, so a
    // file of more records than that fails its open, and an append beyond
    // it fails too.
    static constexpr qint64 MassimoRecord = std::numeric_limits<int>::max();
    // How long a write waits for another copy of the program to finish its
    // own write to the same file before it fails.
    static constexpr int AttesaBloccoMs = 3000;

    explicit FileRecord(qsizetype dimensioneRecord);
    ~FileRecord();
    FileRecord(const FileRecord &) = delete;
    FileRecord &operator=(const FileRecord &) = delete;

    // A step joined to a write; see above. esegui gets the record's index
    // and throws ErroreAccesso when it fails; the record is then put back.
    struct PassoUnito {
        QByteArray id; // at most MassimoId bytes
        std::function<void(qint64 indice)> esegui;
    };
    static constexpr qsizetype MassimoId = 64;
    // Tells, while a journal is replayed, whether the step with this id was done.
    using PassoFatto = std::function<bool(QByteArrayView id)>;

    // Opens percorso for reading and writing, creating it empty only when no
    // file exists there; a journal left beside it is replayed, asking fatto
    // about its step. Throws ErroreAccesso.
    void apri(const QString &percorso, const PassoFatto &fatto = {});
    void chiudi();

    // Number of whole records; an incomplete last record is not counted.
    qint64 conta() const { return m_conta; }

    // Copies record indice (from 0) into destinazione. Throws ErroreAccesso.
    void leggi(qint64 indice, char *destinazione);
    // Calls visita for every whole record in file order, with its index from 0.
    void scorri(const std::function<void(qint64 indice, const char *record)> &visita);

    // Overwrites record indice (0 <= indice < conta()).
    void scrivi(qint64 indice, const char *record, const PassoUnito *passo = nullptr);
    // Overwrites record indice only while it still holds what the caller
    // read. Under the lock the record is read from the disk (never from the
    // read-ahead window) and handed to invariato; when that answers false,
    // nothing is written and false is returned. Other copies of the program
    // wait meanwhile, so nothing can come between the check and the write.
    // passo, when given, joins the write as above; dopo, when given, runs
    // under the same lock once the record and its step are done: a write
    // that belongs with the record (its photo) joins it there.
    bool scriviSeInvariato(qint64 indice, const char *record, const std::function<bool(const char *suDisco)> &invariato,
                           const std::function<void()> &dopo = {}, const PassoUnito *passo = nullptr);
    // Writes after the last whole record, over any stray trailing bytes;
    // returns the new record's index.
    qint64 accoda(const char *record, const PassoUnito *passo = nullptr);

private:
    void scriviInPosizione(qint64 indice, const char *record, const PassoUnito *passo);
    QString percorsoDiario() const;
    void scriviDiario(qint64 inizio, qint64 dimensione, const QByteArray &vecchi, const QByteArray &id);
    // durevole: the removal is made durable (the folder synced); not needed
    // once a joined step is done, since a journal that comes back finds it.
    bool rimuoviDiario(bool durevole = true);
    void ripristinaDiario(const PassoFatto &fatto);
    void blocca();
    void aggiornaDimensione();
    void caricaFinestra(qint64 indice);
    [[noreturn]] void fallisci(const char *operazione) const;

    friend class Sbloccatore;
    const qsizetype m_dimensione;
    int m_blocchi = 0; // nested holds of the lock
    QFile m_file;
    qint64 m_dimensioneFile = 0;
    qint64 m_conta = 0;
    QByteArray m_finestra;
    qint64 m_inizioFinestra = 0;
    qint64 m_recordFinestra = 0;
};
