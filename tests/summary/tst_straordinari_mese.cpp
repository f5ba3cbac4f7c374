// The month's overtime of every employee without windows: the holidays and
// the shaded days of a month, the grid of a program folder (names by fiscal
// code, orphan and shared codes, exact sums, entries that cannot be read),
// the spreadsheet files and the printed pages.

#include "app/Orologio.h"
#include "archive/TArchivioDipendenti.h"
#include "archive/TArchivioLavori.h"
#include "reports/Foglio.h"
#include "summary/EsportaStraordinari.h"
#include "summary/ReportStraordinari.h"
#include "summary/StraordinariMese.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <zip.h>

using namespace StraordinariMese;

namespace {

class OrologioFisso : public IOrologio
{
public:
    QDate oggi() const override { return QDate(2026, 12, 13); }
};

void AccodaScheda(const QString &cartella, const QString &nome, const QString &codice)
{
    TSchedaDipendente scheda;
    scheda.impostaCampo(TSchedaDipendente::Dipendente, nome);
    scheda.impostaCampo(TSchedaDipendente::CodFisc, codice);
    TArchivioDipendenti archivio(cartella);
    archivio.ApriArchivio();
    archivio.AccodaScheda(scheda);
    archivio.ChiudiArchivio();
}

// Appends one entry per "date|hours" item to the work log of codice.
void AccodaLavori(const QString &cartella, const QString &codice, const QStringList &voci)
{
    TArchivioLavori lavori;
    lavori.ApriLavori(TArchivioLavori::PercorsoLavori(cartella, codice));
    for (const QString &voce : voci) {
        const QStringList parti = voce.split(u'|');
        lavori.AccodaLavoro({parti[0], QStringLiteral("Inventario"), QStringLiteral("Magazzino"),
                             QStringLiteral("18-20"), parti.value(1)});
    }
    lavori.ChiudiLavori();
}

// Returns a pointer into esito's own vector, so it is valid only while that Esito lives. Returns
// null when no employee in the result has the code, which the tests use to prove an employee was
// left out.
const Dipendente *Trova(const Esito &esito, const QString &codice)
{
    for (const Dipendente &d : esito.dipendenti)
        if (d.codiceFiscale == codice)
            return &d;
    return nullptr;
}

// Renders each day of the grid with a comma separator, so days with no hours come out as "0" and
// can be counted as text.
QStringList Testi(const std::vector<Decimale> &giorni)
{
    QStringList testi;
    for (const Decimale &d : giorni)
        testi << d.testo(u',');
    return testi;
}

// The folder of the main case: a card with its entries, two cards sharing a
// code, a card without entries, a work log without a card, and entries that
// cannot be read.
void CartellaMista(const QString &c)
{
    // The fourth card reuses the second card's code, which gives one employee with two names. The
    // third card has work only in the month before, so it must not appear.
    AccodaScheda(c, QStringLiteral("Rossi Mario"), QStringLiteral("RSSMRA80A01H501U"));
    AccodaScheda(c, QStringLiteral("Bianchi Anna"), QStringLiteral("BNCNNA85M41F205X"));
    AccodaScheda(c, QStringLiteral("Verdi Luca"), QStringLiteral("VRDLCU70C10L219Y"));
    AccodaScheda(c, QStringLiteral("Bianchi Anna Maria"), QStringLiteral("BNCNNA85M41F205X"));
    // For November this log holds five readable entries: 0,1 and 0,2 on the 1st, 2,5 on the 15th,
    // 0,7 on the 30th and " 7/11 " with 1 hour. The day before the month and the day after it fall
    // outside. Entry 7 has an impossible date and entry 8 has hours with a letter.
    AccodaLavori(c, QStringLiteral("RSSMRA80A01H501U"),
                 {u"31/10/2026|5"_qs, u"01/11/2026|0,1"_qs, u"01/11/2026|0,2"_qs, u"15/11/2026|2,5"_qs,
                  u"30/11/2026|0,7"_qs, u"01/12/2026|9"_qs, u"31/02/2026|1"_qs, u"20/11/2026|3h"_qs, u" 7/11 |1"_qs});
    AccodaLavori(c, QStringLiteral("BNCNNA85M41F205X"), {u"02/11/2026|4"_qs});
    AccodaLavori(c, QStringLiteral("VRDLCU70C10L219Y"), {u"02/10/2026|4"_qs});
    // This code has no card, so it is the orphan: 1,25 hours on the 10th.
    AccodaLavori(c, QStringLiteral("ZZZ0RFN"), {u"10/11/2026|1,25"_qs});
    // A work log that a damaged disk left as a link to nothing.
    QFile::link(QDir(c).filePath(u"manca.pro"_qs),
                QDir(c).filePath(u"Archivio_Lavori/Lavori_Dipendente_CF_PERSO.pro"_qs));
}

QByteArray VoceZip(const QString &percorso, const char *nome)
{
    // Returns an empty array when the archive cannot be opened or has no entry with that name. An
    // empty result is what the caller checks for failure.
    zip_t *zip = zip_open(QFile::encodeName(percorso).constData(), ZIP_RDONLY, nullptr);
    if (!zip)
        return {};
    QByteArray dati;
    if (zip_file_t *voce = zip_fopen(zip, nome, 0)) {
        char blocco[4096];
        zip_int64_t n;
        // The loop stops when the entry ends and also when zip_fread returns a negative error
        // value, so a damaged entry yields whatever was read before the error.
        while ((n = zip_fread(voce, blocco, sizeof blocco)) > 0)
            dati.append(blocco, n);
        zip_fclose(voce);
    }
    zip_close(zip);
    return dati;
}

} // namespace

