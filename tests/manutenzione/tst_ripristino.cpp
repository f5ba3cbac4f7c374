// Restore, export and the command line, on a small generated folder.
#include "Cartella.h"
#include "app/FileSicuro.h"
#include "app/Postazioni.h"
#include "archive/TArchivioLavori.h"
#include "common/Guasti.h"
#include "manutenzione/Copia.h"
#include "manutenzione/CopiaAutomatica.h"
#include "manutenzione/Esporta.h"
#include "manutenzione/RigaComando.h"
#include "manutenzione/Ripristino.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace CartellaProva;

class TestRipristino : public QObject
{
    Q_OBJECT
private slots:
    void ripristinoRiportaLaCopia();
    void copiaRifiutataNonTocca();
    void esportaLettoDaPython();
    void rigaComando_data();
    void rigaComando();
    void discoPienoDuranteLaCopia();
    void discoPienoDuranteIlRipristino_data();
    void discoPienoDuranteIlRipristino();
    void ripristinoInterrotto();
    void rifiutatoConUnAltraPostazione();
};

void TestRipristino::ripristinoRiportaLaCopia()
{
    QTemporaryDir dir, fuori;
    const QStringList codici = Crea(dir.path());
    // Photo 1 goes into the backup; photo 3, added later, does not.
    ScriviFile(dir.filePath(u"Anagrafica/Scheda_Dipendente_1.jpg"_qs), "foto");
    const QString zip = fuori.filePath(u"copia.zip"_qs);
    QVERIFY(Manutenzione::Copia(dir.path(), zip, Quando).riuscita);
    const auto copiata = Istantanea(dir.path());

    // Changes after the copy: a card, a new photo, a work log gone, a new one.
    Campo(dir.path(), 2, TSchedaDipendente::Note, u"cambiata"_qs);
    ScriviFile(dir.filePath(u"Anagrafica/Scheda_Dipendente_3.jpg"_qs), "altra");
    QVERIFY(QFile::remove(dir.filePath(u"Archivio_Lavori/Lavori_Dipendente_CF_"_qs + codici[0] + u".pro")));
    // An empty work log for the third card, which had no log when the copy was taken.
    ScriviFile(dir.filePath(u"Archivio_Lavori/Lavori_Dipendente_CF_"_qs + codici[2] + u".pro"), {});
    const auto cambiata = Istantanea(dir.path());

    // The restore runs a day after the copy, and that time names the copy it keeps of the replaced
    // data.
    const auto esito = Manutenzione::Ripristina(dir.path(), zip, Quando.addDays(1));
    QVERIFY2(esito.riuscita, qPrintable(esito.messaggio));
    // Three cards and four files: the employee archive, the two work logs and photo 1.
    QCOMPARE(esito.messaggio, u"Ripristino eseguito: 3 schede e 4 file della copia del 01/03/2024 14:05."_qs);
    // The restored folder equals the copied one byte for byte. The changed card is back, photo 3
    // and the new log are gone, and the removed log has returned.
    QCOMPARE(SenzaCopie(Istantanea(dir.path())), copiata);
    const QStringList voci =
        QDir(dir.filePath(u"."_qs)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // The top level holds exactly these five entries, so the restore left none of its working
    // files behind.
    QCOMPARE(voci,
             (QStringList {u"Anagrafica"_qs, u"Archivio_Dipendenti.pro"_qs, u"Archivio_Lavori"_qs,
                           u"Copie_di_sicurezza"_qs, u"Documenti_Allegati"_qs}));

    // The data replaced were kept as a copy of their own, which restores them.
    const QDir copie(dir.filePath(Manutenzione::CartellaCopieRipristino));
    // The copy of the replaced data is named by the restore's time, not the backup's.
    QCOMPARE(copie.entryList(QDir::Files), QStringList {u"Orvanta_prima_del_ripristino_2024-03-02_14-05-09.zip"_qs});
    // The copy is moved out of the data folder, and the next restore reads it from there.
    QVERIFY(QFile::rename(copie.filePath(copie.entryList(QDir::Files)[0]), fuori.filePath(u"prima.zip"_qs)));
    QVERIFY(Manutenzione::Ripristina(dir.path(), fuori.filePath(u"prima.zip"_qs), Quando.addDays(2)).riuscita);
    // Restoring that copy brings back the state just before the first restore, including the new
    // photo and the new log.
    QCOMPARE(SenzaCopie(Istantanea(dir.path())), cambiata);
}

void TestRipristino::copiaRifiutataNonTocca()
{
    QTemporaryDir dir, fuori;
    Crea(dir.path());
    const QString zip = fuori.filePath(u"copia.zip"_qs);
    QVERIFY(Manutenzione::Copia(dir.path(), zip, Quando).riuscita);
    QFile f(zip);
    // Cutting the last 30 bytes breaks the end of the zip.
    QVERIFY(f.resize(f.size() - 30));
    const auto prima = Istantanea(dir.path());
    const auto esito = Manutenzione::Ripristina(dir.path(), zip, Quando);
    QVERIFY(!esito.riuscita);
    QVERIFY2(esito.messaggio.startsWith(u"Ripristino non eseguito:")
                 && esito.messaggio.endsWith(u"non sono stati toccati."),
             qPrintable(esito.messaggio));
    QCOMPARE(Istantanea(dir.path()), prima);
    // A refused restore does not even create the folder for copies of replaced data.
    QVERIFY(!QFileInfo::exists(dir.filePath(Manutenzione::CartellaCopieRipristino)));
}

void TestRipristino::esportaLettoDaPython()
{
    const QString python = QStandardPaths::findExecutable(u"python3"_qs);
    if (python.isEmpty())
        QSKIP("python3 is not installed");
    QTemporaryDir dir, fuori;
    const QStringList codici = Crea(dir.path());
    // A note with CRLF, double quotes and a semicolon exercises the CSV quoting.
    Campo(dir.path(), 1, TSchedaDipendente::Note, u"riga uno\r\nriga \"due\"; fine"_qs);
    // A short date, which the export must write out in full.
    Campo(dir.path(), 2, TSchedaDipendente::DataNasc, u"1/2/85"_qs);
    {
        TArchivioLavori a;
        a.ApriLavori(dir.filePath(u"Archivio_Lavori/Lavori_Dipendente_CF_"_qs + codici[1] + u".pro"));
        // Overwrites entry 1 of the second card's log with a short date, a semicolon in the
        // activity, and hours written as 2,50.
        a.ScriviLavoro(1, {u"3/1/24"_qs, u"Inventario; magazzino"_qs, u"Sede"_qs, u"8-10"_qs, u"2,50"_qs});
        a.ChiudiLavori();
    }
    const auto esito = Manutenzione::Esporta(dir.path(), fuori.path(), 2024);
    QVERIFY2(esito.riuscita, qPrintable(esito.messaggio));

    QProcess p;
    // The script asserts that each file starts with the UTF-8 byte order mark, reads it as
    // semicolon-separated CSV, and prints all rows as one JSON array.
    p.start(python,
            {u"-c"_qs,
             u"import csv, json, sys\n"
             "out = []\n"
             "for n in sys.argv[1:]:\n"
             "    raw = open(n, 'rb').read()\n"
             "    assert raw.startswith(b'\\xef\\xbb\\xbf')\n"
             "    with open(n, newline='', encoding='utf-8-sig') as f:\n"
             "        out.append(list(csv.reader(f, delimiter=';')))\n"
             "print(json.dumps(out))\n"_qs,
             fuori.filePath(Manutenzione::NomeCsvSchede), fuori.filePath(Manutenzione::NomeCsvLavori)});
    QVERIFY(p.waitForFinished());
    QCOMPARE(p.exitCode(), 0);
    const QJsonArray tabelle = QJsonDocument::fromJson(p.readAllStandardOutput()).array();
    const QJsonArray schede = tabelle[0].toArray();
    // A header row plus one row per card.
    QCOMPARE(schede.size(), 4);
    // The header has a number column plus one column per field.
    QCOMPARE(schede[0].toArray().size(), 1 + TSchedaDipendente::NumeroCampi);
    for (int n = 1; n <= 3; ++n) {
        const TSchedaDipendente s = Leggi(dir.path(), n);
        const QJsonArray riga = schede[n].toArray();
        QCOMPARE(riga[0].toString(), QString::number(n));
        // The two date fields are skipped here, because the export rewrites them in full form.
        for (int c = 0; c < TSchedaDipendente::NumeroCampi; ++c)
            if (c != TSchedaDipendente::DataNasc && c != TSchedaDipendente::DataAss)
                QCOMPARE(riga[1 + c].toString(), s.campo(static_cast<TSchedaDipendente::Campo>(c)));
    }
    QCOMPARE(schede[1].toArray()[1 + TSchedaDipendente::Note].toString(), u"riga uno\r\nriga \"due\"; fine"_qs);
    QCOMPARE(schede[2].toArray()[1 + TSchedaDipendente::DataNasc].toString(), u"01/02/1985"_qs);

    const QJsonArray lavori = tabelle[1].toArray();
    // A header plus eight jobs: five and three from the two logs Crea writes.
    QCOMPARE(lavori.size(), 1 + 8);
    const QString nome2 = Leggi(dir.path(), 2).campo(TSchedaDipendente::Dipendente);
    int trovate = 0;
    for (const auto &r : lavori) {
        const QJsonArray riga = r.toArray();
        // Column 0 holds the card's code and column 2 the entry number, so only the overwritten
        // entry matches.
        if (riga[0].toString() == codici[1] && riga[2].toString() == u"1") {
            ++trovate;
            // The date comes out in full form and the hours as 2,5.
            QCOMPARE(riga.toVariantList(),
                     (QVariantList {codici[1], nome2, u"1"_qs, u"03/01/2024"_qs, u"Inventario; magazzino"_qs,
                                    u"Sede"_qs, u"8-10"_qs, u"2,5"_qs}));
        }
    }
    QCOMPARE(trovate, 1);
}

void TestRipristino::rigaComando_data()
{
    QTest::addColumn<QStringList>("argomenti");
    QTest::addColumn<bool>("problema"); // a finding planted before the run
    QTest::addColumn<int>("stato");
    QTest::addColumn<QString>("atteso"); // in the output, or in the errors when the status is 1
    QTest::newRow("aiuto") << QStringList {u"--help"_qs} << false << 0 << "Uso: orvanta-manutenzione";
    // With no arguments the status is ApriFinestra, and the window opens on the default folder.
    QTest::newRow("finestra") << QStringList {} << false << Manutenzione::ApriFinestra << "";
    QTest::newRow("finestra su una cartella")
        << QStringList {u"--cartella"_qs, u"{fuori}"_qs} << false << Manutenzione::ApriFinestra << "";
    // A --cartella that does not exist is refused, even when no command follows it.
    QTest::newRow("finestra su una cartella assente")
        << QStringList {u"--cartella"_qs, u"{fuori}/manca"_qs} << false << 1 << "non esiste";
    QTest::newRow("sconosciuto") << QStringList {u"--cancella"_qs} << false << 1 << "Argomento sconosciuto: --cancella";
    QTest::newRow("senza valore") << QStringList {u"--copia"_qs} << false << 1 << "Manca il valore di --copia";
    QTest::newRow("due comandi") << QStringList {u"--verifica"_qs, u"--esporta"_qs, u"x"_qs} << false << 1
                                 << "Un solo comando per volta";
    QTest::newRow("cartella assente") << QStringList {u"--cartella"_qs, u"/nessuna/cartella"_qs, u"--verifica"_qs}
                                      << false << 1 << "La cartella /nessuna/cartella non esiste";
    QTest::newRow("verifica pulita") << QStringList {u"--verifica"_qs} << false << 0
                                     << "Verifica: 3 schede, 8 lavori, 0 problemi.";
    // An empty name on card 1 is the single planted finding. The report goes to the output, while
    // the status is 1.
    QTest::newRow("verifica con problema") << QStringList {u"--verifica"_qs} << true << 1 << "1 problemi.";
    QTest::newRow("copia in cartella") << QStringList {u"--copia"_qs, u"{fuori}"_qs} << false << 0
                                       << "Orvanta_copia_2024-03-01_14-05-09.zip";
    QTest::newRow("esporta") << QStringList {u"--esporta"_qs, u"{fuori}/csv"_qs} << false << 0
                             << "Esportazione eseguita: 3 schede e 8 lavori";
    QTest::newRow("ripristina non zip") << QStringList {u"--ripristina"_qs, u"{fuori}"_qs} << false << 1
                                        << "Ripristino non eseguito";
    QTest::newRow("copia automatica") << QStringList {u"--copia-automatica"_qs, u"{fuori}"_qs, u"--copie"_qs, u"4"_qs}
                                      << false << 0
                                      << "Copia automatica attiva: alla chiusura di Orvanta in {fuori}, tenendo le 4 ";
    QTest::newRow("copia automatica senza numero")
        << QStringList {u"--copia-automatica"_qs, u"{fuori}"_qs} << false << 0 << "tenendo le 10 più recenti";
    QTest::newRow("copie fuori misura") << QStringList {u"--copia-automatica"_qs, u"{fuori}"_qs, u"--copie"_qs,
                                                        u"100"_qs}
                                        << false << 1 << "va da 1 a 99: 100";
    QTest::newRow("copie da sole") << QStringList {u"--copie"_qs, u"3"_qs} << false << 1
                                   << "--copie si usa solo con --copia-automatica";
    QTest::newRow("copia automatica in cartella assente")
        << QStringList {u"--copia-automatica"_qs, u"{fuori}/manca"_qs} << false << 1 << "non esiste";
    QTest::newRow("nessuna copia automatica")
        << QStringList {u"--nessuna-copia-automatica"_qs} << false << 0 << "Copia automatica disattivata.";
}

void TestRipristino::rigaComando()
{
    QFETCH(QStringList, argomenti);
    QFETCH(bool, problema);
    QFETCH(int, stato);
    QFETCH(QString, atteso);
    QTemporaryDir dir, fuori;
    Crea(dir.path());
    if (problema)
        Campo(dir.path(), 1, TSchedaDipendente::Dipendente, {});
    for (QString &a : argomenti)
        a.replace(u"{fuori}"_qs, fuori.path());
    atteso.replace(u"{fuori}"_qs, fuori.path());
    QString testoUscita, testoErrori;
    QTextStream uscita(&testoUscita), errori(&testoErrori);
    QString cartellaFinestra;
    // cartellaFinestra is filled only when the status asks for the window.
    QCOMPARE(Manutenzione::EseguiRigaComando(argomenti, dir.path(), Quando, uscita, errori, &cartellaFinestra), stato);
    if (stato == Manutenzione::ApriFinestra)
        QCOMPARE(cartellaFinestra, argomenti.isEmpty() ? dir.path() : fuori.path());
    else
        QVERIFY(cartellaFinestra.isEmpty());
    uscita.flush();
    errori.flush();
    // A status of 1 puts the message among the errors.
    const QString &dove = stato == 1 ? testoErrori : testoUscita;
    // A run with a finding exits with status 1 but still writes its report to the output.
    if (problema)
        QVERIFY2(testoUscita.contains(atteso), qPrintable(testoUscita));
    else
        QVERIFY2(dove.contains(atteso), qPrintable(dove));
    // The setting written is the one the main program will read.
    const auto impostazioni = Manutenzione::LeggiCopiaAutomatica(dir.path());
    // Only a successful --copia-automatica turns the copy on. Every other row, failures included,
    // leaves it off in the fresh folder.
    QCOMPARE(impostazioni.attiva, stato == 0 && argomenti.value(0) == u"--copia-automatica");
    if (impostazioni.attiva)
        QCOMPARE(impostazioni.cartella, fuori.path());
}

void TestRipristino::discoPienoDuranteLaCopia()
{
#ifndef ORV_MANUTENZIONE
    QSKIP("built on Linux only");
#else
    const QString prlimit = QStandardPaths::findExecutable(u"prlimit"_qs);
    if (prlimit.isEmpty())
        QSKIP("prlimit is not installed");
    QTemporaryDir dir, fuori;
    Crea(dir.path());
    // Enough incompressible bytes that the zip cannot fit under the limit.
    ScriviFile(dir.filePath(u"Documenti_Allegati/grande.bin"_qs), Rumore(200000, 5));
    const auto prima = Istantanea(dir.path());
    QProcess p;
    p.start(prlimit,
            {u"--fsize=60000"_qs, QStringLiteral(ORV_MANUTENZIONE), u"--cartella"_qs, dir.path(), u"--copia"_qs,
             fuori.filePath(u"copia.zip"_qs)});
    QVERIFY(p.waitForFinished());
    // The child ends by itself with status 1 rather than being killed at the limit.
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 1);
    QVERIFY(p.readAllStandardError().contains("Copia di sicurezza non riuscita"));
    // No partial zip or hidden temporary file is left in the destination.
    QCOMPARE(QDir(fuori.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    QCOMPARE(Istantanea(dir.path()), prima);
#endif
}

void TestRipristino::discoPienoDuranteIlRipristino_data()
{
    QTest::addColumn<bool>("grandeNellaCopia"); // else among the current data
    // The copy of the current data taken first does not fit; or it does, and
    // the backup's files do not.
    QTest::newRow("copia-dei-dati-attuali") << false;
    QTest::newRow("estrazione-della-copia") << true;
}

// A restore on a disk that fills up part way leaves the current data as they
// were, and nothing of its own work behind.
void TestRipristino::discoPienoDuranteIlRipristino()
{
#ifndef ORV_MANUTENZIONE
    QSKIP("built on Linux only");
#else
    QFETCH(bool, grandeNellaCopia);
    const QString prlimit = QStandardPaths::findExecutable(u"prlimit"_qs);
    if (prlimit.isEmpty())
        QSKIP("prlimit is not installed");
    QTemporaryDir dir, fuori;
    Crea(dir.path());
    const QByteArray rumore = Rumore(200000, 6);
    const QString grande = dir.filePath(u"Documenti_Allegati/grande.bin"_qs);
    if (grandeNellaCopia)
        ScriviFile(grande, rumore);
    const QString zip = fuori.filePath(u"copia.zip"_qs);
    QVERIFY(Manutenzione::Copia(dir.path(), zip, Quando).riuscita);
    if (grandeNellaCopia)
        QVERIFY(QFile::remove(grande));
    else
        ScriviFile(grande, rumore);
    // A change made after the copy, so the current data differ from the backup.
    Campo(dir.path(), 2, TSchedaDipendente::Note, u"cambiata"_qs);
    const auto prima = Istantanea(dir.path());

    QProcess p;
    p.start(
        prlimit,
        {u"--fsize=60000"_qs, QStringLiteral(ORV_MANUTENZIONE), u"--cartella"_qs, dir.path(), u"--ripristina"_qs, zip});
    QVERIFY(p.waitForFinished());
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 1);
    QVERIFY2(p.readAllStandardError().contains("Ripristino non eseguito"), "no message of a failed restore");
    // Compared without the restore copies and presence marks, which the run may add.
    QCOMPARE(SenzaCopie(Istantanea(dir.path())), SenzaCopie(prima));
    const QStringList voci = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // No entry starting with ".ripristino" may remain: the restore's working entries must be gone
    // after the failure.
    for (const QString &voce : voci)
        QVERIFY2(!voce.startsWith(u".ripristino"), qPrintable(voce));
#endif
}

// A restore killed at each rename it makes, then taken up again: the data are
// wholly the old ones or wholly the backup's, never a mix.
void TestRipristino::ripristinoInterrotto()
{
#ifndef ORV_MANUTENZIONE
    QSKIP("built on Linux only");
#else
    const QString strace = QStandardPaths::findExecutable(u"strace"_qs);
    if (strace.isEmpty())
        QSKIP("strace is not installed");
    bool completato = false;
    int interrotti = 0;
    // Run n is killed at its n-th rename, each time in fresh folders. The loop ends at the first
    // run that completes, which means n went past its last rename.
    for (int n = 1; n <= 40 && !completato; ++n) {
        QTemporaryDir dir, fuori;
        const QStringList codici = Crea(dir.path());
        const QString zip = fuori.filePath(u"copia.zip"_qs);
        QVERIFY(Manutenzione::Copia(dir.path(), zip, Quando).riuscita);
        const auto copiata = Istantanea(dir.path());
        Campo(dir.path(), 2, TSchedaDipendente::Note, u"cambiata"_qs);
        ScriviFile(dir.filePath(u"Anagrafica/Scheda_Dipendente_3.jpg"_qs), "altra");
        QVERIFY(QFile::remove(dir.filePath(u"Archivio_Lavori/Lavori_Dipendente_CF_"_qs + codici[0] + u".pro")));
        const auto cambiata = Istantanea(dir.path());

        QProcess p;
        p.setProcessEnvironment(AmbienteSottoStrace());
        // strace's inject option sends SIGKILL on the n-th call of any of the three rename calls,
        // and -f extends this to child processes.
        const QString quando = QStringLiteral("rename,renameat,renameat2:signal=KILL:when=%1").arg(n);
        p.start(strace,
                {u"-f"_qs, u"-qq"_qs, u"-o"_qs, u"/dev/null"_qs, u"-e"_qs, u"trace=rename,renameat,renameat2"_qs,
                 u"-e"_qs, u"inject="_qs + quando, QStringLiteral(ORV_MANUTENZIONE), u"--cartella"_qs, dir.path(),
                 u"--ripristina"_qs, zip});
        QVERIFY(p.waitForFinished());
        // A run counts as complete only on a normal exit with status 0.
        completato = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        if (!completato)
            ++interrotti;
        Manutenzione::RiprendiRipristino(dir.path());
        const auto dopo = SenzaCopie(Istantanea(dir.path()));
        QVERIFY2(dopo == copiata || dopo == cambiata, qPrintable(QStringLiteral("interrotto alla rinomina %1").arg(n)));
        // A run that was killed must come back to the old data once the restore is taken up again.
        QVERIFY(completato || dopo == cambiata);
    }
    QVERIFY(completato);
    // At least five kill points were reached, so several stages of the restore were covered.
    QVERIFY(interrotti >= 5);
#endif
}

void TestRipristino::rifiutatoConUnAltraPostazione()
{
    // Another workstation is in: the restore is refused, naming it, and
    // nothing is touched; once it has left, the restore goes through.
    QTemporaryDir dir, fuori;
    Crea(dir.path());
    const QString zip = fuori.filePath(u"copia.zip"_qs);
    QVERIFY(Manutenzione::Copia(dir.path(), zip, Quando).riuscita);
    Campo(dir.path(), 2, TSchedaDipendente::Note, u"cambiata"_qs);
    QVERIFY(QDir(dir.path()).mkpath(Postazioni::NomeCartella));
    const QString marca = QDir(dir.filePath(Postazioni::NomeCartella)).filePath(u"PC-UFFICIO2-77-1.presenza"_qs);
    // A presence mark that names another workstation and its user.
    QVERIFY(ScriviTutto(marca, "postazione=PC-UFFICIO2\nutente=mario\npid=77\n"));
    QFile tenuta(marca);
    QVERIFY(tenuta.open(QIODevice::ReadWrite));
    // The lock held on the open mark is what makes that workstation count as present.
    QCOMPARE(FileSicuro::BloccaFile(tenuta, 0), FileSicuro::EsitoBlocco::Preso);
    const auto prima = Istantanea(dir.path());

    const auto esito = Manutenzione::Ripristina(dir.path(), zip, Quando.addDays(1));
    QVERIFY(!esito.riuscita);
    // The message names the workstation and user read from the mark.
    QCOMPARE(esito.messaggio,
             u"Ripristino non eseguito: la cartella è in uso su un'altra postazione: PC-UFFICIO2 (utente mario). "
             u"Chiudere il programma su quelle postazioni e riprovare. I dati attuali non sono stati toccati."_qs);
    // Nothing changed, not even the creation of a restore copies folder.
    QVERIFY(Istantanea(dir.path()) == prima);

    tenuta.close(); // the other program ends
    // The mark file is still on disk and only its lock is gone, and that is enough for the restore
    // to succeed.
    QVERIFY2(Manutenzione::Ripristina(dir.path(), zip, Quando.addDays(1)).riuscita, "dopo l'uscita");
}

QTEST_GUILESS_MAIN(TestRipristino)
#include "tst_ripristino.moc"
