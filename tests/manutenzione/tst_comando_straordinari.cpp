// The month's overtime from the maintenance program's command line: the
// files written for each kind of destination, the exit status, and the
// arguments refused.

#include "archive/TArchivioDipendenti.h"
#include "archive/TArchivioLavori.h"
#include "manutenzione/RigaComando.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Writes one card and its work log into the given folder. The log always has one readable entry of
// 2,5 hours; when asked, it also gets a second entry whose hours field is not a number.
void Prepara(const QString &cartella, bool voceIllegibile)
{
    TSchedaDipendente scheda;
    scheda.impostaCampo(TSchedaDipendente::Dipendente, u"Rossi Mario"_qs);
    scheda.impostaCampo(TSchedaDipendente::CodFisc, u"RSSMRA80A01H501U"_qs);
    TArchivioDipendenti archivio(cartella);
    archivio.ApriArchivio();
    archivio.AccodaScheda(scheda);
    archivio.ChiudiArchivio();
    TArchivioLavori lavori;
    // The log's path comes from the card's tax-code field, so the export can match its entries to
    // the card just appended.
    lavori.ApriLavori(TArchivioLavori::PercorsoLavori(cartella, u"RSSMRA80A01H501U"_qs));
    lavori.AccodaLavoro({u"03/11/2026"_qs, u"Inventario"_qs, u"Magazzino"_qs, u"18-20"_qs, u"2,5"_qs});
    if (voceIllegibile)
        lavori.AccodaLavoro({u"04/11/2026"_qs, u"Inventario"_qs, u"Magazzino"_qs, u"18-20"_qs, u"due"_qs});
    lavori.ChiudiLavori();
}

} // namespace

class TestComandoStraordinari : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void comando_data();
    void comando();
};

void TestComandoStraordinari::comando_data()
{
    QTest::addColumn<QStringList>("argomenti"); // DEST stands for the output folder
    QTest::addColumn<bool>("voceIllegibile");
    QTest::addColumn<int>("stato");
    QTest::addColumn<QStringList>("scritti");
    QTest::addColumn<QString>("errore");
    QTest::newRow("xlsx") << QStringList {u"--straordinari"_qs, u"2026-11"_qs, u"DEST/paghe.xlsx"_qs} << false << 0
                          << QStringList {u"paghe.xlsx"_qs} << QString();
    // The --cartella option may follow the command. An upper-case extension is accepted, and the
    // file name is kept exactly as given.
    QTest::newRow("csv-con-cartella-dopo")
        << QStringList {u"--straordinari"_qs, u"2026-11"_qs, u"DEST/paghe.CSV"_qs, u"--cartella"_qs, u"PROG"_qs}
        << false << 0 << QStringList {u"paghe.CSV"_qs} << QString();
    // A destination that is an existing folder gets both formats, each named after the month.
    QTest::newRow("cartella: i due file")
        << QStringList {u"--straordinari"_qs, u"2026-11"_qs, u"DEST"_qs} << false << 0
        << QStringList {u"Straordinari_2026-11.csv"_qs, u"Straordinari_2026-11.xlsx"_qs} << QString();
    // The unreadable entry does not stop the export: the file is still written, but the exit
    // status is 1 and the error quotes the bad value.
    QTest::newRow("voce illegibile: file scritto, stato 1")
        << QStringList {u"--straordinari"_qs, u"2026-11"_qs, u"DEST/paghe.csv"_qs} << true << 1
        << QStringList {u"paghe.csv"_qs} << u"le ore «due» non sono un numero"_qs;
    QTest::newRow("mese 13") << QStringList {u"--straordinari"_qs, u"2026-13"_qs, u"DEST/paghe.csv"_qs} << false << 1
                             << QStringList {} << u"Mese non valido: 2026-13"_qs;
    // The month must have two digits, so a one-digit month is refused before anything is written.
    QTest::newRow("mese senza zero") << QStringList {u"--straordinari"_qs, u"2026-1"_qs, u"DEST/paghe.csv"_qs} << false
                                     << 1 << QStringList {} << u"Mese non valido"_qs;
    QTest::newRow("destinazione mancante") << QStringList {u"--straordinari"_qs, u"2026-11"_qs} << false << 1
                                           << QStringList {} << u"vuole il mese (AAAA-MM) e la destinazione"_qs;
    QTest::newRow("estensione sconosciuta") << QStringList {u"--straordinari"_qs, u"2026-11"_qs, u"DEST/paghe.txt"_qs}
                                            << false << 1 << QStringList {} << u"né un file .xlsx o .csv"_qs;
    // Only --cartella may go with this command; any other option is named in the error.
    QTest::newRow("con un altro comando")
        << QStringList {u"--verifica"_qs, u"--straordinari"_qs, u"2026-11"_qs, u"DEST/paghe.csv"_qs} << false << 1
        << QStringList {} << u"si può indicare solo --cartella: --verifica"_qs;
    // A destination whose folder does not exist makes the export fail, and nothing is created in
    // its place.
    QTest::newRow("cartella di destinazione mancante")
        << QStringList {u"--straordinari"_qs, u"2026-11"_qs, u"DEST/manca/paghe.csv"_qs} << false << 1 << QStringList {}
        << u"Esportazione non riuscita. Il file"_qs;
}

