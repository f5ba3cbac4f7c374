// The backup zip: what it holds, that it is taken under the save lock, and
// the zips the read-back check refuses.
#include "Cartella.h"
#include "app/FileSicuro.h"
#include "manutenzione/Copia.h"
#include "manutenzione/Esporta.h"
#include "manutenzione/Verifica.h"
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <zip.h>

#include <sys/stat.h>

using namespace CartellaProva;

namespace {

// Every entry of a zip, read through libzip: name -> bytes.
QMap<QString, QByteArray> Voci(const QString &percorso)
{
    // Returns an empty map when the file does not open as a zip, so a comparison with the expected
    // entries simply fails.
    QMap<QString, QByteArray> voci;
    zip_t *zip = zip_open(QFile::encodeName(percorso).constData(), ZIP_RDONLY, nullptr);
    if (!zip)
        return voci;
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(zip, i, 0, &st);
        // Each buffer is sized from the entry's uncompressed size in the zip's directory and then
        // filled by a single read.
        QByteArray dati(static_cast<qsizetype>(st.size), Qt::Uninitialized);
        zip_file_t *f = zip_fopen_index(zip, i, 0);
        zip_fread(f, dati.data(), dati.size());
        zip_fclose(f);
        voci.insert(QString::fromUtf8(st.name), dati);
    }
    zip_discard(zip);
    return voci;
}

// A zip of the given entries and comment, written by libzip; a link entry
// when its content starts with "->".
void ScriviZip(const QString &percorso, const QList<QPair<QByteArray, QByteArray>> &voci, const QByteArray &commento)
{
    // ZIP_TRUNCATE replaces any file already at the path.
    zip_t *zip = zip_open(QFile::encodeName(percorso).constData(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    QVERIFY(zip);
    // zip_source_buffer does not copy the bytes, and libzip reads them only when the zip is
    // closed. Each entry's data is therefore kept alive in this list until zip_close.
    QList<QByteArray> tenuti;
    for (const auto &[nome, dati] : voci) {
        tenuti << dati;
        zip_source_t *s = zip_source_buffer(zip, tenuti.last().constData(), tenuti.last().size(), 0);
        const zip_int64_t i = zip_file_add(zip, nome.constData(), s, ZIP_FL_ENC_UTF_8);
        QVERIFY(i >= 0);
        if (dati.startsWith("->"))
            zip_file_set_external_attributes(zip, i, 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777) << 16);
    }
    if (!commento.isEmpty())
        zip_set_archive_comment(zip, commento.constData(), commento.size());
    QCOMPARE(zip_close(zip), 0);
}

} // namespace

class TestCopia : public QObject
{
    Q_OBJECT
private slots:
    void copiaDellaCartella();
    void destinazioneImpossibile();
    void fileBloccato();
    void copieDuranteISalvataggi();
    void copieRifiutate_data();
    void copieRifiutate();
    void copieDanneggiate_data();
    void copieDanneggiate();
    void comandiAnnullati();
};

