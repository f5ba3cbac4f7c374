// The summary without windows: the checks of the period form, the composed
// dates, the entries taken for a period, the total of hours and its text,
// and the loading that stops at an entry it cannot read.

#include "app/Testo.h"
#include "archive/TArchivioLavori.h"
#include "summary/Riepilogo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Riepilogo;

// Needed so that the two enum types can be used as test-data columns and fetched with QTEST.
Q_DECLARE_METATYPE(Riepilogo::Campo)
Q_DECLARE_METATYPE(Riepilogo::TipoMessaggio)

namespace {

// A work-log file holding one entry per "date|hours" item.
QString ScriviRegistro(const QTemporaryDir &cartella, const QStringList &voci)
{
    // Every call writes the same Lavori.pro, truncating it, so each fixture starts from only its
    // own entries.
    const QString percorso = QDir(cartella.path()).filePath(u"Lavori.pro"_qs);
    QFile file(percorso);
    // The run is aborted if the fixture cannot be written, instead of testing an empty log.
    if (!file.open(QIODevice::WriteOnly))
        qFatal("fixture");
    int n = 0;
    for (const QString &voce : voci) {
        const QStringList parti = voce.split(u'|');
        // Activities are numbered from 1 in order, which lets calcolo check that each row starts
        // with "Attività "; parts.value(1) yields an empty string when there is no hours part.
        const Lavoro lavoro {parti[0], u"Attività %1"_qs.arg(++n), u"Sede"_qs, u"18-20"_qs, parti.value(1)};
        // Fixed-size records written back to back, so the n-th entry starts at (n - 1) *
        // Dimensione bytes.
        file.write(TSchedaLavoro(lavoro).byte(), TSchedaLavoro::Dimensione);
    }
    return percorso;
}

// Reads the 10-character date column at offset 55 of each row and trims it, so a short date such
// as "15/3/14" comes back without its padding.
QStringList DateDelleRighe(const QStringList &righe)
{
    QStringList date;
    for (const QString &riga : righe)
        date << Testo::Rifila(riga.mid(55, 10));
    return date;
}

} // namespace

class TestRiepilogo : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void controlli_data();
    void controlli();
    void campiAElenco_data();
    void campiAElenco();
    void calcolo_data();
    void calcolo();
    void fileNonAccessibile();
    void totaliEsatti_data();
    void totaliEsatti();
    void ore_data();
    void ore();
    void testoOre_data();
    void testoOre();
};

