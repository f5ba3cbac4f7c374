// The employee archive file: layout byte by byte, counts, appends, rewrites,
// creation, and failures that leave the file as it was.

#include "app/FileSicuro.h"
#include "archive/ErroreAccesso.h"
#include "archive/TArchivioDipendenti.h"
#include "common/Guasti.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The size of one card in bytes, checked against TSchedaDipendente::Dimensione below.
constexpr int R = 3356;

// Writes a field by hand at its literal offset: length byte, value, then
// whatever the slot held before (remains of older values stay).
void Campo(QByteArray &record, int offset, const QByteArray &valore, int lunghezza = -1)
{
    // A length given explicitly lets the stored length be shorter than the bytes written. For
    // example, "ROSSI MARIA" + "NI GIUSEPPE" with length 11 reads back as "ROSSI MARIA", with the
    // rest left as leftovers.
    record[offset] = static_cast<char>(lunghezza < 0 ? valore.size() : lunghezza);
    // The value starts right after its length byte and overwrites the same number of bytes, so the
    // record keeps its size.
    record.replace(offset + 1, valore.size(), valore);
}

// A card as an older program leaves it: garbage after every value.
QByteArray RecordVecchio(const QByteArray &nome)
{
    // Every byte not set below stays 'Z', including the length bytes of untouched fields, which
    // therefore read as 90.
    QByteArray record(R, 'Z');
    Campo(record, 0, nome + "NI GIUSEPPE", nome.size());
    Campo(record, 51, "F", 1);
    Campo(record, 53, "07/03/1980");
    Campo(record, 400, "RSSMRA80C47H501X");
    // Single-byte encoded note. leggeFileDiUnProgrammaPrecedente expects it back as the accented
    // and euro characters.
    Campo(record, 1599, "caff\xE8 \x80 5");
    // A full 250-byte value, which scriveComeIlFormato shows to be this field's capacity.
    Campo(record, 3105, QByteArray(250, 'd'));
    return record;
}

// A card with only the employee name and tax code set; every other field keeps its default.
TSchedaDipendente Scheda(const QString &nome, const QString &codice)
{
    TSchedaDipendente scheda;
    scheda.impostaCampo(TSchedaDipendente::Dipendente, nome);
    scheda.impostaCampo(TSchedaDipendente::CodFisc, codice);
    return scheda;
}

} // namespace

class TstArchivioDipendenti : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void disposizioneCampi();
    void leggeFileDiUnProgrammaPrecedente();
    void scriveComeIlFormato();
    void testoInCampo_data();
    void testoInCampo();
    void primoAccessoCreaFileVuoto();
    void accodaSopraByteSpuri();
    void riscritturaToccaSoloIlSuoRecord();
    void fallimentiDiAccesso_data();
    void fallimentiDiAccesso();
    void scritturaInterrottaNonLasciaTracce_data();
    void scritturaInterrottaNonLasciaTracce();
    void archivioImmutabile();
    void oltreIlNumeroDiSchede();
    void giornaleAllApertura_data();
    void giornaleAllApertura();
    void fileBloccatoDaUnAltraCopia();

private:
    // Replaced in init, so each test gets a new empty folder while the previous QTemporaryDir is
    // destroyed.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString percorso() const { return m_dir->filePath(u"Archivio_Dipendenti.pro"_s); }
};

void TstArchivioDipendenti::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
}

void TstArchivioDipendenti::disposizioneCampi()
{
    // Offsets of a few length bytes, as the format fixes them.
    QCOMPARE(TSchedaDipendente::Posizione[TSchedaDipendente::Sesso], 51);
    QCOMPARE(TSchedaDipendente::Posizione[TSchedaDipendente::CodFisc], 400);
    QCOMPARE(TSchedaDipendente::Posizione[TSchedaDipendente::Iban], 1309);
    QCOMPARE(TSchedaDipendente::Posizione[TSchedaDipendente::Note], 1599);
    QCOMPARE(TSchedaDipendente::Posizione[TSchedaDipendente::File01], 1850);
    QCOMPARE(TSchedaDipendente::Posizione[TSchedaDipendente::Desc03], 3105);
    QCOMPARE(TSchedaDipendente::Dimensione, R);
}