void TestCopia::copiaDellaCartella()
{
    QTemporaryDir dir, fuori;
    Crea(dir.path());
    ScriviFile(dir.filePath(u"Anagrafica/Scheda_Dipendente_2.jpg"_qs), "foto");
    ScriviFile(dir.filePath(u"Documenti_Allegati/contratto.pdf"_qs), "pdf");
    ScriviFile(dir.filePath(u"unins000.dll"_qs), "[Accesso]\nValore=00\n");
    ScriviFile(dir.filePath(u"orvanta"_qs), "programma, non un dato");
    // Taken before the copy, so the test can check both the zip's contents and that the folder is
    // left unchanged.
    const auto prima = Istantanea(dir.path());
    const QString zip = fuori.filePath(Manutenzione::NomeCopia(Quando));
    QCOMPARE(QFileInfo(zip).fileName(), u"Orvanta_copia_2024-03-01_14-05-09.zip"_qs);

    qint64 ultimo = -1;
    // The progress callback must never go backwards or past the total.
    const auto esito = Manutenzione::Copia(dir.path(), zip, Quando, [&](qint64 fatti, qint64 totale) {
        QVERIFY(fatti >= ultimo && fatti <= totale);
        ultimo = fatti;
    });
    QVERIFY2(esito.riuscita, qPrintable(esito.messaggio));
    // The last progress report gives 1000 done.
    QCOMPARE(ultimo, 1000);
    // Six files are copied: the employee archive and the two work logs from Crea, plus the photo,
    // the PDF and unins000.dll. The file named orvanta is left out, as the expected entries below
    // show.
    QCOMPARE(esito.file, 6);
    // Only the zip is left in the destination, with no temporary file beside it.
    QCOMPARE(QDir(fuori.path()).entryList(QDir::Files), QStringList {QFileInfo(zip).fileName()});

    auto attese = prima;
    attese.remove(u"orvanta"_qs);
    QCOMPARE(Voci(zip), attese);
    QCOMPARE(Istantanea(dir.path()), prima);

    // Reading the zip back gives the time passed to Copia, the three generated cards and the same
    // list of files.
    const auto info = Manutenzione::ControllaCopia(zip);
    QVERIFY2(info.valida, qPrintable(info.messaggio));
    QCOMPARE(info.quando, Quando);
    QCOMPARE(info.schede, 3);
    QCOMPARE(info.file, attese.keys());
}

void TestCopia::destinazioneImpossibile()
{
    QTemporaryDir dir, fuori;
    Crea(dir.path());
    const QString zip = fuori.filePath(u"manca/copia.zip"_qs);
    const auto esito = Manutenzione::Copia(dir.path(), zip, Quando);
    QVERIFY(!esito.riuscita);
    QVERIFY2(esito.messaggio.startsWith(u"Copia di sicurezza non riuscita"), qPrintable(esito.messaggio));
    // The missing parent folder is not created.
    QVERIFY(!QFileInfo::exists(QFileInfo(zip).absolutePath()));

    QTemporaryDir vuota;
    const auto senza = Manutenzione::Copia(vuota.path(), fuori.filePath(u"c.zip"_qs), Quando);
    QVERIFY(!senza.riuscita);
    // A folder without the employee archive is refused, and no zip is written.
    QVERIFY(senza.messaggio.contains(u"non c'è l'archivio dei dipendenti"));
    QVERIFY(QDir(fuori.path()).isEmpty());

    // Into the program's own data, by a roundabout path too: refused, nothing written.
    const auto prima = Istantanea(dir.path());
    // The second path reaches the same folder through "..", so the refusal must compare resolved
    // paths rather than text.
    for (const QString &dentro : {u"Archivio_Lavori/c.zip"_qs, u"Archivio_Lavori/../Archivio_Lavori/c.zip"_qs}) {
        const auto tra = Manutenzione::Copia(dir.path(), dir.filePath(dentro), Quando);
        QVERIFY(!tra.riuscita);
        QVERIFY2(tra.messaggio.contains(u"è tra i dati del programma"), qPrintable(tra.messaggio));
    }
    QCOMPARE(Istantanea(dir.path()), prima);
}

void TestCopia::fileBloccato()
{
    QTemporaryDir dir, fuori;
    const QStringList codici = Crea(dir.path());
    QFile lavori(dir.filePath(u"Archivio_Lavori/Lavori_Dipendente_CF_"_qs + codici[1] + u".pro"));
    // Held as a save holds it: on the file open for writing (a file open
    // for reading only takes a shared lock, which other readers share).
    QVERIFY(lavori.open(QIODevice::ReadWrite));
    QVERIFY(FileSicuro::Blocca(lavori, 0));
    const QString zip = fuori.filePath(u"copia.zip"_qs);
    const auto esito = Manutenzione::Copia(dir.path(), zip, Quando);
    QVERIFY(!esito.riuscita);
    QVERIFY2(esito.messaggio.contains(u"occupato da un salvataggio in corso"), qPrintable(esito.messaggio));
    // The copy gives up without leaving a partial zip behind.
    QVERIFY(QDir(fuori.path()).isEmpty());
}

