#include "archive/FileRecord.h"

#include "app/FileSicuro.h"
#include "archive/ErroreAccesso.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QtEndian>

#include <cstring>

namespace {
// About 200 KB of employee cards, 64 KB of work entries per read.
constexpr qint64 ByteFinestra = 256 * 1024;

// The journal: a mark, the offset of the old bytes, the file's size before
// the write and their length (64-bit little-endian each), the old bytes, and
// a SHA-256 of all that before it. A journal that carries a joined step's id
// has the second mark, the id's length after the three numbers and the id
// after the old bytes; a write with a step keeps a journal even when it
// covers no old bytes (an append).
constexpr char MarcaDiario[8] = {'O', 'R', 'V', 'D', 'I', 'A', 'R', '1'};
constexpr char MarcaDiarioPasso[8] = {'O', 'R', 'V', 'D', 'I', 'A', 'R', '2'};
constexpr qsizetype IntestazioneDiario = 8 + 3 * 8;
constexpr qsizetype IntestazioneDiarioPasso = 8 + 4 * 8;
constexpr qsizetype ImprontaDiario = 32;

QByteArray Impronta(QByteArrayView dati)
{
    return QCryptographicHash::hash(dati, QCryptographicHash::Sha256);
}

void AccodaIntero(QByteArray &dati, qint64 valore)
{
    char byte[8];
    qToLittleEndian<qint64>(valore, byte);
    dati.append(byte, 8);
}
} // namespace

FileRecord::FileRecord(qsizetype dimensioneRecord) : m_dimensione(dimensioneRecord)
{}

// Holds the lock that blocca() took until the end of the scope. Holds nest:
// the lock goes with the outermost.
class Sbloccatore
{
public:
    explicit Sbloccatore(FileRecord &file) : m_file(file) {}
    ~Sbloccatore()
    {
        if (--m_file.m_blocchi == 0)
            FileSicuro::Sblocca(m_file.m_file);
    }
    Sbloccatore(const Sbloccatore &) = delete;
    Sbloccatore &operator=(const Sbloccatore &) = delete;

private:
    FileRecord &m_file;
};

void FileRecord::blocca()
{
    if (m_blocchi > 0) {
        ++m_blocchi;
        return;
    }
    switch (FileSicuro::BloccaFile(m_file, AttesaBloccoMs)) {
    case FileSicuro::EsitoBlocco::Preso:
        m_blocchi = 1;
        return;
    case FileSicuro::EsitoBlocco::NonSupportato:
        throw ErroreAccesso("blocchi non supportati: " + m_file.fileName().toStdString(),
                            ErroreAccesso::Motivo::BloccoNonSupportato);
    case FileSicuro::EsitoBlocco::Occupato:
        throw ErroreAccesso("file occupato da un altro programma: " + m_file.fileName().toStdString());
    case FileSicuro::EsitoBlocco::Fallito:
        break;
    }
    throw ErroreAccesso("blocco fallito: " + m_file.fileName().toStdString());
}

void FileRecord::aggiornaDimensione()
{
    m_dimensioneFile = m_file.size();
    m_conta = m_dimensioneFile / m_dimensione;
    m_recordFinestra = 0;
}

FileRecord::~FileRecord()
{
    if (m_file.isOpen())
        m_file.close();
}

void FileRecord::fallisci(const char *operazione) const
{
    throw ErroreAccesso(std::string(operazione) + ": " + m_file.fileName().toStdString() + ": "
                        + m_file.errorString().toStdString());
}