void TstArchivioDipendenti::leggeFileDiUnProgrammaPrecedente()
{
    QByteArray secondo = RecordVecchio("BIANCHI ANNA");
    // The second card's name is cut to the 50-byte capacity, so it reads as bytes 1 to 50.
    secondo[0] = static_cast<char>(200); // length beyond the capacity of 50
    // The 100 trailing bytes are less than a card and are not counted: ContaSchede gives 2.
    QVERIFY(ScriviTutto(percorso(), RecordVecchio("ROSSI MARIA") + secondo + QByteArray(100, 'x')));

    TArchivioDipendenti archivio(m_dir->path());
    archivio.ApriArchivio();
    QCOMPARE(archivio.ContaSchede(), 2);
    const TSchedaDipendente prima = archivio.LeggiScheda(1);
    QCOMPARE(prima.campo(TSchedaDipendente::Dipendente), u"ROSSI MARIA"_s);
    QCOMPARE(prima.campo(TSchedaDipendente::Sesso), u"F"_s);
    QCOMPARE(prima.campo(TSchedaDipendente::DataNasc), u"07/03/1980"_s);
    QCOMPARE(prima.campo(TSchedaDipendente::CodFisc), u"RSSMRA80C47H501X"_s);
    QCOMPARE(prima.campo(TSchedaDipendente::Note), u"caffè € 5"_s);
    QCOMPARE(prima.campo(TSchedaDipendente::Desc03), QString(250, u'd'));
    // Length byte 'Z' (90) beyond the capacity of 50: read as 50.
    QCOMPARE(prima.campo(TSchedaDipendente::Email), QString(50, u'Z'));
    const TSchedaDipendente seconda = archivio.LeggiScheda(2);
    QCOMPARE(seconda.campo(TSchedaDipendente::Dipendente), QString::fromLatin1(secondo.mid(1, 50)));
    archivio.ChiudiArchivio();
}

void TstArchivioDipendenti::scriveComeIlFormato()
{
    TSchedaDipendente scheda;
    // Blanks around the name are trimmed before writing: "  Rossi Mario " is stored with length
    // 11.
    scheda.impostaCampo(TSchedaDipendente::Dipendente, u"  Rossi Mario "_s);
    scheda.impostaCampo(TSchedaDipendente::Sesso, u"M"_s);
    scheda.impostaCampo(TSchedaDipendente::CodFisc, u"RSSMRA80A01H501U"_s);
    scheda.impostaCampo(TSchedaDipendente::Note, u"Città €"_s);
    scheda.impostaCampo(TSchedaDipendente::Desc03, QString(300, u'q'));

    TArchivioDipendenti archivio(m_dir->path());
    archivio.ApriArchivio();
    QCOMPARE(archivio.AccodaScheda(scheda), 1);
    archivio.ChiudiArchivio();

    // A card written new is zero-filled wherever no value lies, unlike the 'Z' padding of the old
    // cards.
    QByteArray atteso(R, '\0');
    Campo(atteso, 0, "Rossi Mario");
    Campo(atteso, 51, "M");
    Campo(atteso, 400, "RSSMRA80A01H501U");
    Campo(atteso, 1599, "Citt\xE0 \x80");
    // The 300 characters given are stored as the 250 that fit.
    Campo(atteso, 3105, QByteArray(250, 'q'));
    QCOMPARE(LeggiTutto(percorso()), atteso);
}

void TstArchivioDipendenti::testoInCampo_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("letto");
    // 60 characters given, 50 kept.
    QTest::newRow("60-in-50") << QString(60, u'a') << QString(50, u'a');
    // Tabs and line-end characters count as blanks to trim.
    QTest::newRow("blank-attorno") << u" \tBianchi \r\n"_s << u"Bianchi"_s;
    // An all-blank value is stored as empty, with length byte 0.
    QTest::newRow("tutto-blank") << u"    "_s << QString();
    // A character outside the single-byte code page is written as '?'.
    QTest::newRow("fuori-code-page") << u"Zhang \u4E2D"_s << u"Zhang ?"_s;
}

void TstArchivioDipendenti::testoInCampo()
{
    QFETCH(QString, testo);
    QFETCH(QString, letto);
    TArchivioDipendenti archivio(m_dir->path());
    archivio.ApriArchivio();
    archivio.AccodaScheda(Scheda(testo, {}));
    QCOMPARE(archivio.LeggiScheda(1).campo(TSchedaDipendente::Dipendente), letto);
    // The length byte of the first field, at offset 0, must equal the length read back.
    QCOMPARE(static_cast<unsigned char>(LeggiTutto(percorso()).at(0)), letto.size());
}