// Each row gives the seven form fields (code, then day, month name and year for start and end) and
// the full outcome: validity, message type and text, field to focus, and the composed dates.
void TestRiepilogo::controlli_data()
{
    QTest::addColumn<QStringList>("campi"); // code, start d/m/y, end d/m/y
    QTest::addColumn<bool>("valido");
    QTest::addColumn<Riepilogo::TipoMessaggio>("tipo");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<Riepilogo::Campo>("fuoco");
    QTest::addColumn<QString>("inizio");
    QTest::addColumn<QString>("fine");

    const auto avviso = TipoMessaggio::Avviso;
    const auto messaggio = TipoMessaggio::Messaggio;
    // Appended to every message about a date that does not exist.
    const QString coda = u"\n\r\n\rPer poter visualizzare il riepilogo è necessario indicare una data valida."_qs;
    const QStringList buoni {
        u"RSSMRA80A01H501U"_qs, u"01"_qs, u"Marzo"_qs, u"2014"_qs, u"31"_qs, u"Marzo"_qs, u"2014"_qs};
    // Copies the valid set and replaces one field, so each row breaks exactly one thing.
    const auto con = [&](int i, const QString &valore) {
        QStringList campi = buoni;
        campi[i] = valore;
        return campi;
    };
    // A code of blanks counts as missing; focus goes to the Cliente field.
    QTest::newRow("1-codice-vuoto") << con(0, u"   "_qs) << false << avviso
                                    << u"Attenzione: indicare il codice fiscale del dipendente."_qs << Campo::Cliente
                                    << QString() << QString();
    QTest::newRow("2-giorno-inizio") << con(1, QString()) << false << avviso
                                     << u"Attenzione: indicare il giorno di inizio intervallo selezionandolo "
                                        u"dall'elenco a cascata."_qs
                                     << Campo::GiornoInizio << QString() << QString();
    QTest::newRow("3-mese-inizio") << con(2, u" "_qs) << false << avviso
                                   << u"Attenzione: indicare il mese di inizio intervallo selezionandolo "
                                      u"dall'elenco a cascata."_qs
                                   << Campo::MeseInizio << QString() << QString();
    // The year needs exactly four characters: "201" and an empty year both fail with the same
    // message.
    QTest::newRow("4-anno-inizio-tre-cifre") << con(3, u"201"_qs) << false << avviso
                                             << u"Attenzione: indicare l'anno solare di inizio intervallo "
                                                u"utilizzando quattro cifre."_qs
                                             << Campo::AnnoInizio << QString() << QString();
    QTest::newRow("4-anno-inizio-vuoto") << con(3, QString()) << false << avviso
                                         << u"Attenzione: indicare l'anno solare di inizio intervallo "
                                            u"utilizzando quattro cifre."_qs
                                         << Campo::AnnoInizio << QString() << QString();
    QTest::newRow("5-giorno-fine") << con(4, QString()) << false << avviso
                                   << u"Attenzione: indicare il giorno di fine intervallo selezionandolo "
                                      u"dall'elenco a cascata."_qs
                                   << Campo::GiornoFine << QString() << QString();
    QTest::newRow("6-mese-fine") << con(5, QString()) << false << avviso
                                 << u"Attenzione: indicare il mese di fine intervallo selezionandolo "
                                    u"dall'elenco a cascata."_qs
                                 << Campo::MeseFine << QString() << QString();
    // Four characters with a blank pass the length check; the year 201 then
    // makes the end fall before the start.
    QTest::newRow("7-anno-fine-spazi-contano")
        << con(6, u" 201"_qs) << false << messaggio
        << u"Attenzione: la data di fine intervallo (31/03/201) non può essere anteriore a quella di inizio "
           u"intervallo (01/03/2014).\n\r\n\rPer poter visualizzare il riepilogo è necessario indicare un "
           u"intervallo di tempo valido."_qs
        << Campo::Nessuno << u"01/03/2014"_qs << u"31/03/201"_qs;
    // Five digits fail the length check, so the message is a warning, not a date message.
    QTest::newRow("7-anno-fine-cinque") << con(6, u"20140"_qs) << false << avviso
                                        << u"Attenzione: indicare l'anno solare di fine intervallo "
                                           u"utilizzando quattro cifre."_qs
                                        << Campo::AnnoFine << QString() << QString();
    // replaceInStrings turns both months into Aprile, giving a start of 31/04/2014; the start date
    // is returned even though it does not exist, and the end stays empty because checking stops at
    // the start.
    QTest::newRow("31-aprile-non-esiste")
        << con(1, u"31"_qs).replaceInStrings(u"Marzo"_qs, u"Aprile"_qs) << false << messaggio
        << u"Attenzione: la data 31/04/2014 di inizio intervallo non esiste."_qs + coda << Campo::GiornoInizio
        << u"31/04/2014"_qs << QString();
    // The lowercase month is accepted; 2016 is a leap year, so 29/02/2016 to 31/03/2016 is valid
    // with the end month still Marzo.
    QStringList febbraio = con(1, u"29"_qs);
    febbraio[2] = u"febbraio"_qs;
    febbraio[3] = u"2016"_qs;
    febbraio[6] = u"2016"_qs;
    QTest::newRow("29-febbraio-bisestile") << febbraio << true << TipoMessaggio::Nessuno << QString() << Campo::Nessuno
                                           << u"29/02/2016"_qs << u"31/03/2016"_qs;
    // Only the start year changes, so the start date is the one that does not exist.
    febbraio[3] = u"2015"_qs;
    QTest::newRow("29-febbraio-non-bisestile")
        << febbraio << false << messaggio
        << u"Attenzione: la data 29/02/2015 di inizio intervallo non esiste."_qs + coda << Campo::GiornoInizio
        << u"29/02/2015"_qs << QString();
    // "0000" passes the length check, but no date has year zero, so the end date is rejected and
    // focus goes to its day.
    QTest::newRow("anno-zero-fine") << con(6, u"0000"_qs) << false << messaggio
                                    << u"Attenzione: la data 31/03/0000 di fine intervallo non esiste."_qs + coda
                                    << Campo::GiornoFine << u"01/03/2014"_qs << u"31/03/0000"_qs;
    // "Marz" is not blank, so it passes the presence check, but it names no month: the end date
    // composes to empty, which leaves two blanks in "la data  di".
    QStringList mesePerso = con(5, u"Marz"_qs);
    QTest::newRow("mese-fine-non-nome") << mesePerso << false << messaggio
                                        << u"Attenzione: la data  di fine intervallo non esiste."_qs + coda
                                        << Campo::GiornoFine << u"01/03/2014"_qs << QString();
    // End 28/02 before start 01/03: focus goes to no field, and both dates are returned.
    QStringList rovesciato = buoni;
    rovesciato[4] = u"28"_qs;
    rovesciato[5] = u"Febbraio"_qs;
    QTest::newRow("fine-prima-di-inizio")
        << rovesciato << false << messaggio
        << u"Attenzione: la data di fine intervallo (28/02/2014) non può essere anteriore a quella di inizio "
           u"intervallo (01/03/2014).\n\r\n\rPer poter visualizzare il riepilogo è necessario indicare un "
           u"intervallo di tempo valido."_qs
        << Campo::Nessuno << u"01/03/2014"_qs << u"28/02/2014"_qs;
    // A one-day period is valid: the end may equal the start.
    QStringList stessoGiorno = buoni;
    stessoGiorno[4] = u"01"_qs;
    QTest::newRow("stesso-giorno") << stessoGiorno << true << TipoMessaggio::Nessuno << QString() << Campo::Nessuno
                                   << u"01/03/2014"_qs << u"01/03/2014"_qs;
}