void FileRecord::apri(const QString &percorso, const PassoFatto &fatto)
{
    chiudi();
    m_file.setFileName(percorso);
    // An existing file is only ever opened, never created anew or emptied.
    const QIODevice::OpenMode modo = QIODevice::ReadWrite | QIODevice::Unbuffered;
    const bool esiste = QFileInfo::exists(percorso) || QFileInfo(percorso).isSymLink();
    if (!m_file.open(modo | (esiste ? QIODevice::ExistingOnly : QIODevice::NewOnly)))
        fallisci("apertura");
    // A pipe or a device in the file's place is never read or written.
    if (!FileSicuro::Regolare(m_file)) {
        m_file.close();
        throw ErroreAccesso("non un file: " + percorso.toStdString());
    }
    {
        const QFileInfo giornale(percorsoDiario());
        if (giornale.exists() || giornale.isSymLink()) {
            // Never replayed under a writer: its journal is its own.
            try {
                blocca();
            } catch (...) {
                m_file.close();
                throw;
            }
            Sbloccatore sblocca(*this);
            ripristinaDiario(fatto);
        }
    }
    aggiornaDimensione();
    m_finestra.clear();
    if (m_conta > MassimoRecord) {
        m_file.close();
        throw ErroreAccesso("troppi record: " + percorso.toStdString());
    }
}

void FileRecord::chiudi()
{
    if (m_file.isOpen())
        m_file.close();
    m_finestra.clear();
    m_recordFinestra = 0;
}

void FileRecord::caricaFinestra(qint64 indice)
{
    const qint64 perFinestra = qMax<qint64>(1, ByteFinestra / m_dimensione);
    const qint64 quanti = qMin(perFinestra, m_conta - indice);
    const qint64 byte = quanti * m_dimensione;
    m_finestra.resize(byte);
    m_recordFinestra = 0;
    if (!m_file.seek(indice * m_dimensione))
        fallisci("posizionamento");
    qint64 letti = 0;
    while (letti < byte) {
        const qint64 n = m_file.read(m_finestra.data() + letti, byte - letti);
        if (n <= 0)
            fallisci("lettura");
        letti += n;
    }
    m_inizioFinestra = indice;
    m_recordFinestra = quanti;
}

void FileRecord::leggi(qint64 indice, char *destinazione)
{
    if (!m_file.isOpen() || indice < 0 || indice >= m_conta)
        throw ErroreAccesso("lettura fuori dall'archivio");
    if (indice < m_inizioFinestra || indice >= m_inizioFinestra + m_recordFinestra)
        caricaFinestra(indice);
    std::memcpy(destinazione, m_finestra.constData() + (indice - m_inizioFinestra) * m_dimensione,
                static_cast<std::size_t>(m_dimensione));
}

void FileRecord::scorri(const std::function<void(qint64, const char *)> &visita)
{
    for (qint64 indice = 0; indice < m_conta;) {
        if (indice < m_inizioFinestra || indice >= m_inizioFinestra + m_recordFinestra)
            caricaFinestra(indice);
        const char *dati = m_finestra.constData();
        const qint64 fine = m_inizioFinestra + m_recordFinestra;
        for (; indice < fine; ++indice)
            visita(indice, dati + (indice - m_inizioFinestra) * m_dimensione);
    }
}

void FileRecord::scrivi(qint64 indice, const char *record, const PassoUnito *passo)
{
    if (!m_file.isOpen() || indice < 0 || indice >= m_conta)
        throw ErroreAccesso("scrittura fuori dall'archivio");
    blocca();
    Sbloccatore sblocca(*this);
    aggiornaDimensione(); // another copy may have appended since the open
    scriviInPosizione(indice, record, passo);
}

bool FileRecord::scriviSeInvariato(qint64 indice, const char *record,
                                   const std::function<bool(const char *)> &invariato,
                                   const std::function<void()> &dopo, const PassoUnito *passo)
{
    if (!m_file.isOpen() || indice < 0 || indice >= m_conta)
        throw ErroreAccesso("scrittura fuori dall'archivio");
    blocca();
    Sbloccatore sblocca(*this);
    aggiornaDimensione();
    QByteArray suDisco(m_dimensione, Qt::Uninitialized);
    if (!m_file.seek(indice * m_dimensione) || m_file.read(suDisco.data(), m_dimensione) != m_dimensione)
        fallisci("lettura");
    m_recordFinestra = 0; // what was read ahead before may be older than this
    if (!invariato(suDisco.constData()))
        return false;
    scriviInPosizione(indice, record, passo);
    if (dopo)
        dopo();
    return true;
}