void TstArchivioDipendenti::primoAccessoCreaFileVuoto()
{
    TArchivioDipendenti archivio(m_dir->path());
    archivio.ApriArchivio();
    // A missing file is created empty on open, and it holds no cards.
    QCOMPARE(archivio.ContaSchede(), 0);
    archivio.ChiudiArchivio();
    QVERIFY(QFile::exists(percorso()));
    QCOMPARE(QFileInfo(percorso()).size(), 0);

    // An existing file is opened as it is, never emptied.
    QVERIFY(ScriviTutto(percorso(), RecordVecchio("A") + RecordVecchio("B")));
    // The same object opens again after closing, and it keeps the existing 2-card file at its
    // size.
    archivio.ApriArchivio();
    QCOMPARE(archivio.ContaSchede(), 2);
    archivio.ChiudiArchivio();
    QCOMPARE(QFileInfo(percorso()).size(), 2 * R);
}

void TstArchivioDipendenti::accodaSopraByteSpuri()
{
    const QByteArray primo = RecordVecchio("A");
    // The 500 stray bytes after the first card are not a card. The append lands at offset R over
    // them, so the file ends at exactly 2 × R.
    QVERIFY(ScriviTutto(percorso(), primo + QByteArray(500, 's')));
    TArchivioDipendenti archivio(m_dir->path());
    archivio.ApriArchivio();
    QCOMPARE(archivio.ContaSchede(), 1);
    QCOMPARE(archivio.AccodaScheda(Scheda(u"VERDI LUCA"_s, u"X"_s)), 2);
    QCOMPARE(archivio.ContaSchede(), 2);
    QCOMPARE(archivio.LeggiScheda(2).campo(TSchedaDipendente::Dipendente), u"VERDI LUCA"_s);
    archivio.ChiudiArchivio();
    const QByteArray file = LeggiTutto(percorso());
    QCOMPARE(file.size(), 2 * R);
    QCOMPARE(file.left(R), primo);
}

void TstArchivioDipendenti::riscritturaToccaSoloIlSuoRecord()
{
    // The 4 bytes "coda" after the three cards must survive a rewrite.
    const QByteArray prima = RecordVecchio("A") + RecordVecchio("B") + RecordVecchio("C") + "coda";
    QVERIFY(ScriviTutto(percorso(), prima));
    TArchivioDipendenti archivio(m_dir->path());
    archivio.ApriArchivio();
    QCOMPARE(archivio.LeggiScheda(2).campo(TSchedaDipendente::Dipendente), u"B"_s);
    archivio.ScriviScheda(2, Scheda(u"NERI PIA"_s, u"NRIPIA"_s));
    QCOMPARE(archivio.ContaSchede(), 3);
    // The read-ahead must not serve the old bytes.
    QCOMPARE(archivio.LeggiScheda(2).campo(TSchedaDipendente::Dipendente), u"NERI PIA"_s);
    archivio.ChiudiArchivio();

    const QByteArray dopo = LeggiTutto(percorso());
    QCOMPARE(dopo.size(), prima.size());
    // Only bytes R to 2 × R, card 2, may differ: the first card and the tail compare equal.
    QCOMPARE(dopo.left(R), prima.left(R));
    QCOMPARE(dopo.mid(2 * R), prima.mid(2 * R));
    QVERIFY(dopo.mid(R, R) != prima.mid(R, R));
}

void TstArchivioDipendenti::fallimentiDiAccesso_data()
{
    QTest::addColumn<QString>("caso");
    // The archive path is a directory, not a file.
    QTest::newRow("archivio-cartella") << u"cartella"_s;
    // Cards are numbered from 1, so card 0 is refused.
    QTest::newRow("leggi-zero") << u"leggi0"_s;
    // Card 3 of a 2-card file.
    QTest::newRow("leggi-oltre") << u"leggi-oltre"_s;
    QTest::newRow("riscrivi-oltre") << u"scrivi-oltre"_s;
    // A read without opening the archive first.
    QTest::newRow("leggi-chiuso") << u"chiuso"_s;
    // The program folder itself does not exist.
    QTest::newRow("cartella-programma-mancante") << u"senza-cartella"_s;
    QTest::newRow("fifo-al-posto-dell-archivio") << u"fifo"_s;
    QTest::newRow("link-a-dev-zero") << u"zero"_s;
}

