// Whole-file copies: a document copied onto a name in a folder arrives whole
// or not at all, an older file of that name survives any failure, a file is
// never copied onto itself, and nothing is left behind.

#include "app/FileSicuro.h"
#include "common/Guasti.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using FileSicuro::EsitoCopia;

Q_DECLARE_METATYPE(FileSicuro::EsitoCopia)

namespace {

// Bytes that show a piece copied twice, dropped or out of place.
QByteArray Motivo(qsizetype n)
{
    QByteArray dati(n, Qt::Uninitialized);
    quint32 x = 2463534242u;
    for (qsizetype i = 0; i < n; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        dati[i] = char(x);
    }
    return dati;
}

ino_t Inode(const QString &percorso)
{
    struct stat s {
    };
    return ::stat(QFile::encodeName(percorso).constData(), &s) == 0 ? s.st_ino : 0;
}

} // namespace

class TstCopiaAtomica : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void copia_data();
    void copia();
    void stessoFile_data();
    void stessoFile();
    void interrottaAMeta();
    void installa_data();
    void installa();
    void permessi_data();
    void permessi();
    void annullata();
};

void TstCopiaAtomica::copia_data()
{
    QTest::addColumn<QString>("sorgente"); // name in the folder "da"; "-" for the folder itself
    QTest::addColumn<qsizetype>("dimensione");
    QTest::addColumn<QString>("destinazione"); // path under the temporary folder
    QTest::addColumn<QByteArray>("esistente"); // older file of that name; empty for none
    QTest::addColumn<EsitoCopia>("esito");

    QTest::newRow("nuovo") << u"a.pdf"_s << qsizetype(1000) << u"a/a.pdf"_s << QByteArray() << EsitoCopia::Copiata;
    QTest::newRow("vuoto") << u"a.pdf"_s << qsizetype(0) << u"a/a.pdf"_s << QByteArray() << EsitoCopia::Copiata;
    // Several pieces of the copy buffer and a tail.
    QTest::newRow("piu-pezzi") << u"a.pdf"_s << qsizetype(3 * 1024 * 1024 + 17) << u"a/a.pdf"_s << QByteArray()
                               << EsitoCopia::Copiata;
    QTest::newRow("sostituisce") << u"a.pdf"_s << qsizetype(5) << u"a/a.pdf"_s << QByteArray("vecchio e piu lungo")
                                 << EsitoCopia::Copiata;
    QTest::newRow("sorgente-mancante") << u"manca.pdf"_s << qsizetype(-1) << u"a/a.pdf"_s << QByteArray("vecchio")
                                       << EsitoCopia::SorgenteIllegibile;
    QTest::newRow("sorgente-cartella") << u"-"_s << qsizetype(-1) << u"a/a.pdf"_s << QByteArray("vecchio")
                                       << EsitoCopia::SorgenteIllegibile;
    QTest::newRow("cartella-mancante") << u"a.pdf"_s << qsizetype(10) << u"manca/a.pdf"_s << QByteArray()
                                       << EsitoCopia::ScritturaFallita;
}

void TstCopiaAtomica::copia()
{
    QFETCH(QString, sorgente);
    QFETCH(qsizetype, dimensione);
    QFETCH(QString, destinazione);
    QFETCH(QByteArray, esistente);
    QFETCH(EsitoCopia, esito);

    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(u"da"_s) && QDir(dir.path()).mkpath(u"a"_s));
    const QByteArray dati = Motivo(qMax<qsizetype>(dimensione, 0));
    if (dimensione >= 0)
        QVERIFY(ScriviTutto(dir.filePath(u"da/"_s + sorgente), dati));
    const QString origine = sorgente == u"-" ? dir.filePath(u"da"_s) : dir.filePath(u"da/"_s + sorgente);
    const QString bersaglio = dir.filePath(destinazione);
    if (!esistente.isEmpty())
        QVERIFY(ScriviTutto(bersaglio, esistente));

    int errore = -1;
    QCOMPARE(FileSicuro::CopiaAtomica(origine, bersaglio, &errore), esito);
    // The system's reason comes back with a failure: none for a folder as
    // source, the missing file or folder otherwise.
    QCOMPARE(errore, esito == EsitoCopia::Copiata || sorgente == u"-" ? 0 : ENOENT);
    if (esito == EsitoCopia::Copiata) {
        QCOMPARE(LeggiTutto(bersaglio), dati);
        QCOMPARE(Contenuto(dir.filePath(u"a"_s)), QStringList {u"a.pdf"_s});
    } else {
        QCOMPARE(LeggiTutto(bersaglio), esistente);
        QCOMPARE(Contenuto(dir.filePath(u"a"_s)), esistente.isEmpty() ? QStringList() : QStringList {u"a.pdf"_s});
    }
}