void TestCopia::copieDuranteISalvataggi()
{
#ifndef ORV_RISCRITTURA
    QSKIP("the saving child is built on Linux only");
#else
    QTemporaryDir dir, fuori;
    Crea(dir.path());
    QProcess salva;
    // The child keeps appending cards while this loop takes copies.
    salva.start(QStringLiteral(ORV_RISCRITTURA), {dir.path(), QStringLiteral("accoda-molte")});
    QVERIFY(salva.waitForStarted());
    int copie = 0;
    // waitForFinished(0) only polls, so copies go on while the child runs. At least two copies are
    // taken even if the child ends first.
    while (!salva.waitForFinished(0) || copie < 2) {
        const QString zip = fuori.filePath(QStringLiteral("copia%1.zip").arg(copie));
        const auto esito = Manutenzione::Copia(dir.path(), zip, Quando);
        QVERIFY2(esito.riuscita, qPrintable(esito.messaggio));
        const QByteArray archivio = Voci(zip).value(u"Archivio_Dipendenti.pro"_qs);
        // A size that is a whole number of cards shows that no card was caught half written. The
        // next line checks that at least the three cards from Crea are there.
        QCOMPARE(archivio.size() % TSchedaDipendente::Dimensione, 0);
        QVERIFY(archivio.size() / TSchedaDipendente::Dimensione >= 3);
        ++copie;
    }
    // On a loaded machine a save may give up waiting for a copy's lock; it
    // reports that, and no card is torn either way.
    QCOMPARE(salva.exitStatus(), QProcess::NormalExit);
#endif
}

using Voce = QPair<QByteArray, QByteArray>;
Q_DECLARE_METATYPE(QList<Voce>)

void TestCopia::copieRifiutate_data()
{
    QTest::addColumn<QList<Voce>>("voci");
    QTest::addColumn<QByteArray>("commento");
    QTest::addColumn<QString>("atteso");
    // The zip comment that marks a copy as the program's own. The "altrui" row has none and is
    // refused as a foreign zip.
    const QByteArray nostra = "Orvanta copia di sicurezza;2024-03-01T14:05:09;1";
    const Voce archivio {"Archivio_Dipendenti.pro", QByteArray(3356, 'a')};
    QTest::newRow("altrui") << QList<Voce> {archivio} << QByteArray() << "non è una copia di sicurezza di Orvanta";
    QTest::newRow("senza archivio") << QList<Voce> {{"unins000.dll", "x"}} << nostra
                                    << "non contiene l'archivio dei dipendenti";
    // Each of these names is refused: a parent step, an absolute path, a folder entry, a subfolder
    // too deep, backslash separators, a top-level name that is not data, and "." or ".." parts.
    for (const char *nome :
         {"../Archivio_Dipendenti.pro", "/etc/passwd", "Archivio_Lavori/../../x", "Archivio_Lavori/",
          "Anagrafica/a/b.jpg", "Anagrafica\\..\\..\\x", "orvanta", "Documenti_Allegati/..", "Anagrafica/./x"})
        QTest::newRow(nome) << QList<Voce> {archivio, {nome, "x"}} << nostra << "contiene un percorso non ammesso";
    // The "->" content makes ScriviZip mark the entry as a symbolic link, and the check refuses
    // it.
    QTest::newRow("collegamento") << QList<Voce> {archivio, {"Documenti_Allegati/a.pdf", "->/etc/passwd"}} << nostra
                                  << "che non è un file ordinario";
}

void TestCopia::copieRifiutate()
{
    QFETCH(QList<Voce>, voci);
    QFETCH(QByteArray, commento);
    QFETCH(QString, atteso);
    QTemporaryDir dir;
    const QString zip = dir.filePath(u"c.zip"_qs);
    ScriviZip(zip, voci, commento);
    // A failed QVERIFY inside ScriviZip returns only from that helper, so the test has to stop
    // here by itself.
    if (QTest::currentTestFailed())
        return;
    const auto info = Manutenzione::ControllaCopia(zip);
    QVERIFY(!info.valida);
    QVERIFY2(info.messaggio.contains(atteso), qPrintable(info.messaggio));
    // A refused zip reports no files.
    QVERIFY(info.file.isEmpty());
}