class TestStraordinariMese : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pasqua_data();
    void pasqua();
    void mesi_data();
    void mesi();
    void mesePrecedente();
    void calcolo();
    void senzaArchivio();
    void annullato();
    void fileRovinato();
    void csv();
    void xlsx();
    void esportazioneFallita();
    void reportGriglia();
    void fogliFirma();
};

void TestStraordinariMese::pasqua_data()
{
    QTest::addColumn<int>("anno");
    QTest::addColumn<QDate>("attesa");
    // Each row pairs a year with the expected Easter Sunday. The rows cover both the March and the
    // April sides, including the last day of March.
    QTest::newRow("2008 in marzo, la più bassa del secolo") << 2008 << QDate(2008, 3, 23);
    QTest::newRow("2016 in marzo") << 2016 << QDate(2016, 3, 27);
    QTest::newRow("2024 il 31 marzo") << 2024 << QDate(2024, 3, 31);
    QTest::newRow("2025 in aprile") << 2025 << QDate(2025, 4, 20);
    QTest::newRow("2038 il 25 aprile") << 2038 << QDate(2038, 4, 25);
    QTest::newRow("1900") << 1900 << QDate(1900, 4, 15);
}

void TestStraordinariMese::pasqua()
{
    QFETCH(int, anno);
    QFETCH(QDate, attesa);
    QCOMPARE(Pasqua(anno), attesa);
    // Besides the date itself, the Monday after Easter must be a holiday and the Tuesday must not,
    // so Festivo derives Pasquetta from Pasqua.
    QVERIFY(Festivo(attesa.addDays(1)));
    QVERIFY(!Festivo(attesa.addDays(2)));
}

