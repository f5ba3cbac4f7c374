#include "app/Postazioni.h"

#include "app/FileSicuro.h"
#include "app/Piattaforma.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSysInfo>

#include <algorithm>

namespace Postazioni {

namespace {

const QString Estensione = QStringLiteral(".presenza");
constexpr qint64 MassimoByte = 4096;
constexpr qsizetype MassimoTesto = 64;

// A workstation or user name as a file name and as a text to show: letters,
// digits, '-', '_' and '.', at most 64 characters.
QString Pulito(const QString &testo)
{
    QString pulito;
    for (const QChar c : testo) {
        if (pulito.size() >= MassimoTesto)
            break;
        if (c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u'.')
            pulito += c;
    }
    return pulito;
}

} // namespace

QString QuestaPostazione()
{
    const QString nome = Pulito(QSysInfo::machineHostName());
    return nome.isEmpty() ? QStringLiteral("postazione") : nome;
}

QString QuestoUtente()
{
    return Pulito(Piattaforma::NomeUtente());
}

namespace {

QByteArray Contenuto(const QString &programma, const QDateTime &inizio)
{
    return "postazione=" + QuestaPostazione().toUtf8() + "\nutente=" + QuestoUtente().toUtf8()
        + "\nprogramma=" + programma.toUtf8() + "\ninizio=" + inizio.toString(Qt::ISODate).toUtf8()
        + "\npid=" + QByteArray::number(QCoreApplication::applicationPid()) + '\n';
}

// A mark as read: hostile bytes make an empty or partial description, never
// more than a few short texts.
Postazione Leggi(const QByteArray &dati, qint64 &pid)
{
    Postazione p;
    pid = 0;
    for (const QByteArray &riga : dati.split('\n')) {
        const qsizetype uguale = riga.indexOf('=');
        if (uguale <= 0)
            continue;
        const QByteArray chiave = riga.left(uguale);
        const QString valore = QString::fromUtf8(riga.mid(uguale + 1)).left(MassimoTesto);
        if (chiave == "postazione")
            p.postazione = Pulito(valore);
        else if (chiave == "utente")
            p.utente = Pulito(valore);
        else if (chiave == "programma")
            p.programma = Pulito(valore.simplified().replace(u' ', u'_')).replace(u'_', u' ');
        else if (chiave == "inizio")
            p.inizio = QDateTime::fromString(valore, Qt::ISODate);
        else if (chiave == "pid")
            pid = valore.toLongLong();
    }
    return p;
}

} // namespace

Presenza::Presenza(const QString &cartellaProgramma, const QString &programma)
    : m_cartella(QDir(cartellaProgramma).filePath(NomeCartella)), m_programma(programma),
      m_inizio(QDateTime::currentDateTime())
{
    m_contenuto = Contenuto(m_programma, m_inizio);
    crea();
    m_battito.setInterval(BattitoMs);
    QObject::connect(&m_battito, &QTimer::timeout, [this] { Battito(); });
    m_battito.start();
}

Presenza::~Presenza()
{
    if (!m_file.isOpen())
        return;
    FileSicuro::Sblocca(m_file);
    m_file.close();
    QFile::remove(m_percorso);
}

void Presenza::crea()
{
    // Written and locked under a name no reader looks at, then renamed into
    // place: a reader never finds a mark that is not yet held.
    if (!QDir().mkpath(m_cartella))
        return;
    const QString nome = QuestaPostazione() + u'-' + QString::number(QCoreApplication::applicationPid()) + u'-'
        + QString::number(QRandomGenerator::global()->generate(), 16);
    const QString nuovo = QDir(m_cartella).filePath(nome + QStringLiteral(".nuova"));
    const QString finale = QDir(m_cartella).filePath(nome + Estensione);
    m_file.setFileName(nuovo);
    if (!m_file.open(QIODevice::ReadWrite | QIODevice::NewOnly | QIODevice::Unbuffered))
        return;
    // Without locks the mark lives by its rewrites alone.
    // One rename of the path, which keeps the file and its lock: QFile::rename
    // would close the file, and where the file system refuses a plain rename
    // it makes a copy by a link, whose lock a network mount may not share.
    const bool scritto = m_file.write(m_contenuto) == m_contenuto.size()
        && FileSicuro::BloccaFile(m_file, 0) != FileSicuro::EsitoBlocco::Occupato
        && FileSicuro::Installa(nuovo, finale);
    if (!scritto) {
        m_file.close();
        QFile::remove(nuovo);
        return;
    }
    m_percorso = finale;
}

void Presenza::Battito()
{
    // The same bytes again: the file's time moves on (set by the file
    // server, whose clock all workstations share), its content never tears.
    if (m_file.isOpen() && QFileInfo::exists(m_percorso) && m_file.seek(0)
        && m_file.write(m_contenuto) == m_contenuto.size())
        return;
    // Removed by someone who took this workstation for gone: marked anew.
    if (m_file.isOpen()) {
        FileSicuro::Sblocca(m_file);
        m_file.close();
    }
    crea();
}

QList<Postazione> Presenti(const QString &cartellaProgramma, const QDateTime &adesso)
{
    QList<Postazione> presenti;
    const QDir cartella(QDir(cartellaProgramma).filePath(NomeCartella));
    const QFileInfoList marche = cartella.entryInfoList({u'*' + Estensione}, QDir::Files | QDir::Hidden);
    const QString questa = QuestaPostazione();
    const qint64 questo = QCoreApplication::applicationPid();
    for (const QFileInfo &info : marche) {
        QFile file;
        if (FileSicuro::ApriFileRegolare(file, info.absoluteFilePath(), MassimoByte) != FileSicuro::Lettura::Letto)
            continue;
        const QByteArray dati = file.readAll();
        const FileSicuro::StatoBlocco blocco = FileSicuro::BloccoAltrui(file);
        const qint64 eta = info.lastModified().toUTC().secsTo(adesso.toUTC());
        file.close();
        const bool viva = blocco != FileSicuro::StatoBlocco::Libero && eta <= ScadenzaSecondi;
        if (!viva) {
            QFile::remove(info.absoluteFilePath());
            continue;
        }
        qint64 pid = 0;
        Postazione p = Leggi(dati, pid);
        p.propria = p.postazione == questa && pid == questo;
        presenti.append(p);
    }
    std::stable_sort(presenti.begin(), presenti.end(),
                     [](const Postazione &a, const Postazione &b) { return a.inizio < b.inizio; });
    return presenti;
}

QList<Postazione> Altre(const QString &cartellaProgramma)
{
    QList<Postazione> altre = Presenti(cartellaProgramma);
    altre.removeIf([](const Postazione &p) { return p.propria; });
    return altre;
}

QString Descrivi(const QList<Postazione> &postazioni)
{
    QStringList testi;
    for (const Postazione &p : postazioni) {
        QString testo = p.postazione.isEmpty() ? QStringLiteral("postazione senza nome") : p.postazione;
        QStringList dettagli;
        if (!p.utente.isEmpty())
            dettagli << QStringLiteral("utente %1").arg(p.utente);
        if (p.inizio.isValid())
            dettagli << QStringLiteral("dalle %1").arg(p.inizio.toString(QStringLiteral("HH:mm 'del' dd/MM/yyyy")));
        if (!dettagli.isEmpty())
            testo += QStringLiteral(" (%1)").arg(dettagli.join(QStringLiteral(", ")));
        testi << testo;
    }
    return testi.join(QStringLiteral("; "));
}

} // namespace Postazioni
