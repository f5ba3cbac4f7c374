// The change history: lines that hold any text, a chain that tells an edited,
// removed or cut entry, an index that finds a card's entries and is made
// again when it does not match, and a line cut short by a crash.
#include "archive/Storico.h"
#include "archive/TArchivioDipendenti.h"
#include "archive/TArchivioLavori.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace Storico;

namespace {

// Builds a card entry with a fixed workstation, user and kind. The employee name carries the card
// number, so entries for different cards differ. Each call draws a new id from NuovoId. The numero
// field is left unset, because Accoda writes it into the entry it is given.
Voce NuovaVoce(int scheda, QList<Modifica> modifiche,
               const QDateTime &quando = QDateTime(QDate(2026, 5, 4), QTime(9, 30)))
{
    Voce voce;
    voce.quando = quando;
    voce.postazione = u"UFFICIO-2"_s;
    voce.utente = u"mrossi"_s;
    voce.tipo = Tipo::Scheda;
    voce.scheda = scheda;
    voce.dipendente = u"ROSSI MARIO %1"_s.arg(scheda);
    voce.id = NuovoId();
    voce.modifiche = std::move(modifiche);
    return voce;
}

// Splits the whole file on '\n' and drops the empty element left by a final newline, so "a\nb\n"
// yields two lines, not three. A file that cannot be opened yields an empty list, the same as an
// empty file.
QList<QByteArray> Righe(const QString &percorso)
{
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> righe = file.readAll().split('\n');
    if (!righe.isEmpty() && righe.last().isEmpty())
        righe.removeLast();
    return righe;
}

// Rewrites the file from scratch, with a newline after every line unless ultimoAcapo is false.
// Passing false leaves the last line without its end, as an interrupted append would. A failed
// QVERIFY here returns from this helper only, not from the calling test.
void Scrivi(const QString &percorso, const QList<QByteArray> &righe, bool ultimoAcapo = true)
{
    QFile file(percorso);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QByteArray dati = righe.join('\n');
    if (ultimoAcapo && !righe.isEmpty())
        dati += '\n';
    file.write(dati);
}

} // namespace

// Qt Test runs each private slot as one test function. A slot ending in _data supplies the rows
// that its twin reads with QFETCH.
class TstStorico : public QObject
{
    Q_OBJECT

private slots:
    void rigaContieneOgniTesto_data();
    void rigaContieneOgniTesto();
    void righeNonVoci_data();
    void righeNonVoci();
    void differenze();
    void vociDellaSchedaDallaPiuRecente();
    void indiceRifattoQuandoNonCorrisponde_data();
    void indiceRifattoQuandoNonCorrisponde();
    void rigaTroncataTolta();
    void verificaTrovaIlGuasto_data();
    void verificaTrovaIlGuasto();
    void vociRecenti();
    void salvataggi_data();
    void salvataggi();
};

// The rows hold characters that a single-line, tab-separated format must escape. The tab separator
// is visible in the replacements at 114-116. The rows are tabs, newlines, CR-LF, backslashes that
// already look like escapes, and letters outside ASCII. The empty text checks that an absent value
// survives too.
void TstStorico::rigaContieneOgniTesto_data()
{
    QTest::addColumn<QString>("testo");
    QTest::newRow("vuoto") << QString();
    QTest::newRow("tabulazioni e a capo") << u"a\tb\nc\r\nd"_s;
    QTest::newRow("barre rovesciate") << u"C:\\Documenti\\t\\n\\"_s;
    QTest::newRow("lettere di ogni alfabeto") << u"Łukasz Ștefan 東京 €"_s;
}

void TstStorico::rigaContieneOgniTesto()
{
    QFETCH(QString, testo);
    // The same text goes into both the old and the new value of the changes, as well as the name
    // and workstation. Every text field of the line is exercised at once.
    Voce voce = NuovaVoce(7, {{u"IBAN"_s, testo, u"IT60X0542811101000000123456"_s}, {u"Note"_s, u"x"_s, testo}});
    voce.numero = 3;
    voce.dipendente = testo;
    voce.postazione = testo;
    // The second argument to Riga is the value carried over from the previous line. Here it is 64
    // bytes of 'a'; 210 shows that in a real history it is the last tab field of the previous
    // line.
    const QByteArray riga = Riga(voce, QByteArray(64, 'a'));
    QVERIFY(!riga.contains('\n'));
    const std::optional<Voce> letta = LeggiRiga(riga);
    QVERIFY(letta);
    QCOMPARE(letta->numero, 3);
    QCOMPARE(letta->quando, voce.quando);
    QCOMPARE(letta->dipendente, testo);
    QCOMPARE(letta->postazione, testo);
    QCOMPARE(letta->modifiche, voce.modifiche);
    QCOMPARE(letta->id, voce.id);
    // The checksum depends on the entry before.
    QVERIFY(Riga(voce, QByteArray(64, 'b')) != riga);
}

