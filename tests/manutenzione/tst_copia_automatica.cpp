// The automatic copy at the end of a run: its setting in the program folder,
// the copy into the chosen folder and the removal of the oldest copies.
#include "Cartella.h"
#include "common/Guasti.h"
#include "manutenzione/CopiaAutomatica.h"
#include <QTemporaryDir>
#include <QTest>

using namespace CartellaProva;
using Manutenzione::ImpostazioniCopiaAutomatica;

namespace {

// Every entry, hidden and system ones included, sorted by name so whole lists can be compared.
QStringList Nomi(const QString &cartella)
{
    return QDir(cartella).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class TestCopiaAutomatica : public QObject
{
    Q_OBJECT
private slots:
    void impostazioni_data();
    void impostazioni();
    void impostazioniSalvate();
    void copieRidotteAlNumero();
    void cartellaNonAdatta_data();
    void cartellaNonAdatta();
};

void TestCopiaAutomatica::impostazioni_data()
{
    QTest::addColumn<QByteArray>("testo");
    QTest::addColumn<bool>("attiva");
    QTest::addColumn<QString>("cartella");
    QTest::addColumn<int>("copie");
    QTest::newRow("completa") << QByteArray("attiva=1\ncartella=/media/chiave/copie\ncopie=3\n") << true
                              << u"/media/chiave/copie"_qs << 3;
    // Spaces around keys and numbers are ignored and the Windows line ends are dropped, but the
    // folder keeps its trailing space.
    QTest::newRow("righe windows e spazi")
        << QByteArray("attiva = 1\r\ncartella=/a b/c \r\ncopie= 99\r\n") << true << u"/a b/c "_qs << 99;
    QTest::newRow("spenta") << QByteArray("attiva=0\ncartella=/x\ncopie=5\n") << false << u"/x"_qs << 5;
    // Without a folder the copy stays off, even when attiva is 1.
    QTest::newRow("senza cartella resta spenta") << QByteArray("attiva=1\ncopie=5\n") << false << QString() << 5;
    // A number of copies that is 0, above the maximum, or not a number falls back to 10.
    QTest::newRow("copie zero") << QByteArray("attiva=1\ncartella=/x\ncopie=0\n") << true << u"/x"_qs << 10;
    QTest::newRow("copie oltre il massimo")
        << QByteArray("attiva=1\ncartella=/x\ncopie=100\n") << true << u"/x"_qs << 10;
    QTest::newRow("copie non numero") << QByteArray("attiva=1\ncartella=/x\ncopie=tre\n") << true << u"/x"_qs << 10;
    // Unreadable lines and lines with no key are skipped, and the rest still applies. With no
    // copie line, the number is 10.
    QTest::newRow("righe sconosciute") << QByteArray("\xff\xfe garbage\n=1\nattiva=1\ncartella=/x\n") << true
                                       << u"/x"_qs << 10;
    // A file this long is not read at all: even its valid first lines are ignored, and the
    // defaults come back.
    QTest::newRow("troppo grande") << QByteArray("attiva=1\ncartella=/x\n") + QByteArray(20000, '#') << false
                                   << QString() << 10;
}

void TestCopiaAutomatica::impostazioni()
{
    QFETCH(QByteArray, testo);
    QTemporaryDir dir;
    ScriviFile(dir.filePath(Manutenzione::NomeFileCopiaAutomatica), testo);
    const ImpostazioniCopiaAutomatica letta = Manutenzione::LeggiCopiaAutomatica(dir.path());
    // QTEST compares the value with the column of the same name in the current row.
    QTEST(letta.attiva, "attiva");
    QTEST(letta.cartella, "cartella");
    QTEST(letta.copie, "copie");
}

void TestCopiaAutomatica::impostazioniSalvate()
{
    QTemporaryDir dir;
    // With no settings file, the settings read equal the default-constructed ones.
    QCOMPARE(Manutenzione::LeggiCopiaAutomatica(dir.path()), ImpostazioniCopiaAutomatica());
    // Spaces and a non-ASCII letter in the folder must survive the round trip.
    const ImpostazioniCopiaAutomatica scritta {true, u"/media/Chiave USB/copie à"_qs, 7};
    QVERIFY(Manutenzione::SalvaCopiaAutomatica(dir.path(), scritta));
    QCOMPARE(Manutenzione::LeggiCopiaAutomatica(dir.path()), scritta);
    // A name that would break the file is refused and the old setting kept.
    QVERIFY(!Manutenzione::SalvaCopiaAutomatica(dir.path(), {true, u"/a\ncopie=1"_qs, 7}));
    QCOMPARE(Manutenzione::LeggiCopiaAutomatica(dir.path()), scritta);
    // A folder in place of the file reads as off and is not replaced.
    QTemporaryDir altra;
    QVERIFY(QDir(altra.path()).mkdir(Manutenzione::NomeFileCopiaAutomatica));
    QCOMPARE(Manutenzione::LeggiCopiaAutomatica(altra.path()), ImpostazioniCopiaAutomatica());
    // Saving does not replace a folder that stands where the file should be.
    QVERIFY(!Manutenzione::SalvaCopiaAutomatica(altra.path(), scritta));
    QVERIFY(QFileInfo(altra.filePath(Manutenzione::NomeFileCopiaAutomatica)).isDir());
}

void TestCopiaAutomatica::copieRidotteAlNumero()
{
    QTemporaryDir dir, copie;
    Crea(dir.path());
    QVERIFY(Manutenzione::SalvaCopiaAutomatica(dir.path(), {true, copie.path(), 3}));
    // An empty string means the folder is fit to hold copies.
    QCOMPARE(Manutenzione::ProblemaCartellaCopie(dir.path(), copie.path()), QString());
    // Older copies of ours, and things of the user that only look like them.
    const QStringList nostre {u"Orvanta_copia_2023-12-31_23-59-59.zip"_qs, u"Orvanta_copia_2024-01-05_08-00-00.zip"_qs,
                              u"Orvanta_copia_2024-02-29_18-30-00.zip"_qs, u"Orvanta_copia_2024-03-01_09-00-00.zip"_qs};
    for (const QString &nome : nostre)
        ScriviFile(copie.filePath(nome), "vecchia");
    const QStringList altrui {u"Orvanta_copia_2020-01-01_00-00-00.zip.bak"_qs,
                              u"Orvanta_copia_vecchia.zip"_qs,
                              u"orvanta_copia_2020-01-01_00-00-00.zip"_qs,
                              u"Orvanta_copia_2020-01-01_00-00-00.ZIP"_qs,
                              u"Orvanta_prima_del_ripristino_2020-01-01_00-00-00.zip"_qs,
                              u"note.txt"_qs};
    for (const QString &nome : altrui)
        ScriviFile(copie.filePath(nome), "altrui");
    // A folder and a symbolic link both carry copy names, yet neither is counted or removed.
    QVERIFY(QDir(copie.path()).mkdir(u"Orvanta_copia_2019-01-01_00-00-00.zip"_qs));
    QVERIFY(QFile::link(copie.filePath(u"note.txt"_qs), copie.filePath(u"Orvanta_copia_2019-06-01_00-00-00.zip"_qs)));

    // With a limit of 3, the four old copies of ours plus the new one make five. The two with the
    // earliest times in their names are removed, and the two latest stay beside the new one.
    const Manutenzione::EsitoOperazione esito = Manutenzione::EseguiCopiaAutomatica(dir.path(), Quando);
    QVERIFY2(esito.riuscita, qPrintable(esito.messaggio));
    QCOMPARE(esito.percorso, copie.filePath(Manutenzione::NomeCopia(Quando)));
    QVERIFY(Manutenzione::ControllaCopia(esito.percorso).valida);
    // The look-alike names differ in suffix, case, extension, prefix or date format, and every one
    // of them is kept.
    QStringList attesi = altrui
        + QStringList {u"Orvanta_copia_2019-01-01_00-00-00.zip"_qs, u"Orvanta_copia_2019-06-01_00-00-00.zip"_qs,
                       nostre[2], nostre[3], Manutenzione::NomeCopia(Quando)};
    attesi.sort();
    QCOMPARE(Nomi(copie.path()), attesi);
    // The user's files keep their contents as well as their names.
    for (const QString &nome : altrui)
        QCOMPARE(LeggiTutto(copie.filePath(nome)), QByteArray("altrui"));

    // The clock set back: the copy just taken is kept though older copies
    // carry later dates.
    QVERIFY(Manutenzione::SalvaCopiaAutomatica(dir.path(), {true, copie.path(), 2}));
    const QDateTime indietro(QDate(2020, 5, 5), QTime(8, 0));
    // The new copy carries a time earlier than every copy present, yet with a limit of 2 it is
    // kept. Only the latest of the older copies stays beside it.
    const auto esitoIndietro = Manutenzione::EseguiCopiaAutomatica(dir.path(), indietro);
    QVERIFY2(esitoIndietro.riuscita, qPrintable(esitoIndietro.messaggio));
    attesi.removeOne(nostre[3]);
    attesi.removeOne(nostre[2]);
    attesi << Manutenzione::NomeCopia(indietro);
    attesi.sort();
    QCOMPARE(Nomi(copie.path()), attesi);

    // Switched off, nothing is written.
    QVERIFY(Manutenzione::SalvaCopiaAutomatica(dir.path(), {false, copie.path(), 2}));
    const auto esitoSpenta = Manutenzione::EseguiCopiaAutomatica(dir.path(), Quando.addDays(1));
    // A switched-off copy counts as success, with an empty message.
    QVERIFY(esitoSpenta.riuscita && esitoSpenta.messaggio.isEmpty());
    QCOMPARE(Nomi(copie.path()), attesi);
}

void TestCopiaAutomatica::cartellaNonAdatta_data()
{
    QTest::addColumn<QString>("cartella"); // {fuori}: a folder outside; {dati}: the program folder
    QTest::addColumn<QString>("atteso");
    QTest::newRow("mancante") << u"{fuori}/chiave/copie"_qs << u"non esiste o non è raggiungibile"_qs;
    QTest::newRow("relativa") << u"copie"_qs << u"non esiste o non è raggiungibile"_qs;
    QTest::newRow("un file") << u"{dati}/Archivio_Dipendenti.pro"_qs << u"non esiste"_qs;
    QTest::newRow("cartella dei lavori") << u"{dati}/Archivio_Lavori"_qs << u"è tra i dati del programma"_qs;
    QTest::newRow("dentro gli allegati") << u"{dati}/Documenti_Allegati/copie"_qs << u"è tra i dati del programma"_qs;
    QTest::newRow("per un'altra strada") << u"{dati}/Archivio_Lavori/../Anagrafica"_qs
                                         << u"è tra i dati del programma"_qs;
}

void TestCopiaAutomatica::cartellaNonAdatta()
{
    QFETCH(QString, cartella);
    QFETCH(QString, atteso);
    QTemporaryDir dir, fuori;
    Crea(dir.path());
    // These folders are created so that the rows inside the data exist, and are refused for where
    // they are rather than for being missing.
    QDir(dir.path()).mkpath(u"Documenti_Allegati/copie"_qs);
    QDir(dir.path()).mkpath(u"Anagrafica"_qs);
    cartella.replace(u"{fuori}"_qs, fuori.path()).replace(u"{dati}"_qs, dir.path());
    const auto prima = Istantanea(dir.path());
    // Saving accepts the folder; whether it is fit is judged only when it is checked or when the
    // copy runs.
    QVERIFY(Manutenzione::SalvaCopiaAutomatica(dir.path(), {true, cartella, 3}));
    QVERIFY(Manutenzione::ProblemaCartellaCopie(dir.path(), cartella).contains(atteso));
    const auto esito = Manutenzione::EseguiCopiaAutomatica(dir.path(), Quando);
    QVERIFY(!esito.riuscita);
    QVERIFY2(esito.messaggio.startsWith(u"Copia automatica non eseguita: la cartella " + cartella),
             qPrintable(esito.messaggio));
    QVERIFY2(esito.messaggio.contains(atteso), qPrintable(esito.messaggio));
    // The missing folder is not created for the copy.
    QVERIFY(!QFileInfo::exists(fuori.filePath(u"chiave"_qs)));
    QCOMPARE(Nomi(fuori.path()), QStringList());
    auto dopo = Istantanea(dir.path());
    // The only change allowed in the data folder is the settings file just saved.
    dopo.remove(Manutenzione::NomeFileCopiaAutomatica);
    QCOMPARE(dopo, prima);
}

QTEST_GUILESS_MAIN(TestCopiaAutomatica)
#include "tst_copia_automatica.moc"