void TestStraordinariMese::mesi_data()
{
    QTest::addColumn<int>("anno");
    QTest::addColumn<int>("mese");
    QTest::addColumn<int>("giorni");
    QTest::addColumn<QList<int>>("festivi");
    QTest::newRow("gennaio: 31 giorni, Capodanno ed Epifania") << 2026 << 1 << 31 << QList<int> {1, 6};
    // The 25th falls on a Saturday and is still listed, so Festivo reports the feast even on a
    // weekend. Shading would be set by the weekend anyway.
    QTest::newRow("aprile: 30 giorni, Pasquetta, il 25 di sabato") << 2026 << 4 << 30 << QList<int> {6, 25};
    QTest::newRow("febbraio di 28 giorni") << 2026 << 2 << 28 << QList<int> {};
    QTest::newRow("febbraio bisestile") << 2024 << 2 << 29 << QList<int> {};
    QTest::newRow("marzo con Pasquetta il 28") << 2016 << 3 << 31 << QList<int> {28};
    // Easter on the last day of March pushes Pasquetta into April. The next row shows it on the
    // 1st.
    QTest::newRow("marzo 2024: Pasqua il 31, Pasquetta ad aprile") << 2024 << 3 << 31 << QList<int> {};
    QTest::newRow("aprile 2024: Pasquetta il primo") << 2024 << 4 << 30 << QList<int> {1, 25};
    QTest::newRow("novembre: Ognissanti di domenica") << 2026 << 11 << 30 << QList<int> {1};
    QTest::newRow("dicembre: tre feste") << 2026 << 12 << 31 << QList<int> {8, 25, 26};
}

void TestStraordinariMese::mesi()
{
    QFETCH(int, anno);
    QFETCH(int, mese);
    QFETCH(int, giorni);
    QFETCH(QList<int>, festivi);
    const Periodo periodo = Mese(anno, mese);
    QVERIFY(MeseIntero(periodo));
    QCOMPARE(GiorniGriglia(periodo), giorni);
    for (int g = 1; g <= giorni; ++g) {
        const QDate giorno(anno, mese, g);
        QCOMPARE(Festivo(giorno), festivi.contains(g));
        // A day is shaded exactly when it is a Saturday or Sunday (dayOfWeek 6 or 7) or a holiday.
        QCOMPARE(Ombreggiato(giorno), giorno.dayOfWeek() >= 6 || festivi.contains(g));
    }

    // Entries on the first and the last day are in the grid; the days
    // around the month are not.
    QTemporaryDir cartella;
    const QString codice = QStringLiteral("RSSMRA80A01H501U");
    const auto testo = [](const QDate &d) { return d.toString(u"dd/MM/yyyy"); };
    // Both days just outside the period carry 7 hours. If either leaked in, the total would no
    // longer be 1,5 + 2 = 3,5.
    AccodaLavori(cartella.path(), codice,
                 {testo(periodo.inizio.addDays(-1)) + u"|7", testo(periodo.inizio) + u"|1,5",
                  testo(periodo.fine) + u"|2", testo(periodo.fine.addDays(1)) + u"|7"});
    const Esito esito = Calcola(cartella.path(), periodo, anno);
    QCOMPARE(esito.dipendenti.size(), 1);
    const Dipendente &d = esito.dipendenti.first();
    QCOMPARE(int(d.giorni.size()), giorni);
    QCOMPARE(d.giorni.front().testo(u','), u"1,5"_qs);
    QCOMPARE(d.giorni.back().testo(u','), u"2"_qs);
    QCOMPARE(d.voci.size(), 2);
    QCOMPARE(d.totale.testo(u','), u"3,5"_qs);
    QVERIFY(esito.avvisi.isEmpty());
}

void TestStraordinariMese::mesePrecedente()
{
    QCOMPARE(MesePrecedente(QDate(2026, 1, 15)), Mese(2025, 12));
    QCOMPARE(MesePrecedente(QDate(2026, 3, 31)), (Periodo {QDate(2026, 2, 1), QDate(2026, 2, 28)}));
    QCOMPARE(TestoPeriodo(Mese(2026, 11)), u"novembre 2026"_qs);
    QCOMPARE(TestoPeriodo({QDate(2026, 11, 3), QDate(2026, 11, 17)}), u"dal 03/11/2026 al 17/11/2026"_qs);
    // A range that spans 31 days still gets a grid of 31 columns, while a 32-day range gets 0.
    // GiorniGriglia therefore refuses ranges longer than the widest month.
    QCOMPARE(GiorniGriglia({QDate(2026, 11, 20), QDate(2026, 12, 20)}), 31);
    QCOMPARE(GiorniGriglia({QDate(2026, 11, 20), QDate(2026, 12, 21)}), 0);
    QCOMPARE(NomeFile(Mese(2026, 11)), u"Straordinari_2026-11"_qs);
}