void TstArchivioDipendenti::fallimentiDiAccesso()
{
    QFETCH(QString, caso);
    const QByteArray contenuto = RecordVecchio("A") + RecordVecchio("B");
    QString cartella = m_dir->path();
    if (caso == u"cartella")
        QVERIFY(QDir().mkpath(percorso()));
    else if (caso == u"senza-cartella")
        cartella = m_dir->filePath(u"non/esiste"_s);
    else if (caso == u"fifo")
        QCOMPARE(QProcess::execute(u"mkfifo"_s, {percorso()}), 0);
    else if (caso == u"zero")
        QVERIFY(QFile::link(u"/dev/zero"_s, percorso()));
    else
        QVERIFY(ScriviTutto(percorso(), contenuto));

    TArchivioDipendenti archivio(cartella);
    // A lambda lets one exception check cover whichever step fails in each case.
    auto azione = [&] {
        if (caso != u"chiuso")
            archivio.ApriArchivio();
        if (caso == u"leggi0")
            archivio.LeggiScheda(0);
        else if (caso == u"leggi-oltre" || caso == u"chiuso")
            archivio.LeggiScheda(3);
        else if (caso == u"scrivi-oltre")
            archivio.ScriviScheda(3, Scheda(u"X"_s, {}));
    };
    QVERIFY_THROWS_EXCEPTION(ErroreAccesso, azione());
    // Closing must still be possible after a failed step.
    archivio.ChiudiArchivio();
    // A failure must leave an existing regular file byte for byte as it was.
    const bool file = caso != u"cartella" && caso != u"senza-cartella" && caso != u"fifo" && caso != u"zero";
    if (file)
        QCOMPARE(LeggiTutto(percorso()), contenuto);
}

void TstArchivioDipendenti::scritturaInterrottaNonLasciaTracce_data()
{
    QTest::addColumn<bool>("accoda");
    QTest::newRow("accoda") << true;
    QTest::newRow("riscrivi") << false;
}

void TstArchivioDipendenti::scritturaInterrottaNonLasciaTracce()
{
    // A disk that fills up 1000 bytes into the record: the write fails, and
    // the file is back to its bytes before the write.
    QFETCH(bool, accoda);
    const QByteArray prima = RecordVecchio("A") + RecordVecchio("B") + "stray";
    QVERIFY(ScriviTutto(percorso(), prima));
    TArchivioDipendenti archivio(m_dir->path());
    archivio.ApriArchivio();
    {
        // The file-size limit makes the write fail 1000 bytes into the card being written. An
        // append starts at 2 × R, giving 7712; a rewrite of card 2 starts at R, giving 4356.
        LimiteDimensioneFile limite((accoda ? 2 * R : R) + 1000);
        if (!limite.attivo())
            QSKIP("setrlimit(RLIMIT_FSIZE) refused on this machine");
        const TSchedaDipendente nuova = Scheda(QString(50, u'N'), QString(16, u'C'));
        if (accoda)
            QVERIFY_THROWS_EXCEPTION(ErroreAccesso, archivio.AccodaScheda(nuova));
        else
            QVERIFY_THROWS_EXCEPTION(ErroreAccesso, archivio.ScriviScheda(2, nuova));
    }
    // The limit ended with its block, so these checks and the append below run without it.
    QCOMPARE(archivio.ContaSchede(), 2);
    archivio.ChiudiArchivio();
    // The stray tail is part of the restored bytes too.
    QCOMPARE(LeggiTutto(percorso()), prima);

    // The next action works normally.
    archivio.ApriArchivio();
    // The stray tail is not counted, so the new card is number 3.
    QCOMPARE(archivio.AccodaScheda(Scheda(u"C"_s, {})), 3);
    archivio.ChiudiArchivio();
}