void TstCopiaAtomica::stessoFile_data()
{
    QTest::addColumn<QString>("via"); // how the copy names the document already in the folder
    QTest::newRow("stesso-percorso") << u"cartella/doc.pdf"_s;
    QTest::newRow("percorso-con-punti") << u"cartella/../cartella/./doc.pdf"_s;
    QTest::newRow("collegamento-simbolico") << u"link.pdf"_s;
    QTest::newRow("collegamento-fisico") << u"fisico.pdf"_s;
}

void TstCopiaAtomica::stessoFile()
{
    QFETCH(QString, via);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(u"cartella"_s));
    const QString documento = dir.filePath(u"cartella/doc.pdf"_s);
    const QByteArray dati = Motivo(4096);
    QVERIFY(ScriviTutto(documento, dati));
    QVERIFY(QFile::link(documento, dir.filePath(u"link.pdf"_s)));
    QCOMPARE(
        ::link(QFile::encodeName(documento).constData(), QFile::encodeName(dir.filePath(u"fisico.pdf"_s)).constData()),
        0);
    const ino_t prima = Inode(documento);

    QVERIFY(FileSicuro::StessoFile(dir.filePath(via), documento));
    QCOMPARE(FileSicuro::CopiaAtomica(dir.filePath(via), documento), EsitoCopia::StessoFile);
    QCOMPARE(LeggiTutto(documento), dati);
    QCOMPARE(Inode(documento), prima); // not even rewritten
    QCOMPARE(Contenuto(dir.filePath(u"cartella"_s)), QStringList {u"doc.pdf"_s});

    // Two files of equal content are not the same file.
    QVERIFY(ScriviTutto(dir.filePath(u"copia.pdf"_s), dati));
    QVERIFY(!FileSicuro::StessoFile(dir.filePath(u"copia.pdf"_s), documento));
    QVERIFY(!FileSicuro::StessoFile(dir.filePath(u"manca.pdf"_s), documento));
}

void TstCopiaAtomica::interrottaAMeta()
{
    // The disk fills up part way through the copy: the older file of that
    // name stays whole and no piece of the new one is left in the folder.
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(u"a"_s));
    const QString origine = dir.filePath(u"grande.pdf"_s);
    const QString bersaglio = dir.filePath(u"a/grande.pdf"_s);
    QVERIFY(ScriviTutto(origine, Motivo(3 * 1024 * 1024)));
    const QByteArray vecchio = "la versione precedente del documento";
    QVERIFY(ScriviTutto(bersaglio, vecchio));
    {
        LimiteDimensioneFile limite(1024 * 1024 + 100);
        if (!limite.attivo())
            QSKIP("setrlimit(RLIMIT_FSIZE) refused on this machine");
        int errore = 0;
        QCOMPARE(FileSicuro::CopiaAtomica(origine, bersaglio, &errore), EsitoCopia::ScritturaFallita);
        QCOMPARE(errore, EFBIG);
        QVERIFY(FileSicuro::Causa(errore).startsWith(u"il file è più grande"_s));
    }
    QCOMPARE(LeggiTutto(bersaglio), vecchio);
    QCOMPARE(Contenuto(dir.filePath(u"a"_s)), QStringList {u"grande.pdf"_s});
}

void TstCopiaAtomica::installa_data()
{
    QTest::addColumn<QString>("prima"); // what stands under the destination's name: "", "file" or "cartella"
    QTest::addColumn<bool>("installato");
    QTest::newRow("nuovo") << u""_s << true;
    QTest::newRow("sopra un file") << u"file"_s << true;
    QTest::newRow("sopra una cartella") << u"cartella"_s << false;
}