qint64 FileRecord::accoda(const char *record, const PassoUnito *passo)
{
    if (!m_file.isOpen())
        throw ErroreAccesso("archivio chiuso");
    blocca();
    Sbloccatore sblocca(*this);
    aggiornaDimensione(); // another copy may have appended since the open
    const qint64 indice = m_conta;
    if (indice >= MassimoRecord)
        throw ErroreAccesso("archivio pieno: " + m_file.fileName().toStdString());
    scriviInPosizione(indice, record, passo);
    m_conta = indice + 1;
    return indice;
}

QString FileRecord::percorsoDiario() const
{
    return m_file.fileName() + EstensioneDiario;
}

void FileRecord::scriviDiario(qint64 inizio, qint64 dimensione, const QByteArray &vecchi, const QByteArray &id)
{
    QByteArray diario = id.isEmpty() ? QByteArray(MarcaDiario, sizeof MarcaDiario)
                                     : QByteArray(MarcaDiarioPasso, sizeof MarcaDiarioPasso);
    AccodaIntero(diario, inizio);
    AccodaIntero(diario, dimensione);
    AccodaIntero(diario, vecchi.size());
    if (!id.isEmpty())
        AccodaIntero(diario, id.size());
    diario += vecchi;
    diario += id;
    diario += Impronta(diario);
    QFile file(percorsoDiario());
    const bool scritto = file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)
        && file.write(diario) == diario.size() && FileSicuro::Sincronizza(file);
    const QString errore = file.errorString();
    file.close();
    // The journal must be on the disk, entry included, before the record is
    // touched.
    if (!scritto || !FileSicuro::SincronizzaCartella(QFileInfo(m_file.fileName()).absolutePath())) {
        QFile::remove(percorsoDiario());
        throw ErroreAccesso("giornale: " + percorsoDiario().toStdString() + ": " + errore.toStdString());
    }
}

bool FileRecord::rimuoviDiario(bool durevole)
{
    return QFile::remove(percorsoDiario())
        && (!durevole || FileSicuro::SincronizzaCartella(QFileInfo(m_file.fileName()).absolutePath()));
}

void FileRecord::ripristinaDiario(const PassoFatto &fatto)
{
    const QString percorso = percorsoDiario();
    const QFileInfo info(percorso);
    if (!info.exists() && !info.isSymLink())
        return;
    const qint64 massimo = IntestazioneDiarioPasso + m_dimensione + MassimoId + ImprontaDiario;
    const FileSicuro::Lettura lettura = FileSicuro::LeggiFileRegolare(percorso, massimo);
    if (lettura.esito == FileSicuro::Lettura::Illeggibile) {
        m_file.close();
        throw ErroreAccesso("giornale illeggibile: " + percorso.toStdString());
    }
    const QByteArray &diario = lettura.dati;
    const bool conPasso = diario.startsWith(MarcaDiarioPasso);
    const qsizetype intestazione = conPasso ? IntestazioneDiarioPasso : IntestazioneDiario;
    bool valido = diario.size() >= intestazione + ImprontaDiario && (conPasso || diario.startsWith(MarcaDiario))
        && Impronta(QByteArrayView(diario).chopped(ImprontaDiario)) == diario.right(ImprontaDiario);
    qint64 inizio = 0, dimensione = 0, lunghezza = 0, lunghezzaId = 0;
    if (valido) {
        inizio = qFromLittleEndian<qint64>(diario.constData() + 8);
        dimensione = qFromLittleEndian<qint64>(diario.constData() + 16);
        lunghezza = qFromLittleEndian<qint64>(diario.constData() + 24);
        if (conPasso)
            lunghezzaId = qFromLittleEndian<qint64>(diario.constData() + 32);
        valido = lunghezza >= (conPasso ? 0 : 1) && lunghezza <= m_dimensione && lunghezzaId >= (conPasso ? 1 : 0)
            && lunghezzaId <= MassimoId && intestazione + lunghezza + lunghezzaId + ImprontaDiario == diario.size()
            && inizio >= 0 && inizio % m_dimensione == 0
            && dimensione >= inizio + lunghezza
            // An append keeps no old bytes: it began at the file's end.
            && (lunghezza > 0 || inizio == dimensione)
            // A write never shrinks the file: a shorter file is not the one
            // the journal was written for (one put in its place since).
            && m_file.size() >= inizio + lunghezza && m_file.size() >= dimensione;
    }
    // A step found done means the write was whole and synced before it: the
    // write stands. Otherwise the old bytes go back.
    const bool fatta =
        valido && conPasso && fatto && fatto(QByteArrayView(diario).sliced(intestazione + lunghezza, lunghezzaId));
    // A journal that does not hold together was cut short while it was being
    // written, before its record was touched: the file is as it was.
    if (valido && !fatta) {
        const bool rimesso = m_file.seek(inizio)
            && m_file.write(diario.constData() + intestazione, lunghezza) == lunghezza
            && (m_file.size() <= dimensione || m_file.resize(dimensione)) && FileSicuro::Sincronizza(m_file);
        if (!rimesso)
            fallisci("ripristino");
    }
    if (!rimuoviDiario()) {
        m_file.close();
        throw ErroreAccesso("giornale non rimosso: " + percorso.toStdString());
    }
}