void TstArchivioDipendenti::archivioImmutabile()
{
    const QByteArray prima = RecordVecchio("A");
    QVERIFY(ScriviTutto(percorso(), prima));
    // While the file is held immutable, opening must fail as an access failure and change nothing.
    Immutabile blocco(percorso());
    if (!blocco.attivo())
        QSKIP("chattr +i is not available here");
    TArchivioDipendenti archivio(m_dir->path());
    QVERIFY_THROWS_EXCEPTION(ErroreAccesso, archivio.ApriArchivio());
    QCOMPARE(LeggiTutto(percorso()), prima);
}

void TstArchivioDipendenti::oltreIlNumeroDiSchede()
{
    // Sparse files of as many cards as a card number can name, and one more:
    // the larger fails its open instead of giving negative numbers, the
    // smaller opens and refuses an append.
    const qint64 massimo = std::numeric_limits<int>::max();
    // The larger size comes first. Opening WriteOnly truncates, so the second pass resizes again
    // from zero. With R = 3356, massimo + 1 cards is 7,206,955,122,688 bytes, held as a sparse
    // file.
    for (const qint64 schede : {massimo + 1, massimo}) {
        QFile file(percorso());
        QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(schede * R));
        file.close();
        TArchivioDipendenti archivio(m_dir->path());
        if (schede > massimo) {
            QVERIFY_THROWS_EXCEPTION(ErroreAccesso, archivio.ApriArchivio());
            continue;
        }
        archivio.ApriArchivio();
        QCOMPARE(archivio.ContaSchede(), std::numeric_limits<int>::max());
        // The last card of the sparse file reads as zeros, so its name has length 0 and is empty.
        QCOMPARE(archivio.LeggiScheda(archivio.ContaSchede()).campo(TSchedaDipendente::Dipendente), QString());
        // An append would need card number massimo + 1, which an int cannot hold.
        QVERIFY_THROWS_EXCEPTION(ErroreAccesso, archivio.AccodaScheda(Scheda(u"X"_s, {})));
        archivio.ChiudiArchivio();
        // The refused append leaves the size unchanged.
        QCOMPARE(QFileInfo(percorso()).size(), schede * R);
    }
    // The huge sparse file is removed here rather than left to the temporary folder.
    QFile::remove(percorso());
}

void TstArchivioDipendenti::giornaleAllApertura_data()
{
    QTest::addColumn<QString>("caso");
    QTest::newRow("intero") << u"intero"_s; // the old bytes go back
    QTest::newRow("troncato") << u"troncato"_s; // cut while written: ignored
    QTest::newRow("impronta-sbagliata") << u"impronta"_s;
    QTest::newRow("fifo") << u"fifo"_s; // not a file: the open fails
    QTest::newRow("archivio-sostituito") << u"sostituito"_s; // not the file it was written for
}