void TestStraordinariMese::calcolo()
{
    QTemporaryDir cartella;
    CartellaMista(cartella.path());
    const Esito esito = Calcola(cartella.path(), Mese(2026, 11), 2026);

    // Cards first, by name; the code without a card last.
    QStringList codici;
    for (const Dipendente &d : esito.dipendenti)
        codici << d.codiceFiscale;
    // The two card holders sort by name. The orphan code comes after them even though it has no
    // name of its own, and the October-only code is absent.
    QCOMPARE(codici, (QStringList {u"BNCNNA85M41F205X"_qs, u"RSSMRA80A01H501U"_qs, u"ZZZ0RFN"_qs}));

    const Dipendente *rossi = Trova(esito, u"RSSMRA80A01H501U"_qs);
    QCOMPARE(rossi->nome(), u"Rossi Mario"_qs);
    QCOMPARE(rossi->nota(), QString());
    // 0,1 + 0,2 is 0,3 exactly; the entry written 7/11 is read with the current year.
    QCOMPARE(rossi->voci.size(), 5);
    QCOMPARE(rossi->totale.testo(u','), u"4,5"_qs);
    QStringList giorni = Testi(rossi->giorni);
    QCOMPARE(giorni.at(0), u"0,3"_qs);
    QCOMPARE(giorni.at(6), u"1"_qs);
    QCOMPARE(giorni.at(14), u"2,5"_qs);
    QCOMPARE(giorni.at(29), u"0,7"_qs);
    QCOMPARE(giorni.count(u"0"_qs), 26);
    // The entries are ordered by date: both entries of the 1st come first, then the one read from
    // " 7/11 ".
    QCOMPARE(rossi->voci.first().data, QDate(2026, 11, 1));
    QCOMPARE(rossi->voci.at(1).data, QDate(2026, 11, 1));
    QCOMPARE(rossi->voci.at(2).data, QDate(2026, 11, 7));

    const Dipendente *bianchi = Trova(esito, u"BNCNNA85M41F205X"_qs);
    // Both names on the shared code are kept in card order. nome() joins them with " / ".
    QCOMPARE(bianchi->nomi, (QStringList {u"Bianchi Anna"_qs, u"Bianchi Anna Maria"_qs}));
    QCOMPARE(bianchi->nome(), u"Bianchi Anna / Bianchi Anna Maria"_qs);
    QCOMPARE(bianchi->nota(), u"codice su più schede"_qs);

    const Dipendente *orfano = Trova(esito, u"ZZZ0RFN"_qs);
    QVERIFY(orfano->senzaScheda());
    QCOMPARE(orfano->nome(), u"ZZZ0RFN"_qs);
    QCOMPARE(orfano->nota(), u"senza scheda"_qs);

    // There are 5 entries for the first card, 1 for the shared code and 1 for the orphan, so 7 in
    // total. The hours sum to 4,5 + 4 + 1,25 = 9,75. Index 1 is the 2nd (4 hours) and index 9 is
    // the 10th (1,25 hours).
    QCOMPARE(esito.voci, 7);
    QCOMPARE(esito.totale.testo(u','), u"9,75"_qs);
    QCOMPARE(Testi(esito.totaleGiorni).at(1), u"4"_qs);
    QCOMPARE(Testi(esito.totaleGiorni).at(9), u"1,25"_qs);
    QVERIFY(!Trova(esito, u"VRDLCU70C10L219Y"_qs)); // no entry in the month

    // Each entry that cannot be read is named; so is the file.
    QCOMPARE(esito.avvisi.size(), 3);
    // The dangling link comes first among the warnings, ahead of the bad entries. The link does
    // not resolve to a regular file, so it is reported as a file rather than read.
    QVERIFY2(esito.avvisi.at(0).contains(u"PERSO") && esito.avvisi.at(0).contains(u"non è un file ordinario"),
             qPrintable(esito.avvisi.at(0)));
    // Entries are numbered from 1 within their file. The warning names the card and the code
    // together with the raw date text.
    QVERIFY2(esito.avvisi.at(1).contains(u"Rossi Mario (C.F. RSSMRA80A01H501U), lavoro n. 7: la data «31/02/2026»"),
             qPrintable(esito.avvisi.at(1)));
    QVERIFY2(esito.avvisi.at(2).contains(u"lavoro n. 8 del 20/11/2026: le ore «3h» non sono un numero"),
             qPrintable(esito.avvisi.at(2)));
    QVERIFY(!esito.annullato);
}