void TstStorico::righeNonVoci_data()
{
    QTest::addColumn<QByteArray>("riga");
    // One valid line is written with no previous value, and each row spoils exactly one part of
    // it. Every row must then be rejected by LeggiRiga rather than read with wrong values.
    const QByteArray buona = Riga(NuovaVoce(1, {{u"Sesso"_s, u"M"_s, u"F"_s}}), {});
    QTest::newRow("vuota") << QByteArray();
    QTest::newRow("troncata") << buona.chopped(1);
    // The change count precedes the field name. Raising it from 1 to 2 makes the line promise a
    // change it does not hold.
    QTest::newRow("conteggio sbagliato") << QByteArray(buona).replace("\t1\tSesso", "\t2\tSesso");
    QTest::newRow("escape ignoto") << QByteArray(buona).replace("UFFICIO", "UFF\\qICIO");
    QTest::newRow("tipo ignoto") << QByteArray(buona).replace("\tscheda\t", "\tfoto\t");
    QTest::newRow("data illeggibile") << QByteArray(buona).replace("2026-05-04", "2026-13-04");
    // The entry number is replaced by 20 digits, which exceed the qint64 maximum of
    // 9223372036854775807. The mid() call keeps everything from the first tab, so only the number
    // field changes.
    QTest::newRow("numero enorme") << QByteArray("99999999999999999999") + buona.mid(buona.indexOf('\t'));
}

void TstStorico::righeNonVoci()
{
    QFETCH(QByteArray, riga);
    QVERIFY(!LeggiRiga(riga));
}

void TstStorico::differenze()
{
    // A card compared with its own copy gives no changes. After two fields are set, the changes
    // come back in the order shown. Each change uses the field's display name, and an empty old
    // value stands for a field that was never filled.
    TSchedaDipendente prima, dopo;
    prima.impostaCampo(TSchedaDipendente::Dipendente, u"ROSSI MARIO");
    prima.impostaCampo(TSchedaDipendente::Iban, u"IT60X0542811101000000123456");
    dopo = prima;
    QVERIFY(DifferenzeScheda(prima, dopo).isEmpty());
    dopo.impostaCampo(TSchedaDipendente::Iban, u"IT02L1234512345123456789012");
    dopo.impostaCampo(TSchedaDipendente::File02, u"contratto.pdf");
    const QList<Modifica> attese = {
        {u"IBAN"_s, u"IT60X0542811101000000123456"_s, u"IT02L1234512345123456789012"_s},
        {u"Allegato 2"_s, {}, u"contratto.pdf"_s},
    };
    QCOMPARE(DifferenzeScheda(prima, dopo), attese);
    // Only totOre differs between the two jobs, so exactly one change is reported, under the name
    // "Ore".
    const Lavoro a {u"01/02/2026"_s, u"Inventario"_s, u"Magazzino"_s, u"18-20"_s, u"2"_s};
    Lavoro b = a;
    b.totOre = u"2,5"_s;
    QCOMPARE(DifferenzeLavoro(a, b), (QList<Modifica> {{u"Ore"_s, u"2"_s, u"2,5"_s}}));
}

void TstStorico::vociDellaSchedaDallaPiuRecente()
{
    QTemporaryDir cartella;
    TStorico storico(cartella.path());
    QVERIFY(storico.VociScheda(1).isEmpty()); // no history yet
    // Card is i % 3 + 1, so card 2 gets i = 1, 4, …, 28, which is 10 entries. Accoda numbers them
    // i + 1, giving 2, 5, …, 29.
    for (int i = 0; i < 30; ++i) {
        Voce voce = NuovaVoce(i % 3 + 1, {{u"Note"_s, QString::number(i), QString::number(i + 1)}});
        storico.Accoda(voce);
        QCOMPARE(voce.numero, i + 1);
    }
    const QList<Voce> voci = storico.VociScheda(2);
    QCOMPARE(voci.size(), 10);
    // Entries come back newest first: number 29 opens the list and number 2 closes it.
    QCOMPARE(voci.first().numero, 29);
    QCOMPARE(voci.last().numero, 2);
    QVERIFY(storico.Contiene(voci[4].id));
    QVERIFY(!storico.Contiene(NuovoId()));
    // The check reads the whole history from disk and must find all 30 entries with no problem.
    const Verifica esito = VerificaStorico(cartella.path());
    QVERIFY2(esito.problema.isEmpty(), qPrintable(esito.problema));
    QCOMPARE(esito.voci, 30);
}