void TestRiepilogo::controlli()
{
    QFETCH(QStringList, campi);
    const CampiPeriodo periodo {campi[0], campi[1], campi[2], campi[3], campi[4], campi[5], campi[6]};
    // 2024 is passed as the current year; these rows give every year explicitly.
    const EsitoPeriodo esito = ControllaPeriodo(periodo, 2024);
    QTEST(esito.valido, "valido");
    QTEST(esito.tipo, "tipo");
    QTEST(esito.testo, "testo");
    QTEST(esito.fuoco, "fuoco");
    QTEST(esito.dataInizio, "inizio");
    QTEST(esito.dataFine, "fine");
}

// A day is two digits 01 to 31 after trimming; a month is a full name, matched without regard to
// case after trimming, with no abbreviation or other accent.
void TestRiepilogo::campiAElenco_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<bool>("giorno");
    QTest::addColumn<bool>("mese");
    QTest::newRow("01") << u"01"_qs << true << false;
    QTest::newRow("31-con-spazi") << u" 31 "_qs << true << false;
    QTest::newRow("32") << u"32"_qs << false << false;
    QTest::newRow("una-cifra") << u"5"_qs << false << false;
    QTest::newRow("00") << u"00"_qs << false << false;
    QTest::newRow("vuoto") << QString() << false << false;
    QTest::newRow("Gennaio") << u"Gennaio"_qs << false << true;
    QTest::newRow("maiuscolo-con-spazi") << u"  DICEMBRE "_qs << false << true;
    QTest::newRow("abbreviato") << u"Gen"_qs << false << false;
    QTest::newRow("accento-diverso") << u"Maggiò"_qs << false << false;
}