void TestStraordinariMese::senzaArchivio()
{
    // Nothing is created by reading: the codes stand alone, marked.
    QTemporaryDir cartella;
    AccodaLavori(cartella.path(), u"RSSMRA80A01H501U"_qs, {u"03/11/2026|2"_qs});
    const Esito esito = Calcola(cartella.path(), Mese(2026, 11), 2026);
    // Reading must not create the personnel archive file as a side effect of looking for cards.
    QVERIFY(!QFileInfo::exists(QDir(cartella.path()).filePath(TArchivioDipendenti::NomeFile)));
    QCOMPARE(esito.dipendenti.size(), 1);
    QVERIFY(esito.dipendenti.first().senzaScheda());

    QTemporaryDir vuota;
    const Esito nessuno = Calcola(vuota.path(), Mese(2026, 11), 2026);
    QVERIFY(nessuno.dipendenti.isEmpty());
    // An empty folder still gives a well-formed result, whose total renders as "0".
    QCOMPARE(nessuno.totale.testo(u','), u"0"_qs);
}

void TestStraordinariMese::fileRovinato()
{
    // A file of garbage names its first entries and counts the others.
    QTemporaryDir cartella;
    QStringList voci;
    for (int i = 0; i < MassimoAvvisiPerFile + 5; ++i)
        voci << u"??|1"_qs;
    voci << u"05/11/2026|2"_qs;
    AccodaLavori(cartella.path(), u"RSSMRA80A01H501U"_qs, voci);
    const Esito esito = Calcola(cartella.path(), Mese(2026, 11), 2026);
    // Only the first MassimoAvvisiPerFile bad entries get a warning each, and one more line
    // reports the rest. The check on entry number 20 at that index assumes a limit of 20 with
    // numbering from 1.
    QCOMPARE(esito.avvisi.size(), MassimoAvvisiPerFile + 1);
    QVERIFY(esito.avvisi.at(MassimoAvvisiPerFile - 1).contains(u"lavoro n. 20: la data «??»"));
    QVERIFY2(esito.avvisi.last().endsWith(u"(senza scheda): altri 5 lavori illeggibili, non contati."),
             qPrintable(esito.avvisi.last()));
    // The readable entry after the garbage is still counted, so a damaged file does not drop its
    // good lines.
    QCOMPARE(esito.totale.testo(u','), u"2"_qs);
}

void TestStraordinariMese::annullato()
{
    QTemporaryDir cartella;
    CartellaMista(cartella.path());
    // The callback receives files done out of the total. It raises the shared flag once two files
    // are done.
    std::atomic<bool> annulla = false;
    qint64 ultimo = 0, totale = 0;
    const Esito esito = Calcola(
        cartella.path(), Mese(2026, 11), 2026,
        [&](qint64 fatti, qint64 di) {
            ultimo = fatti;
            totale = di;
            annulla = fatti == 2;
        },
        &annulla);
    QVERIFY(esito.annullato);
    // The last progress seen is 2, so Calcola checks the flag after each report and stops before
    // reporting another file. The total of 5 counts the four logs plus the dangling link.
    QCOMPARE(ultimo, 2);
    QCOMPARE(totale, 5);
}