void TestComandoStraordinari::comando()
{
    QFETCH(QStringList, argomenti);
    QFETCH(bool, voceIllegibile);
    QFETCH(int, stato);
    QFETCH(QStringList, scritti);
    QFETCH(QString, errore);
    QTemporaryDir programma, uscitaDir;
    Prepara(programma.path(), voceIllegibile);
    // The placeholders are swapped for the temporary folders here, because those paths are known
    // only at run time.
    for (QString &a : argomenti)
        a.replace(u"DEST"_qs, uscitaDir.path()).replace(u"PROG"_qs, programma.path());
    // Without --cartella the default folder is the program's.
    QString testoUscita, testoErrori;
    QTextStream uscita(&testoUscita), errori(&testoErrori);
    // The current time is passed in, so the month's summary does not depend on the clock.
    const int esito = Manutenzione::EseguiRigaComando(argomenti, programma.path(),
                                                      QDateTime(QDate(2026, 12, 2), QTime(3, 0)), uscita, errori);
    uscita.flush();
    errori.flush();
    QCOMPARE(esito, stato);
    // Lists the output folder sorted by name, which proves both which files were written and that
    // nothing else was left there.
    QCOMPARE(QDir(uscitaDir.path()).entryList(QDir::Files, QDir::Name), scritti);
    if (errore.isEmpty())
        QCOMPARE(testoErrori, QString());
    else
        QVERIFY2(testoErrori.contains(errore), qPrintable(testoErrori));
    // The summary is checked for every row that writes a file, including the one with the
    // unreadable entry. Its totals still show one job and 2,5 hours, so the bad entry is left out
    // of them.
    if (!scritti.isEmpty())
        QVERIFY2(
            testoUscita.startsWith(u"Straordinari del mese di novembre 2026: 1 dipendente, 1 lavoro, totale ore 2,5"),
            qPrintable(testoUscita));
    for (const QString &nome : scritti)
        if (nome.endsWith(u".csv", Qt::CaseInsensitive)) {
            QFile file(QDir(uscitaDir.path()).filePath(nome));
            QVERIFY(file.open(QIODevice::ReadOnly));
            // The card's row follows a CRLF line end and uses semicolon-separated fields, with the
            // job count 1 and the hours 2,5 in fixed columns.
            QVERIFY(file.readAll().contains("\r\nRossi Mario;RSSMRA80A01H501U;;1;2,5;;;2,5;"));
        }
}

QTEST_GUILESS_MAIN(TestComandoStraordinari)
#include "tst_comando_straordinari.moc"