void TstStorico::indiceRifattoQuandoNonCorrisponde_data()
{
    QTest::addColumn<QString>("guasto");
    QTest::newRow("indice cancellato") << u"cancellato"_s;
    QTest::newRow("indice rovinato") << u"rovinato"_s;
    QTest::newRow("indice indietro") << u"indietro"_s;
    QTest::newRow("cronologia sostituita") << u"sostituita"_s;
}

void TstStorico::indiceRifattoQuandoNonCorrisponde()
{
    QFETCH(QString, guasto);
    QTemporaryDir cartella;
    const QString indice = QDir(cartella.path()).filePath(NomeIndice);
    const QString percorso = QDir(cartella.path()).filePath(NomeFile);
    TStorico storico(cartella.path());
    // Card is i % 2 + 1, so card 2 receives i = 1, 3, 5, which is 3 entries. The index file is
    // written alongside these entries.
    for (int i = 0; i < 6; ++i) {
        Voce voce = NuovaVoce(i % 2 + 1, {{u"Note"_s, {}, QString::number(i)}});
        storico.Accoda(voce);
    }
    if (guasto == u"cancellato"_s) {
        QVERIFY(QFile::remove(indice));
    } else if (guasto == u"rovinato"_s) {
        QFile file(indice);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Overwrites four bytes at offset 30 inside the index, leaving a file of the same size
        // whose content no longer fits the history.
        file.seek(30);
        file.write("\xff\xff\xff\xff");
    } else if (guasto == u"indietro"_s) {
        // Entries appended by a program that could not update the index.
        QFile::copy(indice, indice + u".vecchio"_s);
        Voce voce = NuovaVoce(2, {{u"Note"_s, {}, u"ultima"_s}});
        storico.Accoda(voce);
        QVERIFY(QFile::remove(indice));
        QVERIFY(QFile::rename(indice + u".vecchio"_s, indice));
    } else {
        // Another history of the same length in its place (a restored copy).
        QList<QByteArray> righe;
        QByteArray precedente;
        for (int i = 0; i < 6; ++i) {
            Voce voce = NuovaVoce(2, {{u"Note"_s, {}, u"altra %1"_s.arg(i)}});
            voce.numero = i + 1;
            righe << Riga(voce, precedente);
            // The last tab field of each new line becomes the previous value for the next line.
            // This keeps the replacement chain intact, so it is a well-formed history rather than
            // a broken one.
            precedente = righe.last().mid(righe.last().lastIndexOf('\t') + 1);
        }
        Scrivi(percorso, righe);
    }
    // "sostituita" has 6 lines, all for card 2. "indietro" has the 3 original entries plus the one
    // appended while the old index was set aside, making 4. The other cases keep the original 3.
    const int attese = guasto == u"sostituita"_s ? 6 : guasto == u"indietro"_s ? 4 : 3;
    // The same TStorico object that wrote the entries must notice the on-disk changes made behind
    // it, rather than trust what it saw before.
    const QList<Voce> voci = storico.VociScheda(2);
    QCOMPARE(voci.size(), attese);
    for (const Voce &voce : voci)
        QCOMPARE(voce.scheda, 2);
    // Now whole again: the next reading finds the same.
    QCOMPARE(storico.VociScheda(2).size(), attese);
}