void TstArchivioDipendenti::giornaleAllApertura()
{
    QFETCH(QString, caso);
    const QByteArray prima = RecordVecchio("A") + RecordVecchio("B") + RecordVecchio("C");
    QVERIFY(ScriviTutto(percorso(), prima));
    // The journal sits beside the archive, under the archive's name plus EstensioneDiario.
    const QString giornale = percorso() + FileRecord::EstensioneDiario;
    {
        // Every write past 1000 bytes into card 2 fails: the undo cannot be
        // sure of the old bytes, so the journal stays for the next open.
        TArchivioDipendenti archivio(m_dir->path());
        archivio.ApriArchivio();
        LimiteDimensioneFile limite(R + 1000);
        if (!limite.attivo())
            QSKIP("setrlimit(RLIMIT_FSIZE) refused on this machine");
        // The rewrite of card 2 is cut off by the limit set above, and the failure leaves its
        // journal on disk.
        QVERIFY_THROWS_EXCEPTION(ErroreAccesso, archivio.ScriviScheda(2, Scheda(QString(50, u'N'), {})));
    }
    QVERIFY(QFile::exists(giornale));
    {
        TArchivioDipendenti archivio(m_dir->path());
        // The next open uses the leftover journal: the archive is back to its earlier bytes and
        // the journal is gone.
        archivio.ApriArchivio();
        archivio.ChiudiArchivio();
    }
    QCOMPARE(LeggiTutto(percorso()), prima);
    QVERIFY(!QFile::exists(giornale));

    // A torn card 2 and the journal that puts it back.
    QByteArray strappato = prima;
    // Card 2 torn: its first 1000 bytes are overwritten with 'N'.
    strappato.replace(R, 1000, QByteArray(1000, 'N'));
    QVERIFY(ScriviTutto(percorso(), strappato));
    // A journal built by hand: the 8-byte header, three 64-bit values in the machine's byte order,
    // the bytes card 2 held before the tear, and a SHA-256 of everything before it.
    QByteArray diario("ORVDIAR1", 8);
    for (const qint64 v : {qint64(R), qint64(3 * R), qint64(R)})
        diario.append(reinterpret_cast<const char *>(&v), 8);
    diario += prima.mid(R, R);
    diario += QCryptographicHash::hash(diario, QCryptographicHash::Sha256);
    // Dropping 40 bytes removes the 32-byte hash and 8 bytes of the saved card.
    if (caso == u"troncato")
        diario.chop(40);
    else if (caso == u"impronta")
        diario[diario.size() - 1] = char(diario.back() ^ 1);
    // The archive is replaced by a single different card, which the journal no longer matches.
    if (caso == u"sostituito") {
        strappato = RecordVecchio("Z");
        QVERIFY(ScriviTutto(percorso(), strappato));
    }
    if (caso == u"fifo")
        QCOMPARE(QProcess::execute(u"mkfifo"_s, {giornale}), 0);
    else
        QVERIFY(ScriviTutto(giornale, diario));

    TArchivioDipendenti archivio(m_dir->path());
    if (caso == u"fifo") {
        QVERIFY_THROWS_EXCEPTION(ErroreAccesso, archivio.ApriArchivio());
        QCOMPARE(LeggiTutto(percorso()), strappato);
        return;
    }
    archivio.ApriArchivio();
    // Cards are counted from the file as it stands: 3 for the torn archive, 1 for the replaced
    // one.
    QCOMPARE(archivio.ContaSchede(), int(strappato.size() / R));
    archivio.ChiudiArchivio();
    // Only the intact journal restores the earlier bytes. In the other cases the archive stays as
    // written, and the journal is deleted in every case.
    QCOMPARE(LeggiTutto(percorso()), caso == u"intero" ? prima : strappato);
    QVERIFY(!QFile::exists(giornale));
}

void TstArchivioDipendenti::fileBloccatoDaUnAltraCopia()
{
    // Another copy of the program holds the archive's lock for longer than
    // a write waits: the save fails as an access failure and writes nothing.
    const QByteArray prima = RecordVecchio("A") + RecordVecchio("B");
    QVERIFY(ScriviTutto(percorso(), prima));
    QProcess altra;
    // flock holds an exclusive lock while the shell waits for a line on its input, so closing that
    // input releases the lock.
    altra.start(u"flock"_s, {u"-x"_s, percorso(), u"-c"_s, u"read riga"_s}); // until its input closes
    QVERIFY(altra.waitForStarted());
    QFile prova(percorso());
    QVERIFY(prova.open(QIODevice::ReadOnly));
    // Tries the lock with a second argument of 0 and releases it at once if taken. The retrying
    // check then waits until the other process really holds the lock, so the test does not race
    // its start.
    const auto libero = [&prova] {
        const bool preso = FileSicuro::Blocca(prova, 0);
        if (preso)
            FileSicuro::Sblocca(prova);
        return preso;
    };
    QTRY_VERIFY(!libero());
    TArchivioDipendenti archivio(m_dir->path());
    archivio.ApriArchivio();
    QVERIFY_THROWS_EXCEPTION(ErroreAccesso, archivio.AccodaScheda(Scheda(u"C"_s, {})));
    // Rewriting an existing card fails in the same way as an append.
    QVERIFY_THROWS_EXCEPTION(ErroreAccesso, archivio.ScriviScheda(1, Scheda(u"C"_s, {})));
    archivio.ChiudiArchivio();
    QCOMPARE(LeggiTutto(percorso()), prima);
    // Closing the input ends read: flock exits and drops its lock.
    altra.closeWriteChannel();
    QVERIFY(altra.waitForFinished());

    // Once the other copy is done, the save goes through.
    archivio.ApriArchivio();
    QCOMPARE(archivio.AccodaScheda(Scheda(u"C"_s, {})), 3);
    archivio.ChiudiArchivio();
}

// No QApplication is needed: the archive tests use no widgets.
QTEST_APPLESS_MAIN(TstArchivioDipendenti)
#include "tst_archivio_dipendenti.moc"
