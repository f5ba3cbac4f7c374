// Printing through a real print queue: a private CUPS server of this test
// (own folders and socket, as any user) with one queue, set as the default
// printer, whose device writes each job's document to a file. A card and a
// list go through the print dialog, Qt's CUPS support and the queue, and
// the file that comes out is read back with pdftotext.

#include "app/Orologio.h"
#include "common/TestoPdf.h"

#include "reports/ReportLista.h"
#include "reports/ReportScheda.h"
#include "reports/ui/UscitaReport.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace {

// The daemon and its helper programs; without the daemon every test is skipped.
const QString Cupsd = QStringLiteral("/usr/sbin/cupsd");
const QString CartellaCups = QStringLiteral("/usr/lib/cups");
// Name of the only queue, made the default printer in printers.conf and expected by initTestCase.
const QString Coda = QStringLiteral("OrvantaPDF");

// False if the file cannot be opened or is written short. Permissions are set only when some are
// given.
bool Scrivi(const QString &percorso, const QByteArray &testo, QFile::Permissions permessi = {})
{
    QFile file(percorso);
    if (!file.open(QIODevice::WriteOnly) || file.write(testo) != testo.size())
        return false;
    file.close();
    return permessi == QFile::Permissions() || file.setPermissions(permessi);
}

// The private CUPS server: made and started before the application object,
// so that Qt's CUPS support reaches it through CUPS_SERVER.
class ServerCups
{
public:
    // Each failing step sets m_errore and returns, so later steps never run; initTestCase then
    // skips with that text.
    ServerCups()
    {
        if (!QFileInfo::exists(Cupsd)) {
            m_errore = u"cupsd non installato (pacchetto cups-daemon, installato da scripts/setup)"_qs;
            return;
        }
        const QDir d(m_cartella.path());
        // The queue's jobs run as an unprivileged user, which must reach the
        // output folder.
        QFile::setPermissions(d.path(), QFile::Permissions(0x7755));
        for (const char *sotto : {"conf", "spool", "cache", "state", "log", "bin", "bin/backend", "uscita"})
            d.mkpath(QString::fromLatin1(sotto));
        QFile::setPermissions(d.filePath(u"uscita"_qs), QFile::Permissions(0x7777));
        QFile::setPermissions(d.filePath(u"conf"_qs), QFile::Permissions(0x7700));
        // Links every helper folder of the system CUPS except backend. The private bin/backend
        // then holds only this test's device.
        for (const QFileInfo &voce : QDir(CartellaCups).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (voce.fileName() != u"backend")
                QFile::link(voce.filePath(), d.filePath(u"bin/"_qs + voce.fileName()));
        m_uscita = d.filePath(u"uscita/stampa.pdf"_qs);
        // As root the jobs run as nobody/nogroup with root as system group; otherwise they run as
        // the current user and group. Each name is empty if its lookup fails.
        const bool root = geteuid() == 0;
        const passwd *io = getpwuid(geteuid());
        const group *mioGruppo = getgrgid(getegid());
        const QByteArray utente = root ? "nobody" : QByteArray(io ? io->pw_name : "");
        const QByteArray gruppo = root ? "nogroup" : QByteArray(mioGruppo ? mioGruppo->gr_name : "");
        const QByteArray cartella = d.path().toUtf8();
        // Listen on a file path makes cupsd use a local socket in the temporary folder, not a
        // network port.
        m_socket = d.filePath(u"sock"_qs);
        const bool scritti =
            Scrivi(d.filePath(u"conf/cupsd.conf"_qs),
                   "Listen " + m_socket.toUtf8()
                       + "\nLogLevel warn\nWebInterface No\nBrowsing No\nDefaultAuthType None\n"
                         "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                         "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
            && Scrivi(d.filePath(u"conf/cups-files.conf"_qs),
                      "ServerRoot " + cartella + "/conf\nRequestRoot " + cartella + "/spool\nCacheDir " + cartella
                          + "/cache\nStateDir " + cartella + "/state\nServerBin " + cartella
                          + "/bin\nDataDir /usr/share/cups\nErrorLog " + cartella + "/log/error_log\nAccessLog "
                          + cartella + "/log/access_log\nPageLog " + cartella + "/log/page_log\nPrintcap " + cartella
                          + "/state/printcap\nUser " + utente + "\nGroup " + gruppo + "\nSystemGroup "
                          + (root ? QByteArray("root") : gruppo) + "\n")
            && Scrivi(d.filePath(u"conf/printers.conf"_qs),
                      "<DefaultPrinter " + Coda.toUtf8() + ">\nInfo Orvanta\nDeviceURI orvanta:" + m_uscita.toUtf8()
                          + "\nState Idle\nAccepting Yes\nShared No\n</DefaultPrinter>\n")
            // The device: the document as it comes into the file that the
            // device URI names, renamed into place when whole.
            && Scrivi(d.filePath(u"bin/backend/orvanta"_qs),
                      "#!/bin/sh\n"
                      "if [ $# -eq 0 ]; then echo 'file orvanta \"Unknown\" \"Orvanta\"'; exit 0; fi\n"
                      "out=\"${DEVICE_URI#orvanta:}\"\n"
                      "if [ -n \"$6\" ]; then cat \"$6\" > \"$out.tmp\"; else cat > \"$out.tmp\"; fi"
                      " && chmod 644 \"$out.tmp\" && mv \"$out.tmp\" \"$out\"\n",
                      QFile::Permissions(0x7755));
        // A false from any Scrivi stops the && chain, so no later file is written.
        if (!scritti) {
            m_errore = u"configurazione del server di stampa non scritta"_qs;
            return;
        }
        m_cupsd.setProgram(Cupsd);
        // -f keeps cupsd in the foreground as this process's child, so the destructor can stop it.
        m_cupsd.setArguments(
            {u"-f"_qs, u"-c"_qs, d.filePath(u"conf/cupsd.conf"_qs), u"-s"_qs, d.filePath(u"conf/cups-files.conf"_qs)});
        m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
        m_cupsd.start();
        // Polls every 50 ms for up to 10 seconds until the socket appears, stopping early if cupsd
        // exits.
        const QDeadlineTimer limite(10000);
        while (!QFileInfo::exists(m_socket) && !limite.hasExpired() && m_cupsd.state() != QProcess::NotRunning)
            QThread::msleep(50);
        if (!QFileInfo::exists(m_socket)) {
            // Output is merged, so the error carries whatever cupsd printed before failing.
            m_errore = u"cupsd non partito: "_qs + QString::fromUtf8(m_cupsd.readAll());
            return;
        }
        // Set before QApplication exists, so Qt's CUPS support connects to this server.
        qputenv("CUPS_SERVER", m_socket.toUtf8());
    }

    // Asks cupsd to stop, kills it after 5 seconds, then waits again for the exit.
    ~ServerCups()
    {
        if (m_cupsd.state() != QProcess::NotRunning) {
            m_cupsd.terminate();
            if (!m_cupsd.waitForFinished(5000))
                m_cupsd.kill();
            m_cupsd.waitForFinished(5000);
        }
    }

    QString errore() const { return m_errore; }
    QString uscita() const { return m_uscita; }

private:
    // Declared before m_cupsd, so the folder is removed only after the process object is gone.
    QTemporaryDir m_cartella;
    QProcess m_cupsd;
    QString m_socket;
    QString m_uscita;
    QString m_errore;
};

// Set in main before any test runs.
ServerCups *g_server = nullptr;

class OrologioFisso : public IOrologio
{
public:
    // Fixes the date so date lines read 07/03/2014.
    QDate oggi() const override { return {2014, 3, 7}; }
};

} // namespace

class TestCodaDiStampa : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void lista();
    void scheda();

private:
    // Prints report through the print dialog, confirmed as it opens, and
    // returns the pages of the document that leaves the queue.
    QStringList stampa(const ReportPreparato &report);
};