void TestRiepilogo::campiAElenco()
{
    QFETCH(QString, testo);
    QTEST(GiornoAmmesso(testo), "giorno");
    QTEST(MeseAmmesso(testo), "mese");
}

void TestRiepilogo::calcolo_data()
{
    QTest::addColumn<QStringList>("voci"); // "date|hours"
    QTest::addColumn<QString>("inizio");
    QTest::addColumn<QString>("fine");
    QTest::addColumn<QStringList>("date");
    QTest::addColumn<QString>("totale");
    QTest::addColumn<QStringList>("illeggibili"); // "record number: reason" of each entry left out

    // Both ends are included: 2 + 3 + 4 = 9, while 28/02 and 01/04 are left out.
    QTest::newRow("estremi-inclusi") << QStringList {u"28/02/2014|1"_qs, u"01/03/2014|2"_qs, u"15/03/2014|3"_qs,
                                                     u"31/03/2014|4"_qs, u"01/04/2014|5"_qs}
                                     << u"01/03/2014"_qs << u"31/03/2014"_qs
                                     << QStringList {u"01/03/2014"_qs, u"15/03/2014"_qs, u"31/03/2014"_qs} << u"9"_qs
                                     << QStringList();
    // "15/3/14" is read as 15/03/2014, so two entries fall on the single day: 2 + 3 = 5.
    QTest::newRow("un-giorno") << QStringList {u"14/03/2014|1"_qs, u"15/03/2014|2"_qs, u"15/3/14|3"_qs,
                                               u"16/03/2014|4"_qs}
                               << u"15/03/2014"_qs << u"15/03/2014"_qs << QStringList {u"15/03/2014"_qs, u"15/3/14"_qs}
                               << u"5"_qs << QStringList();
    // Rows keep the file's order; they are not sorted by date.
    QTest::newRow("ordine-del-file") << QStringList {u"20/03/2014|1"_qs, u"02/03/2014|1"_qs, u"11/03/2014|1"_qs}
                                     << u"01/03/2014"_qs << u"31/03/2014"_qs
                                     << QStringList {u"20/03/2014"_qs, u"02/03/2014"_qs, u"11/03/2014"_qs} << u"3"_qs
                                     << QStringList();
    // Comma decimals: 2,5 + 3 = 5,5.
    QTest::newRow("mezze-ore") << QStringList {u"02/03/2014|2,5"_qs, u"03/03/2014|3"_qs} << u"01/03/2014"_qs
                               << u"31/03/2014"_qs << QStringList {u"02/03/2014"_qs, u"03/03/2014"_qs} << u"5,5"_qs
                               << QStringList();
    // 0,1 + 0,2 gives exactly 0,3.
    QTest::newRow("decimi-senza-resto") << QStringList {u"02/03/2014|0,1"_qs, u"03/03/2014|0,2"_qs} << u"01/03/2014"_qs
                                        << u"31/03/2014"_qs << QStringList {u"02/03/2014"_qs, u"03/03/2014"_qs}
                                        << u"0,3"_qs << QStringList();
    // A date without a year takes the current year passed to Calcola, here 2024, so 7/3 falls in
    // March 2024.
    QTest::newRow("data-senza-anno-nell-anno-corrente")
        << QStringList {u"7/3|2"_qs} << u"01/03/2024"_qs << u"31/03/2024"_qs << QStringList {u"7/3"_qs} << u"2"_qs
        << QStringList();
    QTest::newRow("nessuna-nel-periodo") << QStringList {u"01/01/2013|8"_qs} << u"01/03/2014"_qs << u"31/03/2014"_qs
                                         << QStringList() << u"0"_qs << QStringList();
    QTest::newRow("file-vuoto") << QStringList() << u"01/03/2014"_qs << u"31/03/2014"_qs << QStringList() << u"0"_qs
                                << QStringList();
    // An entry that cannot be read is left out and named; the entries after
    // it are still read.
    QTest::newRow("ore-non-numeriche") << QStringList {u"02/03/2014|3"_qs, u"03/03/2014|3h"_qs, u"04/03/2014|1"_qs}
                                       << u"01/03/2014"_qs << u"31/03/2014"_qs
                                       << QStringList {u"02/03/2014"_qs, u"04/03/2014"_qs} << u"4"_qs
                                       << QStringList {u"2: le ore \"3h\" non sono un numero"_qs};
    // An empty hours part is unreadable; record numbers start at 1.
    QTest::newRow("ore-vuote") << QStringList {u"02/03/2014|"_qs, u"04/03/2014|1"_qs} << u"01/03/2014"_qs
                               << u"31/03/2014"_qs << QStringList {u"04/03/2014"_qs} << u"1"_qs
                               << QStringList {u"1: le ore \"\" non sono un numero"_qs};
    // Hours outside the period are never read.
    QTest::newRow("ore-illeggibili-fuori-periodo")
        << QStringList {u"02/02/2014|x"_qs, u"04/03/2014|1"_qs} << u"01/03/2014"_qs << u"31/03/2014"_qs
        << QStringList {u"04/03/2014"_qs} << u"1"_qs << QStringList();
    // A date the rule rejects cannot tell whether the entry is in the period.
    QTest::newRow("data-inesistente") << QStringList {u"02/03/2014|1"_qs, u"31/02/2013|1"_qs, u"04/03/2014|1"_qs,
                                                      u"x|2"_qs}
                                      << u"01/03/2014"_qs << u"31/03/2014"_qs
                                      << QStringList {u"02/03/2014"_qs, u"04/03/2014"_qs} << u"2"_qs
                                      << QStringList {u"2: la data \"31/02/2013\" non è una data valida"_qs,
                                                      u"4: la data \"x\" non è una data valida"_qs};
    // An empty date is named as an invalid date rather than skipped as outside the period.
    QTest::newRow("data-vuota") << QStringList {u"|1"_qs, u"04/03/2014|1"_qs} << u"01/03/2014"_qs << u"31/03/2014"_qs
                                << QStringList {u"04/03/2014"_qs} << u"1"_qs
                                << QStringList {u"1: la data \"\" non è una data valida"_qs};
}