void TestCopia::copieDanneggiate_data()
{
    QTest::addColumn<int>("taglio"); // bytes kept, or -1
    QTest::addColumn<int>("cambio"); // offset of a byte changed, or -1
    QTest::addColumn<QString>("atteso");
    QTest::newRow("metà") << 1 << -1 << "non è un file zip integro";
    QTest::newRow("senza l'ultimo byte") << 2 << -1 << "non è un file zip integro";
    QTest::newRow("vuoto") << 0 << -1 << "non è un file zip integro";
    QTest::newRow("byte cambiato nei dati") << -1 << 300 << "è danneggiata";
}

void TestCopia::copieDanneggiate()
{
    QFETCH(int, taglio);
    QFETCH(int, cambio);
    QFETCH(QString, atteso);
    QTemporaryDir dir, fuori;
    Crea(dir.path());
    const QString zip = fuori.filePath(u"copia.zip"_qs);
    QVERIFY(Manutenzione::Copia(dir.path(), zip, Quando).riuscita);
    QFile f(zip);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QByteArray dati = f.readAll();
    // A value of 0 empties the file, 1 keeps the first half, and 2 drops only the last byte.
    if (taglio >= 0)
        dati.truncate(taglio == 0 ? 0 : taglio == 1 ? dati.size() / 2 : dati.size() - 1);
    // XOR with 0x5a always changes the byte. At offset 300 the zip still opens, so the check has
    // to find the damage in the data itself.
    if (cambio >= 0)
        dati[cambio] = static_cast<char>(dati[cambio] ^ 0x5a);
    // The file is truncated before writing, so shorter content leaves no old tail. Resizing to 0
    // also moves the position back to the start, after readAll left it at the end.
    f.resize(0);
    f.write(dati);
    f.close();
    const auto info = Manutenzione::ControllaCopia(zip);
    QVERIFY(!info.valida);
    QVERIFY2(info.messaggio.contains(atteso), qPrintable(info.messaggio));
}

// Each long command stopped part way: nothing written anywhere, the folder
// as it was, and the outcome says it was stopped.
void TestCopia::comandiAnnullati()
{
    QTemporaryDir dir, fuori;
    Crea(dir.path());
    // Two MiB of incompressible bytes give each operation real work to stop.
    const QByteArray rumore = Rumore(1 << 21, 3);
    ScriviFile(dir.filePath(u"Documenti_Allegati/grande.bin"_qs), rumore);
    const auto prima = Istantanea(dir.path());
    Manutenzione::Annullamento annulla {false};
    // Sets the stop flag at the first progress report, so each command is stopped after it has
    // begun.
    const auto fermaAlPrimoPasso = [&](qint64, qint64) { annulla = true; };

    const auto copia =
        Manutenzione::Copia(dir.path(), fuori.filePath(u"copia.zip"_qs), Quando, fermaAlPrimoPasso, &annulla);
    QVERIFY(!copia.riuscita);
    QCOMPARE(copia.messaggio, u"Copia di sicurezza annullata: nessun file è stato scritto."_qs);
    // The flag is cleared before each command, because the previous command left it set.
    annulla = false;
    const auto verifica = Manutenzione::Verifica(dir.path(), 2024, fermaAlPrimoPasso, &annulla);
    QVERIFY(verifica.annullata);
    annulla = false;
    const auto esporta = Manutenzione::Esporta(dir.path(), fuori.path(), 2024, fermaAlPrimoPasso, &annulla);
    QVERIFY(!esporta.riuscita);
    QCOMPARE(esporta.messaggio, u"Esportazione annullata: nessun file è stato scritto."_qs);
    // Hidden entries are listed too, so not even a temporary file may be left in the destination.
    QCOMPARE(QDir(fuori.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    QCOMPARE(Istantanea(dir.path()), prima);

    // Not stopped, the same calls do their work.
    annulla = false;
    // With the flag clear and no callback, the copy and the check both run to the end.
    QVERIFY(Manutenzione::Copia(dir.path(), fuori.filePath(u"copia.zip"_qs), Quando, {}, &annulla).riuscita);
    QVERIFY(!Manutenzione::Verifica(dir.path(), 2024, {}, &annulla).annullata);
}

QTEST_GUILESS_MAIN(TestCopia)
#include "tst_copia.moc"