void FileRecord::scriviInPosizione(qint64 indice, const char *record, const PassoUnito *passo)
{
    const qint64 inizio = indice * m_dimensione;
    const qint64 fine = inizio + m_dimensione;
    const qint64 dimensionePrima = m_dimensioneFile;
    m_recordFinestra = 0; // the window may hold the old bytes
    if (passo && (passo->id.isEmpty() || passo->id.size() > MassimoId))
        throw ErroreAccesso("passo senza identità: " + m_file.fileName().toStdString());

    // The bytes this write covers, to put back if it fails part way.
    QByteArray vecchi;
    if (inizio < dimensionePrima) {
        vecchi.resize(qMin(fine, dimensionePrima) - inizio);
        if (!m_file.seek(inizio) || m_file.read(vecchi.data(), vecchi.size()) != vecchi.size())
            fallisci("lettura");
    }
    const bool diario = !vecchi.isEmpty() || passo;
    if (diario)
        scriviDiario(inizio, dimensionePrima, vecchi, passo ? passo->id : QByteArray());

    bool riuscito =
        m_file.seek(inizio) && m_file.write(record, m_dimensione) == m_dimensione && FileSicuro::Sincronizza(m_file);
    QString errore = m_file.errorString();
    if (riuscito && passo) {
        try {
            passo->esegui(indice);
        } catch (const ErroreAccesso &e) {
            riuscito = false;
            errore = QString::fromStdString(e.what());
        }
    }
    // With a step done, the write stands even if its journal cannot be
    // removed: replayed later, the journal finds the step and leaves it so.
    if (riuscito && (!diario || rimuoviDiario(!passo) || passo)) {
        m_dimensioneFile = qMax(dimensionePrima, fine);
        return;
    }

    // Undo as far as the disk allows: old bytes back, file back to its size.
    // Where the undo fails too, the journal stays and the next open finishes
    // it.
    bool annullato = true;
    if (!vecchi.isEmpty())
        annullato = m_file.seek(inizio) && m_file.write(vecchi) == vecchi.size();
    if (fine > dimensionePrima)
        annullato = m_file.resize(dimensionePrima) && annullato;
    annullato = FileSicuro::Sincronizza(m_file) && annullato;
    if (annullato && diario)
        rimuoviDiario();
    throw ErroreAccesso("scrittura: " + m_file.fileName().toStdString() + ": " + errore.toStdString());
}