// Each row writes the entries, computes over the period with 2024 as the current year, and
// compares dates, total and the "number: reason" list.
void TestRiepilogo::calcolo()
{
    QFETCH(QStringList, voci);
    QFETCH(QString, inizio);
    QFETCH(QString, fine);
    QFETCH(QStringList, illeggibili);
    QTemporaryDir cartella;
    const EsitoRiepilogo esito = Calcola(ScriviRegistro(cartella, voci), inizio, fine, 2024);
    QTEST(DateDelleRighe(esito.righe), "date");
    QTEST(TestoOre(esito.totale), "totale");
    QStringList problemi;
    for (const VoceIlleggibile &v : esito.problemi)
        problemi << QString::number(v.numero) + u": "_qs + v.motivo;
    QCOMPARE(problemi, illeggibili);
    // letto holds whenever the file could be read, even when some entries were left out.
    QVERIFY(esito.letto);
    // completo() holds exactly when no entry was left out.
    QCOMPARE(esito.completo(), illeggibili.isEmpty());
    if (!esito.righe.isEmpty())
        QVERIFY(esito.righe.first().startsWith(u"Attività "_qs));
    if (!esito.completo()) {
        // The warning names the employee and each entry left out.
        const QString avviso = AvvisoIncompleto(u"RSSMRA80A01H501U"_qs, esito);
        QVERIFY(avviso.contains(u"RSSMRA80A01H501U"_qs));
        for (const VoceIlleggibile &v : esito.problemi)
            QVERIFY(avviso.contains(u"voce n. "_qs + QString::number(v.numero) + u": "_qs + v.motivo));
    }
}

