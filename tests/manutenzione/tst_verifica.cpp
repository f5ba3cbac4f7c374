// The check of a program folder: each kind of problem, planted in a small
// generated folder, is reported once and names its card; nothing is written.
#include "Cartella.h"
#include "app/FileSicuro.h"
#include "archive/Storico.h"
#include "archive/TArchivioLavori.h"
#include "manutenzione/IndiceCodici.h"
#include "manutenzione/Verifica.h"
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using namespace CartellaProva;

// Each private slot is run as a separate test by QTEST_GUILESS_MAIN, and each one builds its own
// folder in a QTemporaryDir, so no test sees another's damage.
class TestVerifica : public QObject
{
    Q_OBJECT
private slots:
    void cartellaGenerataSenzaRilievi();
    void problemi_data();
    void problemi();
    void fileBloccatoNonLetto();
    void codiciDoppiInOrdine();
};

// Checks the untouched generated folder: no findings, three cards, eight jobs, and a progress
// callback that is called once per card with a total of 3.
void TestVerifica::cartellaGenerataSenzaRilievi()
{
    QTemporaryDir dir;
    Crea(dir.path());
    QList<qint64> passi;
    const auto esito = Manutenzione::Verifica(dir.path(), 2024, [&](qint64 fatti, qint64 totale) {
        QCOMPARE(totale, 3);
        passi << fatti;
    });
    QCOMPARE(esito.rilievi, QStringList());
    QCOMPARE(esito.schede, 3);
    QCOMPARE(esito.lavori, 8);
    // The callback calls arrive in card order, each carrying the count done so far, so three cards
    // give exactly 1, 2, 3 and no separate call for the start or the end.
    QCOMPARE(passi, (QList<qint64> {1, 2, 3}));
}

using Guasto = std::function<void(const QString &cartella, const QStringList &codici)>;
// The declaration lets the std::function be stored as a QTest data column and taken back by QFETCH
// in problemi.
Q_DECLARE_METATYPE(Guasto)