void TstStorico::rigaTroncataTolta()
{
    QTemporaryDir cartella;
    const QString percorso = QDir(cartella.path()).filePath(NomeFile);
    TStorico storico(cartella.path());
    for (int i = 0; i < 3; ++i) {
        Voce voce = NuovaVoce(1, {{u"Note"_s, {}, QString::number(i)}});
        storico.Accoda(voce);
    }
    QFile file(percorso);
    QVERIFY(file.open(QIODevice::Append));
    // The appended fragment has no final newline, so it stays the last, incomplete line of the
    // file.
    file.write("4\t2026-05-04T09:30:00+02:00\tUFFI"); // a save killed while it appended
    file.close();
    // An incomplete final line is not a fault. It is flagged by codaInterrotta, and only the 3
    // whole entries are counted.
    Verifica esito = VerificaStorico(cartella.path());
    QVERIFY(esito.problema.isEmpty());
    QVERIFY(esito.codaInterrotta);
    QCOMPARE(esito.voci, 3);

    Voce voce = NuovaVoce(1, {{u"Note"_s, {}, u"dopo"_s}});
    // The next append numbers itself after the 3 whole entries, not after the fragment. The line
    // count of 4 at the end shows that the fragment has been removed.
    storico.Accoda(voce);
    QCOMPARE(voce.numero, 4);
    esito = VerificaStorico(cartella.path());
    QVERIFY2(esito.problema.isEmpty(), qPrintable(esito.problema));
    QVERIFY(!esito.codaInterrotta);
    QCOMPARE(Righe(percorso).size(), 4);
}

void TstStorico::verificaTrovaIlGuasto_data()
{
    QTest::addColumn<QString>("guasto");
    // primaGuasta is the number of the first entry found broken; scheda is the card of the line
    // found there, or 0 when there is none.
    QTest::addColumn<qint64>("primaGuasta");
    QTest::addColumn<int>("scheda");
    QTest::newRow("valore cambiato") << u"cambiato"_s << qint64(3) << 3;
    QTest::newRow("voce tolta in mezzo") << u"tolta"_s << qint64(3) << 4;
    QTest::newRow("ultime voci tagliate") << u"tagliata"_s << qint64(5) << 0;
    QTest::newRow("riga illeggibile") << u"illeggibile"_s << qint64(2) << 0;
    QTest::newRow("cronologia cancellata") << u"cancellata"_s << qint64(0) << 0;
}

void TstStorico::verificaTrovaIlGuasto()
{
    QFETCH(QString, guasto);
    QFETCH(qint64, primaGuasta);
    QFETCH(int, scheda);
    QTemporaryDir cartella;
    const QString percorso = QDir(cartella.path()).filePath(NomeFile);
    TStorico storico(cartella.path());
    // Entry i is written for card i, so entry numbers and card numbers match in every row.
    for (int i = 1; i <= 6; ++i) {
        Voce voce = NuovaVoce(i, {{u"IBAN"_s, u"IT60X0542811101000000123456"_s, u"IT02L1234512345123456789012"_s}});
        storico.Accoda(voce);
    }
    // Each case rewrites the file itself. "cambiato" edits line index 2 (entry 3, card 3). "tolta"
    // removes entry 3, so entry 4 of card 4 stands where 3 should be. "tagliata" keeps entries
    // 1-4, so 5 is the first missing. "illeggibile" breaks entry 2, leaving no card to report.
    QList<QByteArray> righe = Righe(percorso);
    if (guasto == u"cambiato"_s)
        righe[2].replace("IT02L1234512345123456789012", "IT02L1234512345123456789099");
    else if (guasto == u"tolta"_s)
        righe.removeAt(2);
    else if (guasto == u"tagliata"_s)
        righe = righe.mid(0, 4);
    else if (guasto == u"illeggibile"_s)
        righe[1] = "voce scritta a mano";
    // Deleting the whole history is also a fault here, reported with primaGuasta 0. It is caught
    // because the anchor file written beside the history still exists, as the QVERIFY on its
    // removal at 294 requires.
    if (guasto == u"cancellata"_s)
        QVERIFY(QFile::remove(percorso));
    else
        Scrivi(percorso, righe);

    const Verifica esito = VerificaStorico(cartella.path());
    QVERIFY(!esito.problema.isEmpty());
    QCOMPARE(esito.primaGuasta, primaGuasta);
    QCOMPARE(esito.scheda, scheda);

    // With no history and no anchor, an older folder: nothing to report.
    QVERIFY(QFile::remove(QDir(cartella.path()).filePath(NomeAncora)));
    // Not verified, because in the "cancellata" row the file is already gone.
    QFile::remove(percorso);
    const Verifica vuota = VerificaStorico(cartella.path());
    QVERIFY(!vuota.presente);
    QVERIFY(vuota.problema.isEmpty());
}

