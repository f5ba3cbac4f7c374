// A disk that fails to sync, and a mount that keeps no locks: no save may be
// reported as done, and the files stay as they were. Runs with the
// sync_guasto shim preloaded.

#include "access/ArchivioPassword.h"
#include "app/FileSicuro.h"
#include "archive/ErroreAccesso.h"
#include "archive/TArchivioDipendenti.h"
#include "archive/TArchivioLavori.h"
#include "common/Guasti.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Sets ORV_GUASTO_SYNC for as long as the object lives, and the preloaded shim reads that variable
// at every call, so fdatasync and fsync fail with EIO only inside the guard's scope and work again
// once it is destroyed.
class SyncFallito
{
public:
    SyncFallito() { qputenv("ORV_GUASTO_SYNC", "1"); }
    ~SyncFallito() { qunsetenv("ORV_GUASTO_SYNC"); }
};

class TstSyncFallito : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void schedaNonSalvata();
    void lavoroNonSalvato();
    void passwordNonCambiata();
    void documentoNonCopiato();
    void senzaBlocchiNessunSalvataggio();
};

void TstSyncFallito::initTestCase()
{
    // The faults exist only when the shim is loaded with LD_PRELOAD; without it the expected
    // failures could not happen, so the whole case is skipped rather than failed.
    if (!qEnvironmentVariable("LD_PRELOAD").contains(u"sync_guasto"_s))
        QSKIP("the sync fault shim is not preloaded");
}

void TstSyncFallito::schedaNonSalvata()
{
    QTemporaryDir dir;
    TSchedaDipendente scheda;
    scheda.impostaCampo(TSchedaDipendente::Dipendente, u"ROSSI MARIO"_s);
    TArchivioDipendenti archivio(dir.path());
    archivio.ApriArchivio();
    archivio.AccodaScheda(scheda);
    // Taken after the first append, made while syncs still worked; it is the reference the file
    // must match after both failed saves and the close.
    const QByteArray prima = LeggiTutto(archivio.percorso());
    {
        SyncFallito guasto;
        // Both the append and the overwrite of card 1 must throw, and the card count must stay at
        // the one card saved before the guard.
        QVERIFY_THROWS_EXCEPTION(ErroreAccesso, archivio.AccodaScheda(scheda));
        scheda.impostaCampo(TSchedaDipendente::Dipendente, u"VERDI"_s);
        QVERIFY_THROWS_EXCEPTION(ErroreAccesso, archivio.ScriviScheda(1, scheda));
    }
    QCOMPARE(archivio.ContaSchede(), 1);
    archivio.ChiudiArchivio();
    QCOMPARE(LeggiTutto(archivio.percorso()), prima);
}

void TstSyncFallito::lavoroNonSalvato()
{
    QTemporaryDir dir;
    const QString percorso = TArchivioLavori::PercorsoLavori(dir.path(), u"X"_s);
    TArchivioLavori lavori;
    lavori.ApriLavori(percorso);
    // The guard lasts to the end of the function, so every save here meets failing syncs,
    // including the very first entry; the file must then be left empty.
    SyncFallito guasto;
    QVERIFY_THROWS_EXCEPTION(ErroreAccesso, lavori.AccodaLavoro({u"01/01/2024"_s, u"a"_s, u"b"_s, u"c"_s, u"1"_s}));
    lavori.ChiudiLavori();
    QCOMPARE(QFileInfo(percorso).size(), 0);
}

void TstSyncFallito::passwordNonCambiata()
{
    QTemporaryDir dir;
    const QByteArray prima = "[Accesso]\r\nValore=6AE7BF3D6F38B8\r\n";
    QVERIFY(ScriviTutto(dir.filePath(ArchivioPassword::NomeFile), prima));
    {
        SyncFallito guasto;
        // ScriviValore must report failure, and afterwards the folder must hold only the original
        // file with its bytes unchanged, so no temporary copy may remain.
        QVERIFY(!ArchivioPassword::ScriviValore(dir.path(), ArchivioPassword::CifraNuovaPassword(u"nuova")));
    }
    QCOMPARE(LeggiTutto(dir.filePath(ArchivioPassword::NomeFile)), prima);
    QCOMPARE(Contenuto(dir.path()), QStringList {ArchivioPassword::NomeFile});
}

