#include "archive/FileRecord.h"

#include "app/FileSicuro.h"
#include "archive/ErroreAccesso.h"

#include <QFileInfo>

#include <cstring>

namespace {
// About 200 KB of employee cards, 64 KB of work entries per read.
constexpr qint64 ByteFinestra = 256 * 1024;
} // namespace

FileRecord::FileRecord(qsizetype dimensioneRecord) : m_dimensione(dimensioneRecord)
{}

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

void FileRecord::apri(const QString &percorso)
{
    chiudi();
    m_file.setFileName(percorso);
    // An existing file is only ever opened, never created anew or emptied.
    const QIODevice::OpenMode modo = QIODevice::ReadWrite | QIODevice::Unbuffered;
    const bool esiste = QFileInfo::exists(percorso) || QFileInfo(percorso).isSymLink();
    if (!m_file.open(modo | (esiste ? QIODevice::ExistingOnly : QIODevice::NewOnly)))
        fallisci("apertura");
    m_dimensioneFile = m_file.size();
    m_conta = m_dimensioneFile / m_dimensione;
    m_finestra.clear();
    m_recordFinestra = 0;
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

void FileRecord::scrivi(qint64 indice, const char *record)
{
    if (!m_file.isOpen() || indice < 0 || indice >= m_conta)
        throw ErroreAccesso("scrittura fuori dall'archivio");
    scriviInPosizione(indice, record);
}

qint64 FileRecord::accoda(const char *record)
{
    if (!m_file.isOpen())
        throw ErroreAccesso("archivio chiuso");
    const qint64 indice = m_conta;
    if (indice >= MassimoRecord)
        throw ErroreAccesso("archivio pieno: " + m_file.fileName().toStdString());
    scriviInPosizione(indice, record);
    m_conta = indice + 1;
    return indice;
}

void FileRecord::scriviInPosizione(qint64 indice, const char *record)
{
    const qint64 inizio = indice * m_dimensione;
    const qint64 fine = inizio + m_dimensione;
    const qint64 dimensionePrima = m_dimensioneFile;
    m_recordFinestra = 0; // the window may hold the old bytes

    // The bytes this write covers, to put back if it fails part way.
    QByteArray vecchi;
    if (inizio < dimensionePrima) {
        vecchi.resize(qMin(fine, dimensionePrima) - inizio);
        if (!m_file.seek(inizio) || m_file.read(vecchi.data(), vecchi.size()) != vecchi.size())
            fallisci("lettura");
    }

    if (!m_file.seek(inizio))
        fallisci("posizionamento");
    const bool riuscito = m_file.write(record, m_dimensione) == m_dimensione && FileSicuro::Sincronizza(m_file);
    if (riuscito) {
        m_dimensioneFile = qMax(dimensionePrima, fine);
        return;
    }

    const QString errore = m_file.errorString();
    // Undo as far as the disk allows: old bytes back, file back to its size.
    if (!vecchi.isEmpty() && m_file.seek(inizio))
        m_file.write(vecchi);
    if (fine > dimensionePrima)
        m_file.resize(dimensionePrima);
    FileSicuro::Sincronizza(m_file);
    throw ErroreAccesso("scrittura: " + m_file.fileName().toStdString() + ": " + errore.toStdString());
}