void TestStraordinariMese::csv()
{
    QTemporaryDir cartella;
    CartellaMista(cartella.path());
    // The card name starts with "=", so it sorts before the letters and lands on row 1. Its only
    // entry is -1 hours on the 28th.
    AccodaScheda(cartella.path(), u"=HYPERLINK(\"http://x\";\"y\")"_qs, u"FRMLA"_qs);
    AccodaLavori(cartella.path(), u"FRMLA"_qs, {u"28/11/2026|-1"_qs});
    const Esito esito = Calcola(cartella.path(), Mese(2026, 11), 2026);
    const QString percorso = QDir(cartella.path()).filePath(u"mese.csv"_qs);
    QString errore;
    QVERIFY(Esporta(esito, percorso, Formato::Csv, &errore));
    QFile file(percorso);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> righe = file.readAll().split('\n');
    // The file starts with a UTF-8 byte-order mark. Fields are separated by ";" and there is one
    // column for each day from 1 to 30.
    QVERIFY(righe.at(0).startsWith("\xEF\xBB\xBF"
                                   "Dipendente;Codice fiscale;Nota;Lavori;Totale ore;1;2;3;"));
    QVERIFY(righe.at(0).endsWith(";29;30\r"));
    // A name that a spreadsheet would run as a formula stays text; a negative number stays a number.
    QCOMPARE(righe.at(1),
             QByteArray("\"'=HYPERLINK(\"\"http://x\"\";\"\"y\"\")\";FRMLA;;1;-1") + QByteArray(28, ';') + "-1;;\r");
    // Row 3 is the first card after the formula card and the shared code. chopped(1) drops the
    // "\r" left by the "\r\n" line end before the fields are split.
    const QList<QByteArray> rossi = righe.at(3).chopped(1).split(';');
    QCOMPARE(rossi.size(), 5 + 30);
    QCOMPARE(rossi.mid(0, 6), (QList<QByteArray> {"Rossi Mario", "RSSMRA80A01H501U", "", "5", "4,5", "0,3"}));
    QCOMPARE(rossi.at(4 + 7), "1");
    QCOMPARE(rossi.at(4 + 15), "2,5");
    QCOMPARE(rossi.at(4 + 30), "0,7");
    // A zero day is written as an empty field, not "0". Together with the empty note this gives 1
    // + 26 empty fields.
    QCOMPARE(rossi.count(""), 1 + 26);
    QVERIFY(righe.at(4).startsWith("ZZZ0RFN;ZZZ0RFN;senza scheda;1;1,25;"));
    // The totals include the formula card: 7 + 1 = 8 entries and 9,75 - 1 = 8,75 hours.
    QVERIFY(righe.at(5).startsWith("TOTALE;;;8;8,75;0,3;4;"));
    QCOMPARE(righe.size(), 7); // the last line's end leaves an empty tail
}