// A missing file is created empty; a file that cannot be opened, or a code
// that names no file, stops the loading at once; a file ending in a piece of
// a record names that piece.
void TestRiepilogo::fileNonAccessibile()
{
    // The path for a code whose log does not exist yet: Calcola creates it as an empty file and
    // reports complete.
    QTemporaryDir cartella;
    const QString nuovo = TArchivioLavori::PercorsoLavori(cartella.path(), u"RSSMRA80A01H501U"_qs);
    const EsitoRiepilogo vuoto = Calcola(nuovo, u"01/01/2014"_qs, u"31/12/2014"_qs, 2024);
    QVERIFY(vuoto.completo());
    QVERIFY(QFileInfo(nuovo).isFile());
    QCOMPARE(QFileInfo(nuovo).size(), 0);

    // A directory in the file's place cannot be read: letto and completo are both false, and the
    // warning opens with "Impossibile leggere".
    const QString cartellaAlPosto = TArchivioLavori::PercorsoLavori(cartella.path(), u"CARTELLA"_qs);
    QVERIFY(QDir().mkpath(cartellaAlPosto));
    const EsitoRiepilogo alPosto = Calcola(cartellaAlPosto, u"01/01/2014"_qs, u"31/12/2014"_qs, 2024);
    QVERIFY(!alPosto.letto && !alPosto.completo());
    QVERIFY(AvvisoIncompleto(u"CARTELLA"_qs, alPosto).startsWith(u"Impossibile leggere"_qs));

    // A code with "../" yields an incomplete result, and no X.pro appears one level above the
    // folder.
    const QString senzaNome = TArchivioLavori::PercorsoLavori(cartella.path(), u"../../X"_qs);
    QVERIFY(!Calcola(senzaNome, u"01/01/2014"_qs, u"31/12/2014"_qs, 2024).completo());
    QVERIFY(!QFileInfo::exists(QDir(cartella.path()).filePath(u"../X.pro"_qs)));

    const QString tronco = ScriviRegistro(cartella, {u"02/03/2014|1"_qs, u"03/03/2014|2"_qs});
    QFile file(tronco);
    // Eight bytes appended after two full records make a partial third record.
    QVERIFY(file.open(QIODevice::Append) && file.write("12/03/20") == 8);
    file.close();
    const EsitoRiepilogo esito = Calcola(tronco, u"01/03/2014"_qs, u"31/03/2014"_qs, 2024);
    // The two full records still count, 1 + 2 = 3, and the partial piece is reported as entry 3.
    QCOMPARE(TestoOre(esito.totale), u"3"_qs);
    QCOMPARE(esito.problemi.size(), 1);
    QCOMPARE(esito.problemi[0].numero, 3);
}