void TstStorico::vociRecenti()
{
    QTemporaryDir cartella;
    TStorico storico(cartella.path());
    const QDateTime oggi(QDate(2026, 12, 13), QTime(10, 0));
    // Each day offset gets two entries, one changing IBAN and one changing Note. The card number
    // equals the day offset, so the cards tell the days apart.
    for (int giorni : {60, 40, 20, 10, 1}) {
        Voce voce = NuovaVoce(giorni, {{u"IBAN"_s, u"a"_s, u"b"_s}}, oggi.addDays(-giorni));
        storico.Accoda(voce);
        Voce altra = NuovaVoce(giorni, {{u"Note"_s, u"a"_s, u"b"_s}}, oggi.addDays(-giorni));
        storico.Accoda(altra);
    }
    // Entries from the last 30 days that touch IBAN are those at 20, 10 and 1 days, which is 3.
    // They come newest first, so card 1 opens the list and card 20 closes it.
    const QList<Voce> iban = storico.VociDal(oggi.addDays(-30), [](const Voce &voce) {
        return std::any_of(voce.modifiche.begin(), voce.modifiche.end(),
                           [](const Modifica &m) { return m.campo == u"IBAN"_s; });
    });
    QCOMPARE(iban.size(), 3);
    QCOMPARE(iban.first().scheda, 1);
    QCOMPARE(iban.last().scheda, 20);
}

void TstStorico::salvataggi_data()
{
    // What a save does to the archive, and the history's entries it leaves:
    // kind, card, entry, and the changes as "field: old > new".
    QTest::addColumn<QString>("salvataggio");
    QTest::addColumn<QStringList>("attese");
    // The expected line format is "kind card job: changes". In "field: old > new", an empty old
    // value leaves two spaces before ">".
    QTest::newRow("un campo") << u"iban"_s
                              << QStringList {u"scheda 1 0: IBAN: IT60X0542811101000000123456 > "
                                              u"IT02L1234512345123456789012"_s};
    QTest::newRow("due campi in ordine di scheda")
        << u"nome e note"_s << QStringList {u"scheda 1 0: Cognome e nome: ROSSI MARIO > ROSSI MARIA; Note:  > x"_s};
    // Saving a card identical to the stored one still succeeds but leaves no entry. A refused save
    // leaves none either.
    QTest::newRow("nulla cambiato") << u"uguale"_s << QStringList {};
    QTest::newRow("cambiata da un altro") << u"rifiutata"_s << QStringList {};
    // A new card lists only its non-empty fields, each with an empty old value. The duplicate of
    // ROSSI therefore shows exactly its name and IBAN.
    QTest::newRow("nuova scheda") << u"nuova"_s << QStringList {u"nuova scheda 2 0: Cognome e nome:  > BIANCHI ANNA"_s};
    QTest::newRow("duplicata") << u"duplicata"_s
                               << QStringList {u"nuova scheda 2 0: Cognome e nome:  > ROSSI MARIO; IBAN:  > "
                                               u"IT60X0542811101000000123456"_s};
    // The first job, saved without a card, goes to card 0 and is collected apart at 403. Only the
    // job saved with chi, as job 2 of card 1, appears here.
    QTest::newRow("lavoro aggiunto") << u"lavoro nuovo"_s
                                     << QStringList {u"nuovo lavoro 1 2: Data:  > 03/01/2024; Attività:  > "
                                                     u"Inventario; Ore:  > 2"_s};
    QTest::newRow("lavoro cambiato") << u"lavoro"_s
                                     << QStringList {u"nuovo lavoro 1 2: Data:  > 03/01/2024; Attività:  > "
                                                     u"Inventario; Ore:  > 2"_s,
                                                     u"lavoro 1 2: Ore: 2 > 2,5"_s};
}