void TestStraordinariMese::xlsx()
{
    QTemporaryDir cartella;
    CartellaMista(cartella.path());
    const Esito esito = Calcola(cartella.path(), Mese(2026, 11), 2026);
    const QString percorso = QDir(cartella.path()).filePath(u"mese.xlsx"_qs);
    QString errore;
    QVERIFY2(Esporta(esito, percorso, Formato::Xlsx, &errore), qPrintable(errore));
    const QByteArray foglio = VoceZip(percorso, "xl/worksheets/sheet1.xml");
    QVERIFY(!foglio.isEmpty());
    // Hours are numbers, not texts: Rossi's total and his 15th.
    QVERIFY(foglio.contains("<c r=\"D3\"><v>5</v></c>"));
    QVERIFY(foglio.contains("<v>4.5</v>"));
    QVERIFY(foglio.contains("<c r=\"AI3\"><v>0.7</v></c>"));
    QVERIFY(VoceZip(percorso, "xl/workbook.xml").contains("name=\"2026-11\""));
    QVERIFY(VoceZip(percorso, "xl/sharedStrings.xml").contains("codice su più schede"));
    // What could not be read is on a sheet of its own.
    QVERIFY(VoceZip(percorso, "xl/workbook.xml").contains("name=\"Avvisi\""));
    QVERIFY(VoceZip(percorso, "xl/sharedStrings.xml").contains("le ore «3h» non sono un numero"));
}

void TestStraordinariMese::esportazioneFallita()
{
    QTemporaryDir cartella;
    CartellaMista(cartella.path());
    const Esito esito = Calcola(cartella.path(), Mese(2026, 11), 2026);
    for (Formato formato : {Formato::Xlsx, Formato::Csv}) {
        // The folder "manca" does not exist, so neither format can create the file, whatever
        // extension the path has.
        const QString percorso = QDir(cartella.path()).filePath(u"manca/mese.xlsx"_qs);
        QString errore;
        QVERIFY(!Esporta(esito, percorso, formato, &errore));
        QVERIFY2(errore.startsWith(u"Il file ") && errore.contains(u"non si può scrivere"), qPrintable(errore));
        // A failed export must leave no partial file behind at the target path.
        QVERIFY(!QFileInfo::exists(percorso));
    }
}

void TestStraordinariMese::reportGriglia()
{
    // Enough employees for three pages: the headings on each, the title on
    // the first, totals and date on the last.
    QTemporaryDir cartella;
    for (int i = 0; i < 100; ++i) {
        const QString codice = QStringLiteral("COD%1").arg(i, 3, 10, QLatin1Char('0'));
        AccodaScheda(cartella.path(), QStringLiteral("Dipendente %1").arg(i, 3, 10, QLatin1Char('0')), codice);
        // Each employee has 1 + 0,5 hours in two entries, so the last page must show 100 × 1,5 =
        // 150 hours and 200 entries.
        AccodaLavori(cartella.path(), codice, {u"01/11/2026|1"_qs, u"02/11/2026|0,5"_qs});
    }
    const Esito esito = Calcola(cartella.path(), Mese(2026, 11), 2026);
    const auto report = CreaReportGriglia(esito);
    // The fixed clock makes the print date in the footer predictable.
    const ReportPreparato &preparato = report->prepara(OrologioFisso());
    QCOMPARE(preparato.pagine.size(), 3);
    int righe = 0;
    for (qsizetype p = 0; p < preparato.pagine.size(); ++p) {
        const PaginaStampata &pagina = preparato.pagine[p];
        QCOMPARE(pagina.formato.width() > pagina.formato.height(), true);
        QCOMPARE(pagina.vociDi(u"txtTitolo"_qs).size(), p == 0 ? 1 : 0);
        QCOMPARE(pagina.vociDi(u"txtColDipendente"_qs).size(), 1);
        // The day 30 column has one heading cell plus one cell for each employee row on the page.
        // November has no day 31 column.
        QCOMPARE(pagina.vociDi(u"txtGiorno30"_qs).size(), 1 + pagina.vociDi(u"txtDipendente"_qs).size());
        QVERIFY(pagina.vociDi(u"txtGiorno31"_qs).isEmpty());
        const bool ultima = p == preparato.pagine.size() - 1;
        QCOMPARE(pagina.vociDi(u"txtPagina"_qs).size(), ultima ? 1 : 0);
        // No row runs over the page's printable height.
        for (const VoceStampata &voce : pagina.voci)
            QVERIFY(voce.area.bottom()
                    <= pagina.formato.height() - pagina.margini.top() - pagina.margini.bottom() + 1e-6);
        righe += static_cast<int>(pagina.vociDi(u"txtDipendente"_qs).size());
    }
    QCOMPARE(righe, 100);
    const PaginaStampata &prima = preparato.pagine.first();
    QCOMPARE(prima.vociDi(u"txtTitolo"_qs).first()->righe, QStringList {u"Straordinari del mese di novembre 2026"_qs});
    QCOMPARE(prima.vociDi(u"txtDipendente"_qs).first()->righe, QStringList {u"Dipendente 000"_qs});
    QCOMPARE(prima.vociDi(u"txtOre"_qs).first()->righe, QStringList {u"1,5"_qs});
    // 1 November 2026 is a Sunday and a holiday, the 2nd a Monday.
    QCOMPARE(prima.vociDi(u"txtGiorno01"_qs).at(1)->riempimento, std::optional<ColoreReport>(0xDDDDDD));
    QCOMPARE(prima.vociDi(u"txtGiorno02"_qs).at(1)->riempimento, std::nullopt);
    QCOMPARE(prima.vociDi(u"txtGiorno02"_qs).at(1)->righe, QStringList {u"0,5"_qs});
    const PaginaStampata &ultima = preparato.pagine.last();
    QCOMPARE(ultima.vociDi(u"txtTotOre"_qs).first()->righe, QStringList {u"150"_qs});
    QCOMPARE(ultima.vociDi(u"txtTotLavori"_qs).first()->righe, QStringList {u"200"_qs});
    QCOMPARE(ultima.vociDi(u"txtPagina"_qs).first()->righe, QStringList {u"Stampa eseguita in data 13/12/2026"_qs});
}