// Sums are expected exact: for example 1000 × 0,1 must read "100", with no trailing error digits.
void TestRiepilogo::totaliEsatti_data()
{
    QTest::addColumn<QStringList>("ore"); // the hours of one round of entries
    QTest::addColumn<int>("giri");
    QTest::addColumn<QString>("totale");
    // Sums that binary floating point gets wrong in the last digits.
    QTest::newRow("mille-per-un-decimo") << QStringList {u"0,1"_qs} << 1000 << u"100"_qs;
    QTest::newRow("duemila-per-cinque-centesimi") << QStringList {u"0,05"_qs} << 2000 << u"100"_qs;
    QTest::newRow("tremila-per-sette-decimi") << QStringList {u"0,7"_qs} << 3000 << u"2100"_qs;
    // One round is 2,5 + 0,1 + 1,25 + 0,05 = 3,9, and 100 rounds give 390.
    QTest::newRow("cento-giri-di-quattro")
        << QStringList {u"2,5"_qs, u"0,1"_qs, u"1,25"_qs, u"0,05"_qs} << 100 << u"390"_qs;
    QTest::newRow("interi") << QStringList {u"3"_qs, u"2"_qs, u"4"_qs} << 1 << u"9"_qs;
    QTest::newRow("mezze-ore") << QStringList {u"2,5"_qs, u"3"_qs} << 1 << u"5,5"_qs;
    QTest::newRow("decimi") << QStringList {u"0,1"_qs, u"0,2"_qs} << 1 << u"0,3"_qs;
    // 1500 × (999 + 0,01) = 1498500 + 15 = 1498515.
    QTest::newRow("oltre-il-milione") << QStringList {u"999"_qs, u"0,01"_qs} << 1500 << u"1498515"_qs;
    // 1999 × 0,01 = 19,99, the cents kept exactly.
    QTest::newRow("resto-di-centesimi") << QStringList {u"0,01"_qs} << 1999 << u"19,99"_qs;
}

void TestRiepilogo::totaliEsatti()
{
    QFETCH(QStringList, ore);
    QFETCH(int, giri);
    QStringList voci;
    // All entries share the date 10/03/2014, so each falls in March 2014 and each becomes a row.
    for (int giro = 0; giro < giri; ++giro) {
        for (const QString &o : ore)
            voci << u"10/03/2014|"_qs + o;
    }
    QTemporaryDir cartella;
    const EsitoRiepilogo esito = Calcola(ScriviRegistro(cartella, voci), u"01/03/2014"_qs, u"31/03/2014"_qs, 2024);
    QVERIFY(esito.completo());
    QCOMPARE(esito.righe.size(), voci.size());
    QTEST(TestoOre(esito.totale), "totale");
}

// Ore reads a comma decimal with optional sign, optional E or e exponent and surrounding blanks;
// the point, internal blanks, a second comma and an exponent without digits are rejected. Values
// beyond the double's range are rejected, yet values inside it keep every digit written.
void TestRiepilogo::ore_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<bool>("numero");
    QTest::addColumn<QString>("valore"); // the exact value, as the total shows it
    QTest::newRow("intero") << u"3"_qs << true << u"3"_qs;
    QTest::newRow("virgola") << u"2,5"_qs << true << u"2,5"_qs;
    QTest::newRow("virgola-iniziale") << u",5"_qs << true << u"0,5"_qs;
    QTest::newRow("virgola-finale") << u"5,"_qs << true << u"5"_qs;
    QTest::newRow("zeri-finali") << u"1,250"_qs << true << u"1,25"_qs;
    QTest::newRow("segno") << u"-1"_qs << true << u"-1"_qs;
    QTest::newRow("segno-piu") << u"+0,5"_qs << true << u"0,5"_qs;
    QTest::newRow("meno-zero") << u"-0"_qs << true << u"0"_qs;
    QTest::newRow("esponente") << u"1,5E2"_qs << true << u"150"_qs;
    QTest::newRow("esponente-negativo") << u"25e-3"_qs << true << u"0,025"_qs;
    // A zero with a huge exponent is still zero and accepted.
    QTest::newRow("zero-con-esponente-enorme") << u"0E99999999999999999999"_qs << true << u"0"_qs;
    QTest::newRow("piu-cifre-di-un-double")
        << u"0,1000000000000000055511151231257827"_qs << true << u"0,1000000000000000055511151231257827"_qs;
    // 1E-320 has 320 decimals: "0," then 319 zeros, then 1.
    QTest::newRow("minimo-del-double") << u"1E-320"_qs << true << u"0," + QString(319, u'0') + u"1";
    QTest::newRow("oltre-il-double") << u"1E400"_qs << false << QString();
    QTest::newRow("sotto-il-double") << u"1E-400"_qs << false << QString();
    QTest::newRow("spazi-attorno") << u" 4 "_qs << true << u"4"_qs;
    QTest::newRow("punto") << u"2.5"_qs << false << QString();
    QTest::newRow("lettera") << u"3h"_qs << false << QString();
    QTest::newRow("vuoto") << QString() << false << QString();
    QTest::newRow("solo-virgola") << u","_qs << false << QString();
    QTest::newRow("migliaia") << u"1.000"_qs << false << QString();
    QTest::newRow("due-virgole") << u"1,2,3"_qs << false << QString();
    QTest::newRow("spazio-interno") << u"1 2"_qs << false << QString();
    QTest::newRow("esponente-senza-cifre") << u"1E"_qs << false << QString();
}