void TestCodaDiStampa::initTestCase()
{
    if (!g_server->errore().isEmpty())
        QSKIP(qPrintable(g_server->errore()));
    // The queue is the default printer, which the dialog chooses first.
    QCOMPARE(QPrinterInfo::defaultPrinterName(), Coda);
}

QStringList TestCodaDiStampa::stampa(const ReportPreparato &report)
{
    // Removes the previous output, so the wait below waits for this job's file.
    QFile::remove(g_server->uscita());
    QString scelta;
    // Fires once the dialog's event loop is running. It records the chosen printer and accepts the
    // dialog; with no modal print dialog nothing is chosen and the mismatch is returned.
    QTimer::singleShot(0, this, [&] {
        if (auto *dialogo = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget())) {
            scelta = dialogo->printer()->printerName();
            dialogo->accept();
        }
    });
    UscitaReportQt().stampa(nullptr, report);
    if (scelta != Coda)
        return {u"stampante scelta: "_qs + scelta};
    // Waits up to 30 seconds while processing events. The backend renames the file into place only
    // when whole, so existence means complete.
    const QDeadlineTimer limite(30000);
    while (!QFileInfo::exists(g_server->uscita()) && !limite.hasExpired())
        QTest::qWait(50);
    return PaginePdf(g_server->uscita());
}

void TestCodaDiStampa::lista()
{
    const auto frxReport = CreaReportLista();
    RiempiReportLista(*frxReport,
                      ReportRegistro(u"Mario Rossi"_qs, QStringList(60, u"07/03/2014 Inventario [A]"_qs), u"60"_qs));
    const QStringList pagine = stampa(frxReport->prepara(OrologioFisso()));
    QCOMPARE(pagine.size(), 2);
    QVERIFY(pagine[0].contains(u"Registro straordinari di Mario Rossi"_qs));
    QVERIFY(pagine[0].contains(u"07/03/2014 Inventario [A]"_qs));
    QVERIFY(pagine[1].contains(u"TOTALE ATTIVITA': 60"_qs));
    QVERIFY(pagine[1].contains(u"Stampa eseguita in data 07/03/2014"_qs));
}

void TestCodaDiStampa::scheda()
{
    const auto repDocumento = CreaReportScheda();
    QImage foto(300, 400, QImage::Format_RGB32);
    foto.fill(Qt::darkCyan);
    RiempiReportScheda(
        *repDocumento,
        [](const QString &nome) -> QString { return nome == u"txtDipendente" ? u"Anna Bianchi"_qs : nome; },
        std::make_shared<const QImage>(foto), foto.size());
    const QStringList pagine = stampa(repDocumento->prepara(OrologioFisso()));
    QCOMPARE(pagine.size(), 1);
    for (const QString &atteso : {u"Anna Bianchi"_qs, u"CODICE FISCALE"_qs, u"txtCodFisc"_qs, u"NOTE"_qs})
        QVERIFY2(pagine[0].contains(atteso), qPrintable(atteso));
}

int main(int argc, char **argv)
{
    // Built before the application so CUPS_SERVER is set in time. Destroyed last, after the
    // application, stopping cupsd.
    ServerCups server;
    g_server = &server;
    QApplication applicazione(argc, argv);
    TestCodaDiStampa test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_coda_di_stampa.moc"