void TstSyncFallito::documentoNonCopiato()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(u"a"_s));
    QVERIFY(ScriviTutto(dir.filePath(u"nuovo.pdf"_s), QByteArray(200000, 'n')));
    const QString bersaglio = dir.filePath(u"a/nuovo.pdf"_s);
    QVERIFY(ScriviTutto(bersaglio, "vecchio"));
    {
        SyncFallito guasto;
        // The target already holds "vecchio"; the failed copy must leave those bytes and leave no
        // other file in folder a.
        QCOMPARE(FileSicuro::CopiaAtomica(dir.filePath(u"nuovo.pdf"_s), bersaglio),
                 FileSicuro::EsitoCopia::ScritturaFallita);
    }
    QCOMPARE(LeggiTutto(bersaglio), QByteArray("vecchio"));
    QCOMPARE(Contenuto(dir.filePath(u"a"_s)), QStringList {u"nuovo.pdf"_s});
}

void TstSyncFallito::senzaBlocchiNessunSalvataggio()
{
    // A file system that refuses locks (ENOLCK) is told as such, never taken
    // for a lock held: every kind of save fails and writes nothing.
    QTemporaryDir dir;
    TSchedaDipendente scheda;
    scheda.impostaCampo(TSchedaDipendente::Dipendente, u"ROSSI MARIO"_s);
    TArchivioDipendenti archivio(dir.path());
    archivio.ApriArchivio();
    archivio.AccodaScheda(scheda);
    const QString percorsoLavori = TArchivioLavori::PercorsoLavori(dir.path(), u"X"_s);
    TArchivioLavori lavori;
    lavori.ApriLavori(percorsoLavori);
    const Lavoro lavoro {u"01/01/2024"_s, u"a"_s, u"b"_s, u"c"_s, u"1"_s};
    lavori.AccodaLavoro(lavoro);
    // Both snapshots are taken with locks still working, after one card and one work entry were
    // saved.
    const QByteArray prima = LeggiTutto(archivio.percorso());
    const QByteArray primaLavori = LeggiTutto(percorsoLavori);
    // Gives true only when the save throws ErroreAccesso with reason BloccoNonSupportato; a save
    // that succeeds, or throws for any other reason, gives false.
    const auto senzaBlocchi = [](const auto &salva) {
        try {
            salva();
        } catch (const ErroreAccesso &errore) {
            return errore.motivo() == ErroreAccesso::Motivo::BloccoNonSupportato;
        }
        return false;
    };
    TSchedaDipendente nuova = scheda;
    nuova.impostaCampo(TSchedaDipendente::Dipendente, u"VERDI"_s);
    // From here until the variable is unset below, the shim fails every fcntl lock command and
    // every flock with ENOLCK.
    qputenv("ORV_GUASTO_BLOCCHI", "1");
    QVERIFY(senzaBlocchi([&] { archivio.AccodaScheda(nuova); }));
    QVERIFY(senzaBlocchi([&] { archivio.ScriviScheda(1, nuova); }));
    QVERIFY(senzaBlocchi([&] { archivio.RiscriviScheda(1, scheda, nuova); }));
    QVERIFY(senzaBlocchi([&] { lavori.AccodaLavoro(lavoro); }));
    QVERIFY(senzaBlocchi([&] { lavori.RiscriviLavoro(1, lavoro, {}); }));
    QFile file(archivio.percorso());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Asked whether another process holds the lock, BloccoAltrui must answer Ignoto, neither held
    // nor free.
    QCOMPARE(FileSicuro::BloccoAltrui(file), FileSicuro::StatoBlocco::Ignoto);
    qunsetenv("ORV_GUASTO_BLOCCHI");
    archivio.ChiudiArchivio();
    lavori.ChiudiLavori();
    QCOMPARE(LeggiTutto(archivio.percorso()), prima);
    QCOMPARE(LeggiTutto(percorsoLavori), primaLavori);
}

// The slots run without any QApplication object being created.
QTEST_APPLESS_MAIN(TstSyncFallito)
#include "sync_fallito.moc"