void TestRiepilogo::ore()
{
    QFETCH(QString, testo);
    QFETCH(bool, numero);
    // Ore returns an optional; only a present value is rendered and compared.
    const auto ore = Ore(testo);
    QCOMPARE(ore.has_value(), numero);
    if (numero)
        QTEST(TestoOre(*ore), "valore");
}

// TestoOre writes no thousands separator and no exponent, and the sums here carry or borrow across
// every digit.
void TestRiepilogo::testoOre_data()
{
    QTest::addColumn<QStringList>("addendi");
    QTest::addColumn<QString>("testo");
    QTest::newRow("zero") << QStringList() << u"0"_qs;
    QTest::newRow("intero") << QStringList {u"9"_qs} << u"9"_qs;
    QTest::newRow("mezzo") << QStringList {u"5,5"_qs} << u"5,5"_qs;
    QTest::newRow("somma-di-decimi") << QStringList {u"0,1"_qs, u"0,2"_qs} << u"0,3"_qs;
    QTest::newRow("senza-migliaia") << QStringList {u"1234567,25"_qs} << u"1234567,25"_qs;
    QTest::newRow("quindici-cifre") << QStringList {u"123456789012345"_qs} << u"123456789012345"_qs;
    QTest::newRow("oltre-quindici-cifre-senza-esponente") << QStringList {u"1E15"_qs} << u"1000000000000000"_qs;
    QTest::newRow("molto-piccolo-senza-esponente") << QStringList {u"0,000001"_qs} << u"0,000001"_qs;
    // 999999999,999999999 + 0,000000001 carries through all eighteen digits to 1000000000.
    QTest::newRow("riporto-tra-blocchi") << QStringList {u"999999999,999999999"_qs, u"0,000000001"_qs}
                                         << u"1000000000"_qs;
    // 1000000000 − 0,000000001 borrows back down to 999999999,999999999.
    QTest::newRow("prestito-tra-blocchi")
        << QStringList {u"1000000000"_qs, u"-0,000000001"_qs} << u"999999999,999999999"_qs;
    QTest::newRow("negativo") << QStringList {u"1"_qs, u"-2,5"_qs} << u"-1,5"_qs;
    QTest::newRow("si-annullano") << QStringList {u"2,5"_qs, u"-2,5"_qs} << u"0"_qs;
    // 1E20 + 1E-20 keeps all 21 integer and 20 decimal digits.
    QTest::newRow("grande-e-piccolo") << QStringList {u"1E20"_qs, u"1E-20"_qs}
                                      << u"100000000000000000000,00000000000000000001"_qs;
}

void TestRiepilogo::testoOre()
{
    QFETCH(QStringList, addendi);
    // A default Decimale is zero, which is what the "zero" row with no addends shows as "0".
    Decimale totale;
    for (const QString &addendo : addendi)
        totale += Ore(addendo).value();
    QTEST(TestoOre(totale), "testo");
    // The same value written differently is the same number.
    if (!addendi.isEmpty())
        QCOMPARE(Ore(TestoOre(totale)).value(), totale);
}

// No QApplication is created; nothing here needs widgets.
QTEST_APPLESS_MAIN(TestRiepilogo)
#include "tst_riepilogo.moc"