void TestStraordinariMese::fogliFirma()
{
    QTemporaryDir cartella;
    CartellaMista(cartella.path());
    const Esito esito = Calcola(cartella.path(), Mese(2026, 11), 2026);
    const ReportPreparato fogli = PreparaFogliFirma(esito, OrologioFisso());
    // The sheets follow the order of the result: the shared code, then the first card, then the
    // orphan. That is why index 1 is the first card.
    QCOMPARE(fogli.pagine.size(), 3); // one a employee
    const PaginaStampata &rossi = fogli.pagine.at(1);
    QCOMPARE(rossi.vociDi(u"txtTitolo"_qs).first()->righe,
             QStringList {u"Straordinari di novembre 2026 - Rossi Mario"_qs});
    const QStringList righe = rossi.vociDi(u"txtRiepilogo"_qs).first()->righe;
    // There is one line for each of its five entries plus four further lines. The first and fifth
    // lines carry the dates of the 1st and the 30th, and the total line carries 4,5.
    QCOMPARE(righe.size(), 5 + 4);
    QVERIFY(righe.at(0).contains(u"Data: 01/11/2026"));
    QVERIFY(righe.at(4).contains(u"Data: 30/11/2026"));
    QCOMPARE(righe.last(), u"TOTALE ORE STRAORDINARIO:  4,5"_qs);
    for (const PaginaStampata &pagina : fogli.pagine) {
        QCOMPARE(pagina.vociDi(u"txtFirmaDipendente"_qs).first()->righe, QStringList {u"Firma del dipendente"_qs});
        QCOMPARE(pagina.vociDi(u"txtFirmaResponsabile"_qs).first()->righe, QStringList {u"Firma del responsabile"_qs});
        QCOMPARE(pagina.vociDi(u"shpFirmaDipendente"_qs).size(), 1);
    }
    // The orphan's sheet carries the same note that the grid shows for a code without a card.
    QVERIFY(fogli.pagine.at(2)
                .vociDi(u"txtRiepilogo"_qs)
                .first()
                ->righe.contains(u"NOTA:                      senza scheda"_qs));
}

QTEST_GUILESS_MAIN(TestStraordinariMese)
#include "tst_straordinari_mese.moc"