void TstStorico::salvataggi()
{
    QFETCH(QString, salvataggio);
    QFETCH(QStringList, attese);
    QTemporaryDir cartella;
    const QString percorso = QDir(cartella.path()).filePath(TArchivioDipendenti::NomeFile);
    TSchedaDipendente rossi;
    rossi.impostaCampo(TSchedaDipendente::Dipendente, u"ROSSI MARIO");
    rossi.impostaCampo(TSchedaDipendente::Iban, u"IT60X0542811101000000123456");
    {
        // An archive of an older folder: one card, no history yet.
        QFile file(percorso);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Writes one raw card of exactly TSchedaDipendente::Dimensione bytes, with no history
        // beside it. The archive starts from a state with no history.
        file.write(rossi.byte(), TSchedaDipendente::Dimensione);
    }
    const Storico::Soggetto chi {1, u"ROSSI MARIO"_s};
    const Lavoro inventario {u"03/01/2024"_s, u"Inventario"_s, {}, {}, u"2"_s};
    TArchivioDipendenti archivio(cartella.path());
    archivio.ApriArchivio();
    TSchedaDipendente nuova = rossi;
    if (salvataggio == u"iban") {
        nuova.impostaCampo(TSchedaDipendente::Iban, u"IT02L1234512345123456789012");
        QVERIFY(archivio.RiscriviScheda(1, rossi, nuova).scritta);
    } else if (salvataggio == u"nome e note") {
        nuova.impostaCampo(TSchedaDipendente::Dipendente, u"ROSSI MARIA");
        nuova.impostaCampo(TSchedaDipendente::Note, u"x");
        QVERIFY(archivio.RiscriviScheda(1, rossi, nuova).scritta);
    } else if (salvataggio == u"uguale") {
        QVERIFY(archivio.RiscriviScheda(1, rossi, nuova).scritta);
    } else if (salvataggio == u"rifiutata") {
        // The view differs from the disk in Note, so RiscriviScheda refuses the save: scritta is
        // false and nothing is recorded.
        TSchedaDipendente vista = rossi; // what the window read before another save
        vista.impostaCampo(TSchedaDipendente::Note, u"vecchia");
        nuova.impostaCampo(TSchedaDipendente::Note, u"mia");
        QVERIFY(!archivio.RiscriviScheda(1, vista, nuova).scritta);
    } else if (salvataggio == u"nuova") {
        TSchedaDipendente bianchi;
        bianchi.impostaCampo(TSchedaDipendente::Dipendente, u"BIANCHI ANNA");
        // The archive already holds one card, so the appended card becomes number 2, whether it is
        // new or a copy of ROSSI.
        QCOMPARE(archivio.AccodaScheda(bianchi), 2);
    } else if (salvataggio == u"duplicata") {
        QCOMPARE(archivio.AccodaScheda(rossi), 2);
    } else {
        TArchivioLavori lavori;
        lavori.ApriLavori(TArchivioLavori::PercorsoLavori(cartella.path(), u"RSSMRA80A01H501U"_s));
        // The job file is found by the fiscal code passed to PercorsoLavori. Without chi, the
        // entry can only name the job by that code.
        QCOMPARE(lavori.AccodaLavoro(inventario), 1); // before the card is known: named by its code
        QCOMPARE(lavori.AccodaLavoro(inventario, chi), 2);
        if (salvataggio == u"lavoro") {
            Lavoro cambiato = inventario;
            cambiato.totOre = u"2,5"_s;
            // The change of totOre from 2 to 2,5 on job 2 must add a second entry, "lavoro 1 2:
            // Ore: 2 > 2,5".
            QVERIFY(!lavori.RiscriviLavoro(2, inventario, cambiato, chi));
        }
        lavori.ChiudiLavori();
    }
    archivio.ChiudiArchivio();

    QStringList trovate, senzaScheda;
    // The lambda returns true for every entry. Entries with card 0 are gathered apart, and all
    // others are formatted for comparison with the row's expected list.
    Storico::TStorico(cartella.path()).Scorri([&](const Voce &voce) {
        if (voce.scheda == 0) {
            senzaScheda << voce.dipendente;
            return true;
        }
        QStringList modifiche;
        for (const Modifica &m : voce.modifiche)
            modifiche << m.campo + u": " + m.prima + u" > " + m.dopo;
        trovate
            << u"%1 %2 %3: %4"_s.arg(NomeTipo(voce.tipo)).arg(voce.scheda).arg(voce.lavoro).arg(modifiche.join(u"; "));
        return true;
    });
    QCOMPARE(trovate, attese);
    // An entry saved without its card names the fiscal code.
    for (const QString &nome : senzaScheda)
        QCOMPARE(nome, u"C.F. RSSMRA80A01H501U"_s);
    // Histories written through the archive classes, including the first one in a folder that had
    // none, must pass the full check.
    const Verifica esito = VerificaStorico(cartella.path());
    QVERIFY2(esito.problema.isEmpty(), qPrintable(esito.problema));
}

QTEST_GUILESS_MAIN(TstStorico)
#include "tst_storico.moc"