void TstCopiaAtomica::installa()
{
    // One rename over the old file: the new bytes arrive under the name, the
    // temporary is gone; where the rename is refused both stay as they were.
    QFETCH(QString, prima);
    QFETCH(bool, installato);
    QTemporaryDir dir;
    const QString destinazione = dir.filePath(u"copia.zip"_s);
    const QByteArray nuovo = Motivo(5000);
    if (prima == u"file")
        QVERIFY(ScriviTutto(destinazione, "la copia di ieri"));
    if (prima == u"cartella")
        QVERIFY(QDir(dir.path()).mkdir(u"copia.zip"_s));
    {
        FileSicuro::Temporaneo temporaneo(dir.filePath(u"copia.zip.parziale"_s));
        QVERIFY(ScriviTutto(temporaneo.percorso(), nuovo));
        const ino_t inode = Inode(temporaneo.percorso());
        QCOMPARE(FileSicuro::Installa(temporaneo.percorso(), destinazione), installato);
        if (installato) {
            temporaneo.rilascia();
            QCOMPARE(LeggiTutto(destinazione), nuovo);
            QCOMPARE(Inode(destinazione), inode);
        } else {
            QVERIFY(QFileInfo(destinazione).isDir());
            QVERIFY(QFileInfo::exists(temporaneo.percorso()));
        }
    }
    // The guard removed the temporary that was not installed.
    QCOMPARE(Contenuto(dir.path()), QStringList {u"copia.zip"_s});
}

void TstCopiaAtomica::permessi_data()
{
    QTest::addColumn<int>("modo");
    QTest::addColumn<bool>("esistente"); // an older file of that name, 0644
    QTest::newRow("privato") << 0600 << false;
    QTest::newRow("privato-su-esistente") << 0600 << true;
    QTest::newRow("gruppo") << 0640 << false;
    QTest::newRow("sola-lettura") << 0444 << true;
}

void TstCopiaAtomica::permessi()
{
    // The copy keeps the source's permission bits, whatever the older file had.
    QFETCH(int, modo);
    QFETCH(bool, esistente);
    QTemporaryDir dir;
    const QString origine = dir.filePath(u"doc.pdf"_s);
    const QString bersaglio = dir.filePath(u"copia.pdf"_s);
    QVERIFY(ScriviTutto(origine, Motivo(100)));
    QCOMPARE(::chmod(QFile::encodeName(origine).constData(), mode_t(modo)), 0);
    if (esistente) {
        QVERIFY(ScriviTutto(bersaglio, "vecchio"));
        QCOMPARE(::chmod(QFile::encodeName(bersaglio).constData(), 0644), 0);
    }
    QCOMPARE(FileSicuro::CopiaAtomica(origine, bersaglio), EsitoCopia::Copiata);
    struct stat s {
    };
    QCOMPARE(::stat(QFile::encodeName(bersaglio).constData(), &s), 0);
    QCOMPARE(int(s.st_mode & 07777), modo);
}

void TstCopiaAtomica::annullata()
{
    // Stopped after its first piece: the older file stays, nothing is left.
    QTemporaryDir dir;
    const QString origine = dir.filePath(u"grande.pdf"_s);
    QVERIFY(QDir(dir.path()).mkpath(u"a"_s));
    const QString bersaglio = dir.filePath(u"a/grande.pdf"_s);
    QVERIFY(ScriviTutto(origine, Motivo(3 * 1024 * 1024)));
    QVERIFY(ScriviTutto(bersaglio, "vecchio"));
    QList<qint64> passi;
    const auto avanzamento = [&](qint64 copiati) {
        passi << copiati;
        return false;
    };
    int errore = -1;
    QCOMPARE(FileSicuro::CopiaAtomica(origine, bersaglio, &errore, avanzamento), EsitoCopia::Annullata);
    QCOMPARE(passi, QList<qint64> {1024 * 1024});
    QCOMPARE(LeggiTutto(bersaglio), QByteArray("vecchio"));
    QCOMPARE(Contenuto(dir.filePath(u"a"_s)), QStringList {u"grande.pdf"_s});

    // Let through, it reports each piece up to the whole size.
    passi.clear();
    QCOMPARE(FileSicuro::CopiaAtomica(origine, bersaglio, &errore,
                                      [&](qint64 copiati) {
                                          passi << copiati;
                                          return true;
                                      }),
             EsitoCopia::Copiata);
    QCOMPARE(passi.last(), qint64(3 * 1024 * 1024));
    QCOMPARE(LeggiTutto(bersaglio), Motivo(3 * 1024 * 1024));
}

QTEST_APPLESS_MAIN(TstCopiaAtomica)
#include "tst_copia_atomica.moc"