void TestVerifica::problemi_data()
{
    // Each row pairs a function that damages a freshly generated folder with the text the single
    // finding must contain; the function gets the folder path and the codes Crea returned, in card
    // order.
    QTest::addColumn<Guasto>("guasto");
    // {n} stands for the card n's name as the finding shows it.
    QTest::addColumn<QString>("atteso");
    const auto archivio = [](const QString &c) { return QDir(c).filePath(TArchivioDipendenti::NomeFile); };
    // Builds the path of the job register of the card holding the given code; the registers are
    // found by code, not by card number.
    const auto lavori = [](const QString &c, const QString &codice) {
        return QDir(c).filePath(QStringLiteral("Archivio_Lavori/Lavori_Dipendente_CF_") + codice + u".pro");
    };

    QTest::newRow("coda") << Guasto([=](const QString &c, auto) {
        // The finding expects 100 bytes trailing the records, so the write must land after the
        // last record of the archive.
        ScriviFile(archivio(c), QByteArray(100, 'x'), true);
    }) << "Archivio_Dipendenti.pro: 100 byte in coda";
    QTest::newRow("coda lavori") << Guasto([=](const QString &c, const QStringList &cf) {
        // cf[1] is card 2's code, which matches the %2 that problemi substitutes into the expected
        // text.
        ScriviFile(lavori(c, cf[1]), QByteArray(7, 'x'), true);
    }) << "Lavori_Dipendente_CF_%2.pro: 7 byte in coda";
    QTest::newRow("lunghezza") << Guasto([=](const QString &c, auto) {
        QFile f(archivio(c));
        QVERIFY(f.open(QIODevice::ReadWrite));
        // Record n starts at (n - 1) * Dimensione, so this offset reaches card 2's Sesso field;
        // the byte written is read back as a declared length of 9 against the field's limit of 1.
        f.seek(TSchedaDipendente::Dimensione + TSchedaDipendente::Posizione[TSchedaDipendente::Sesso]);
        f.write("\x09", 1);
    }) << "{2}: il campo Sesso dichiara 9 caratteri, più dei 1";
    QTest::newRow("lunghezza lavoro") << Guasto([=](const QString &c, const QStringList &cf) {
        QFile f(lavori(c, cf[0]));
        QVERIFY(f.open(QIODevice::ReadWrite));
        // The offset 2 * Dimensione is the third job record, which the finding reports as "lavoro
        // n. 3"; the byte 0xff is read as a length of 255.
        f.seek(2 * TSchedaLavoro::Dimensione + TSchedaLavoro::Posizione[TSchedaLavoro::Luogo]);
        f.write("\xff", 1);
    }) << "{1}, lavoro n. 3: il campo Luogo dichiara 255 caratteri";
    QTest::newRow("diario") << Guasto([=](const QString &c, auto) { ScriviFile(archivio(c) + u".ripristino", "x"); })
                            << "Archivio_Dipendenti.pro.ripristino: diario di un salvataggio interrotto";
    QTest::newRow("nome vuoto") << Guasto([](const QString &c, auto) {
        // With the name emptied, the finding cannot show the card's name, so it falls back to the
        // card number followed by "(senza nome)".
        Campo(c, 1, TSchedaDipendente::Dipendente, {});
    }) << "scheda n. 1 (senza nome): il nome del dipendente è vuoto";
    QTest::newRow("codice vuoto") << Guasto([](const QString &c, auto) { Campo(c, 3, TSchedaDipendente::CodFisc, {}); })
                                  << "{3}: il codice fiscale è vuoto";
    QTest::newRow("codice errato") << Guasto([](const QString &c, auto) {
        Campo(c, 3, TSchedaDipendente::CodFisc, u"RSSMRA80A01H501A"_qs);
    }) << "{3}: il codice fiscale RSSMRA80A01H501A non supera il controllo";
    QTest::newRow("partita iva") << Guasto([](const QString &c, auto) {
        Campo(c, 2, TSchedaDipendente::PartitaIva, u"12345678901"_qs);
    }) << "{2}: la partita IVA 12345678901 non supera il controllo";
    QTest::newRow("iban") << Guasto([](const QString &c, auto) {
        Campo(c, 2, TSchedaDipendente::Iban, u"IT00X0306909606100000000001"_qs);
    }) << "{2}: l'IBAN IT00X0306909606100000000001 non supera il controllo";
    QTest::newRow("codice doppio") << Guasto([](const QString &c, const QStringList &cf) {
        // Copying card 1's code onto card 3 must give a single finding that lists both cards in
        // archive order, not one finding for each card.
        Campo(c, 3, TSchedaDipendente::CodFisc, cf[0]);
    }) << "Stesso codice fiscale %1 su più schede: {1}, {3}.";
    QTest::newRow("lavori senza scheda") << Guasto([=](const QString &c, auto) {
        ScriviFile(lavori(c, u"ZZZZZZ00Z00Z000Z"_qs), {});
    }) << "Archivio_Lavori/Lavori_Dipendente_CF_ZZZZZZ00Z00Z000Z.pro: registro dei lavori di nessuna scheda";
    QTest::newRow("data") << Guasto([=](const QString &c, const QStringList &cf) {
        TArchivioLavori a;
        a.ApriLavori(lavori(c, cf[1]));
        // Card 2's register already holds three jobs, so the appended job is reported as n. 4.
        a.AccodaLavoro({u"31/02/2024"_qs, u"Inventario"_qs, u"Sede"_qs, u"8-10"_qs, u"2"_qs});
        a.ChiudiLavori();
    }) << "{2}, lavoro n. 4: la data \"31/02/2024\" non è valida";
    QTest::newRow("ore") << Guasto([=](const QString &c, const QStringList &cf) {
        TArchivioLavori a;
        a.ApriLavori(lavori(c, cf[0]));
        // ScriviLavoro overwrites an existing job, and its index agrees with the job number in the
        // finding.
        a.ScriviLavoro(2, {u"03/01/2024"_qs, u"Inventario"_qs, u"Sede"_qs, u"8-10"_qs, u"due"_qs});
        a.ChiudiLavori();
    }) << "{1}, lavoro n. 2: le ore \"due\" non sono un numero";
    QTest::newRow("foto oltre") << Guasto([](const QString &c, auto) {
        ScriviFile(QDir(c).filePath(u"Anagrafica/Scheda_Dipendente_4.jpg"_qs), "jpg");
    }) << "Anagrafica/Scheda_Dipendente_4.jpg: foto di nessuna scheda";
    QTest::newRow("foto zero") << Guasto([](const QString &c, auto) {
        // The leading zero in "01" keeps the photo from being matched to card 1.
        ScriviFile(QDir(c).filePath(u"Anagrafica/Scheda_Dipendente_01.jpg"_qs), "jpg");
    }) << "Anagrafica/Scheda_Dipendente_01.jpg: foto di nessuna scheda";
    QTest::newRow("allegato") << Guasto([](const QString &c, auto) {
        Campo(c, 2, TSchedaDipendente::File02, u"contratto.pdf"_qs);
    }) << "{2}: manca il documento allegato \"contratto.pdf\"";
    QTest::newRow("allegato fuori") << Guasto([](const QString &c, auto) {
        // A name that climbs out of the folder is reported as unusable as a file name, not as a
        // missing attachment.
        Campo(c, 1, TSchedaDipendente::File01, u"../Archivio_Dipendenti.pro"_qs);
    }) << "{1}: il documento allegato \"../Archivio_Dipendenti.pro\" ha un nome che non può essere un file";
    // A history whose second entry was edited by hand: an IBAN put back.
    QTest::newRow("storico alterato") << Guasto([](const QString &c, auto) {
        // Writes one history entry per card, so the hand edit below falls on the entry for card 2.
        Storico::TStorico storico(c);
        for (int n = 1; n <= 3; ++n) {
            Storico::Voce voce;
            voce.quando = QDateTime(QDate(2024, 3, n), QTime(9, 0));
            voce.scheda = n;
            voce.id = Storico::NuovoId();
            voce.modifiche = {{u"IBAN"_qs, u"IT60X0542811101000000123456"_qs, u"IT02L1234512345123456789012"_qs}};
            storico.Accoda(voce);
        }
        QFile file(QDir(c).filePath(Storico::NomeFile));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray dati = file.readAll();
        file.close();
        // The search starts just past the first newline, so only the second entry's new IBAN
        // changes; 27 is the length of that IBAN, so its last two digits are replaced.
        const qsizetype seconda = dati.indexOf('\n') + 1;
        dati.replace(dati.indexOf("IT02L1234512345123456789012", seconda), 27, "IT02L1234512345123456789099");
        ScriviFile(file.fileName(), dati);
    }) << "le voci dalla n. 2 in poi non sono garantite (la prima riguarda la {2})";
}

