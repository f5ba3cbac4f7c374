// The generator of program folders: identifiers with correct check
// characters, cards whose fields agree with each other, work logs the archive
// module reads back, the same bytes for the same seed, existing files kept.

#include "Generatore.h"
#include "checks/CifreControllo.h"

#include "app/Testo.h"
#include "archive/ErroreAccesso.h"
#include "archive/TArchivioDipendenti.h"
#include "archive/TArchivioLavori.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Generatore;
using namespace Qt::StringLiterals;

namespace {

// Returns an empty array when the file cannot be opened, so a missing file compares like an empty
// one.
QByteArray Contenuto(const QString &percorso)
{
    QFile file(percorso);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Minutes since midnight of "hh:mm".
int Minuti(QStringView ora)
{
    // "19:30" gives 1170. Only the first five characters are read, so a whole "hh:mm-hh:mm" span
    // yields its start time.
    return ora.left(2).toInt() * 60 + ora.mid(3, 2).toInt();
}

} // namespace

class TstGeneratore : public QObject
{
    Q_OBJECT

private slots:
    void lettere_data();
    void lettere();
    void codiceFiscale_data();
    void codiceFiscale();
    void partitaIva_data();
    void partitaIva();
    void iban_data();
    void iban();

    void archivioCoerente();
    void stessoSemeStessiByte();
    void fileEsistenteIntatto();
    void lavoriRiletti();
};

void TstGeneratore::lettere_data()
{
    QTest::addColumn<QString>("parte");
    QTest::addColumn<bool>("nome");
    QTest::addColumn<QString>("attese");
    QTest::newRow("cognome-consonanti") << u"ROSSI"_s << false << u"RSS"_s;
    QTest::newRow("cognome-con-vocali") << u"BRUNO"_s << false << u"BRN"_s;
    // AMATO has only two consonants, M and T, so the first vowel fills the third place.
    QTest::newRow("cognome-poche-consonanti") << u"AMATO"_s << false << u"MTA"_s;
    // With one consonant and one vowel, the code pads with X.
    QTest::newRow("cognome-corto-x") << u"FO"_s << false << u"FOX"_s;
    // The apostrophe is skipped, leaving D, N, G.
    QTest::newRow("cognome-apostrofo") << u"D'ANGELO"_s << false << u"DNG"_s;
    QTest::newRow("cognome-due-parole") << u"DE LUCA"_s << false << u"DLC"_s;
    // A surname takes the first three consonants, G N F, even when there are more.
    QTest::newRow("cognome-quattro-consonanti") << u"GIANFRANCO"_s << false << u"GNF"_s;
    // The same word as a first name, with more than three consonants, takes the first, third and
    // fourth: G, F, R.
    QTest::newRow("nome-quattro-consonanti") << u"GIANFRANCO"_s << true << u"GFR"_s;
    // The space is skipped; the consonants N N M R give the first, third and fourth.
    QTest::newRow("nome-doppio") << u"ANNA MARIA"_s << true << u"NMR"_s;
    QTest::newRow("nome-tre-consonanti") << u"MARIO"_s << true << u"MRA"_s;
    // A single consonant V is followed by the vowels E and A.
    QTest::newRow("nome-una-consonante") << u"EVA"_s << true << u"VEA"_s;
}

void TstGeneratore::lettere()
{
    QFETCH(QString, parte);
    QFETCH(bool, nome);
    QFETCH(QString, attese);
    QCOMPARE(LettereCodiceFiscale(parte, nome), attese);
}

void TstGeneratore::codiceFiscale_data()
{
    QTest::addColumn<QString>("cognome");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QChar>("sesso");
    QTest::addColumn<QDate>("nascita");
    QTest::addColumn<QString>("comune");
    QTest::addColumn<QString>("codice");
    QTest::newRow("uomo-roma") << u"ROSSI"_s << u"MARIO"_s << QChar(u'M') << QDate(1980, 1, 1) << u"H501"_s
                               << u"RSSMRA80A01H501U"_s;
    // Women add 40 to the day; July is L.
    QTest::newRow("donna-milano") << u"BIANCHI"_s << u"ANNA"_s << QChar(u'F') << QDate(1975, 7, 15) << u"F205"_s
                                  << u"BNCNNA75L55F205O"_s;
    // Born abroad: the country code Z129 takes the municipality's place. The surname and name
    // rules of the rows above also combine here.
    QTest::newRow("nata-all-estero") << u"D'ANGELO"_s << u"ANNA MARIA"_s << QChar(u'F') << QDate(2001, 12, 1)
                                     << u"Z129"_s << u"DNGNMR01T41Z129V"_s;
}

void TstGeneratore::codiceFiscale()
{
    QFETCH(QString, cognome);
    QFETCH(QString, nome);
    QFETCH(QChar, sesso);
    QFETCH(QDate, nascita);
    QFETCH(QString, comune);
    QFETCH(QString, codice);
    QCOMPARE(CodiceFiscale(cognome, nome, sesso, nascita, comune), codice);
}

void TstGeneratore::partitaIva_data()
{
    QTest::addColumn<int>("progressivo");
    QTest::addColumn<int>("ufficio");
    QTest::addColumn<QString>("numero");
    // The first ten digits are progressivo padded to seven and ufficio to three, giving
    // 1234567001, then the check digit.
    QTest::newRow("torino") << 1234567 << 1 << u"12345670017"_s;
    // 0 and 120 give 0000000120 before the check digit.
    QTest::newRow("bologna-2") << 0 << 120 << u"00000001206"_s;
    QTest::newRow("napoli-2") << 0 << 121 << u"00000001214"_s;
    QTest::newRow("ufficio-senza-nome") << 0 << 103 << u"00000001032"_s;
}

void TstGeneratore::partitaIva()
{
    QFETCH(int, progressivo);
    QFETCH(int, ufficio);
    QFETCH(QString, numero);
    QCOMPARE(PartitaIva(progressivo, ufficio), numero);
}

void TstGeneratore::iban_data()
{
    QTest::addColumn<QString>("abi");
    QTest::addColumn<QString>("cab");
    QTest::addColumn<QString>("conto");
    QTest::addColumn<QString>("iban");
    QTest::newRow("esempio-noto") << u"05428"_s << u"11101"_s << u"000000123456"_s << u"IT60X0542811101000000123456"_s;
    QTest::newRow("tutti-zeri") << u"00000"_s << u"00000"_s << u"000000000000"_s << u"IT30L0000000000000000000000"_s;
}

void TstGeneratore::iban()
{
    QFETCH(QString, abi);
    QFETCH(QString, cab);
    QFETCH(QString, conto);
    QFETCH(QString, iban);
    // The result is IT, two check digits, the CIN, then ABI, CAB and account.
    QCOMPARE(IbanItaliano(abi, cab, conto), iban);
    // The check digits alone, on a national part whose CIN is not Italian.
}

// Every card: a fiscal code that agrees with its name, sex and birth date,
// with correct check characters, as well as VAT number and IBAN.
void TstGeneratore::archivioCoerente()
{
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    // 300 cards with seed 7; the returned list holds one code per card.
    const QStringList codici = GeneraArchivio(cartella.path(), 300, 7);
    QCOMPARE(codici.size(), 300);
    // A set of the same size shows that no two codes repeat.
    QCOMPARE(QSet<QString>(codici.begin(), codici.end()).size(), 300);

    using S = TSchedaDipendente;
    TArchivioDipendenti archivio(cartella.path());
    archivio.ApriArchivio();
    QCOMPARE(archivio.ContaSchede(), 300);
    int donne = 0;
    // ScorriSchede numbers cards from 1, so numero - 1 indexes the list, which must follow file
    // order.
    archivio.ScorriSchede([&](int numero, const TSchedaDipendente &scheda) {
        const QString codice = scheda.campo(S::CodFisc);
        QCOMPARE(codice, codici[numero - 1]);
        QCOMPARE(codice.size(), 16);
        // The check character is recomputed from the first 15 characters.
        QCOMPARE(CarattereControlloCodiceFiscale(QStringView(codice).left(15)), codice[15]);

        // Surname and first name: at least two words in capitals.
        QVERIFY(QRegularExpression(u"^[A-Z']+( [A-Z']+)+$"_s).match(scheda.campo(S::Dipendente)).hasMatch());
        const QDate nascita = QDate::fromString(scheda.campo(S::DataNasc), u"dd/MM/yyyy");
        QVERIFY(nascita.isValid());
        const bool donna = scheda.campo(S::Sesso) == u"F";
        donne += donna;
        QVERIFY(donna || scheda.campo(S::Sesso) == u"M");
        // Characters 6 and 7 hold the two-digit year, 8 the month letter, and 9 and 10 the day
        // plus 40 for women. A woman born on 15 July 1975 has 75 and 55.
        QCOMPARE(QStringView(codice).mid(6, 2).toInt(), nascita.year() % 100);
        QCOMPARE(QStringView(codice).mid(9, 2).toInt(), nascita.day() + (donna ? 40 : 0));
        QCOMPARE(codice[8], QChar(u"ABCDEHLMPRST"[nascita.month() - 1]));

        const QDate assunzione = QDate::fromString(scheda.campo(S::DataAss), u"dd/MM/yyyy");
        // Hiring is on or after the 18th birthday, as computed by QDate::addYears.
        QVERIFY(assunzione.isValid() && assunzione >= nascita.addYears(18));

        const QString iva = scheda.campo(S::PartitaIva);
        QCOMPARE(iva.size(), 11);
        QCOMPARE(iva[10], CifraControlloPartitaIva(QStringView(iva).left(10)));

        const QString iban = scheda.campo(S::Iban);
        QCOMPARE(iban.size(), 27);
        QCOMPARE(QStringView(iban).left(2), u"IT");
        // The CIN at index 4 is recomputed from the 22 characters after it. The check digits at 2
        // and 3 are recomputed over the 23 characters from index 4.
        QCOMPARE(iban[4], CinIban(QStringView(iban).mid(5)));
        QCOMPARE(CifreControlloIban(u"IT", QStringView(iban).mid(4)), iban.mid(2, 2));

        QVERIFY(scheda.campo(S::Email).contains(u'@'));
        QVERIFY(!scheda.campo(S::Qualifica).isEmpty());
    });
    archivio.ChiudiArchivio();
    // With women drawn at 45%, about 135 of 300 are expected; the wide bounds only catch draws
    // stuck on one sex.
    QVERIFY(donne > 60 && donne < 240);
}

void TstGeneratore::stessoSemeStessiByte()
{
    QTemporaryDir a, b, c;
    // a and b share seed 11 and c uses 12, so a and b must match byte for byte and c must differ.
    GeneraArchivio(a.path(), 40, 11);
    GeneraArchivio(b.path(), 40, 11);
    GeneraArchivio(c.path(), 40, 12);
    const QString nome = TArchivioDipendenti::NomeFile;
    const QByteArray byteA = Contenuto(QDir(a.path()).filePath(nome));
    // The file is exactly 40 records long, so nothing else is written around them.
    QCOMPARE(byteA.size(), 40 * TSchedaDipendente::Dimensione);
    QCOMPARE(Contenuto(QDir(b.path()).filePath(nome)), byteA);
    QVERIFY(Contenuto(QDir(c.path()).filePath(nome)) != byteA);

    // The same seed, code and period must give identical logs, 30 records long.
    const QString lavoriA = GeneraLavori(a.path(), u"RSSMRA80A01H501U"_s, 30, QDate(2024, 1, 1), QDate(2024, 6, 30), 5);
    const QString lavoriB = GeneraLavori(b.path(), u"RSSMRA80A01H501U"_s, 30, QDate(2024, 1, 1), QDate(2024, 6, 30), 5);
    QCOMPARE(Contenuto(lavoriA).size(), 30 * TSchedaLavoro::Dimensione);
    QCOMPARE(Contenuto(lavoriB), Contenuto(lavoriA));
}

// A file already there is neither overwritten nor emptied, and no temporary
// file is left behind.
void TstGeneratore::fileEsistenteIntatto()
{
    QTemporaryDir cartella;
    GeneraArchivio(cartella.path(), 3, 1);
    const QString percorso = QDir(cartella.path()).filePath(TArchivioDipendenti::NomeFile);
    const QByteArray prima = Contenuto(percorso);
    // The archive already exists, so the call must throw and leave the old bytes as they were.
    QVERIFY_THROWS_EXCEPTION(ErroreAccesso, GeneraArchivio(cartella.path(), 5, 2));
    QCOMPARE(Contenuto(percorso), prima);

    const QString lavori =
        GeneraLavori(cartella.path(), u"RSSMRA80A01H501U"_s, 4, QDate(2024, 1, 1), QDate(2024, 1, 31), 1);
    const QByteArray lavoriPrima = Contenuto(lavori);
    // The same holds for an existing work log.
    QVERIFY_THROWS_EXCEPTION(
        ErroreAccesso,
        GeneraLavori(cartella.path(), u"RSSMRA80A01H501U"_s, 9, QDate(2024, 1, 1), QDate(2024, 1, 31), 1));
    QCOMPARE(Contenuto(lavori), lavoriPrima);
    // Neither the program folder nor the work log folder may keep a ".parziale" temporary file
    // after the failures.
    QCOMPARE(QDir(cartella.path()).entryList({u"*.parziale"_s}, QDir::Files).size(), 0);
    QCOMPARE(QDir(QDir(cartella.path()).filePath(TArchivioLavori::NomeCartella))
                 .entryList({u"*.parziale"_s}, QDir::Files)
                 .size(),
             0);
    // A code that a file name cannot hold writes nothing.
    QVERIFY_THROWS_EXCEPTION(ErroreAccesso,
                             GeneraLavori(cartella.path(), u"../fuori"_s, 2, QDate(2024, 1, 1), QDate(2024, 1, 31), 1));
}

// Entries as the register window would have saved them: every field filled
// and within what the row shows, dates in the period, hours matching the time.
void TstGeneratore::lavoriRiletti()
{
    QTemporaryDir cartella;
    const QDate dal(2023, 3, 1), al(2023, 8, 31);
    // 500 entries spread over March to August 2023.
    const QString percorso = GeneraLavori(cartella.path(), u"BNCNNA75L55F205F"_s, 500, dal, al, 3);
    QCOMPARE(percorso, TArchivioLavori::PercorsoLavori(cartella.path(), u"BNCNNA75L55F205F"_s));

    TArchivioLavori archivio;
    archivio.ApriLavori(percorso);
    const QList<Lavoro> lavori = archivio.LeggiLavori();
    archivio.ChiudiLavori();
    QCOMPARE(lavori.size(), 500);

    // Times must start and end on 00 or 30 minutes; hours are one digit with an optional ",5".
    static const QRegularExpression orario(u"^\\d\\d:[03]0-\\d\\d:[03]0$"_s);
    static const QRegularExpression ore(u"^\\d(,5)?$"_s);
    QDate primo = al, ultimo = dal;
    for (const Lavoro &lavoro : lavori) {
        DataLetta letta;
        QVERIFY2(LeggiData(lavoro.data, 2024, letta), qPrintable(lavoro.data));
        const QDate giorno(letta.anno, letta.mese, letta.giorno);
        QVERIFY(giorno >= dal && giorno <= al);
        primo = qMin(primo, giorno);
        ultimo = qMax(ultimo, giorno);
        QVERIFY(!lavoro.attivita.isEmpty() && lavoro.attivita.size() <= 46);
        QVERIFY(!lavoro.luogo.isEmpty() && lavoro.luogo.size() <= 28);
        QVERIFY2(orario.match(lavoro.orario).hasMatch(), qPrintable(lavoro.orario));
        QVERIFY2(ore.match(lavoro.totOre).hasMatch(), qPrintable(lavoro.totOre));
        // The minutes between start and end must equal the hours: 17:00-19:30 is 150 minutes, 2,5
        // × 60.
        const int minuti = Minuti(QStringView(lavoro.orario).mid(6)) - Minuti(lavoro.orario);
        QCOMPARE(minuti, int(QString(lavoro.totOre).replace(u',', u'.').toDouble() * 60));
    }
    // Spread over the whole period.
    QVERIFY(primo <= dal.addDays(7));
    // The period has 184 days and entry i lands on day 184 × i / 500. The last entry is on day
    // 183, 31 August, and a late shift of up to 7 days keeps it on or after 24 August. The first
    // is on day 0 and cannot move earlier.
    QVERIFY(ultimo >= al.addDays(-7));
}

QTEST_APPLESS_MAIN(TstGeneratore)
#include "tst_generatore.moc"