void TestVerifica::problemi()
{
    // Names are substituted before the damage because some rows change a name, while the codes do
    // not depend on it.
    QFETCH(Guasto, guasto);
    QFETCH(QString, atteso);
    QTemporaryDir dir;
    const QStringList codici = Crea(dir.path());
    for (int n = 1; n <= 3; ++n) {
        const QString nome = Leggi(dir.path(), n).campo(TSchedaDipendente::Dipendente);
        atteso.replace(QStringLiteral("{%1}").arg(n), Manutenzione::NomeScheda(n, nome));
    }
    guasto(dir.path(), codici);
    // A failed QVERIFY inside a damage function returns only from that lambda, so the failure is
    // checked here to stop the test.
    if (QTest::currentTestFailed())
        return;
    atteso.replace(u"%1"_qs, codici[0]).replace(u"%2"_qs, codici[1]);
    // The snapshots around Verifica prove that the check writes nothing to the folder, not even on
    // a damaged one.
    const auto prima = Istantanea(dir.path());

    const auto esito = Manutenzione::Verifica(dir.path(), 2024);
    // The count must be exactly one, so one damage must produce neither a second finding nor a
    // repeated one.
    QCOMPARE(esito.rilievi.size(), 1);
    QVERIFY2(esito.rilievi[0].contains(atteso), qPrintable(esito.rilievi[0] + u" <> " + atteso));
    QCOMPARE(Istantanea(dir.path()), prima);
}

void TestVerifica::fileBloccatoNonLetto()
{
    QTemporaryDir dir;
    Crea(dir.path());
    // The archive is opened for writing because, as the comment below says, the lock must be taken
    // through a description that is not shared with other readers.
    QFile archivio(QDir(dir.path()).filePath(TArchivioDipendenti::NomeFile));
    QVERIFY(archivio.open(QIODevice::ReadWrite));
    // A lock taken through another open file description, as another program's save holds it
    // (on the file open for writing: one open for reading only is shared with other readers).
    QVERIFY(FileSicuro::Blocca(archivio, 0));
    // The busy archive is reported first and is not read at all, which is why zero cards are
    // counted.
    const auto esito = Manutenzione::Verifica(dir.path(), 2024);
    QVERIFY(!esito.rilievi.isEmpty());
    QVERIFY2(esito.rilievi[0].contains(u"Archivio_Dipendenti.pro: occupato da un salvataggio in corso"),
             qPrintable(esito.rilievi.join(u'\n')));
    QCOMPARE(esito.schede, 0);
}

void TestVerifica::codiciDoppiInOrdine()
{
    // Codes held by more than one card come in the order of their first
    // cards, each with all its cards in archive order.
    Manutenzione::IndiceCodici indice;
    // Codes A and B each appear on several cards, and B's first card comes before A's; that is why
    // B is expected first among the duplicates.
    const QList<QPair<QString, int>> schede {{u"B"_qs, 1},
                                             {u"A"_qs, 2},
                                             {u"C"_qs, 3},
                                             {u"A"_qs, 4},
                                             {u"B"_qs, 5},
                                             {u"A"_qs, 6},
                                             {u"RSSMRA80A01H501U"_qs, 7}};
    for (const auto &[codice, numero] : schede)
        indice.aggiungi(codice, numero);
    const auto doppi = indice.doppi();
    QCOMPARE(doppi.size(), 2);
    QCOMPARE(doppi[0].codice, u"B"_qs);
    QCOMPARE(doppi[0].schede, (QList<int> {1, 5}));
    QCOMPARE(doppi[1].codice, u"A"_qs);
    QCOMPARE(doppi[1].schede, (QList<int> {2, 4, 6}));
    QCOMPARE(indice.prima(u"C"_qs), 3);
    QCOMPARE(indice.prima(u"RSSMRA80A01H501U"_qs), 7);
    // prima returns 0 for a code that no card holds; card numbers start at 1, so 0 is never a real
    // card.
    QCOMPARE(indice.prima(u"D"_qs), 0);
    // A code that only begins with a stored code is not matched; a lookup must match the whole
    // code.
    QCOMPARE(indice.prima(u"RSSMRA80A01H501UX"_qs), 0);
}

// The guiless main runs the tests without widgets, which is enough here because Verifica shows no
// window.
QTEST_GUILESS_MAIN(TestVerifica)
#include "tst_verifica.moc"
