// The search of the employee archive: criteria matched as the user typed
// them, the row of a card, the order of the rows and the card of a row.

#include "archive/ErroreAccesso.h"
#include "archive/TArchivioDipendenti.h"
#include "search/Ricerca.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace Ricerca;
using C = TSchedaDipendente;

namespace {

// cel defaults to empty, so the three-field entries in Carte leave the mobile number blank.
struct Carta {
    QString dipendente, luogoNasc, reparto, cel = {};
};

// Cards with a name, a place of birth and a department; each card's mobile
// number is its place in the archive, so tests can tell equal names apart.
void CreaArchivio(const QString &cartella, const QList<Carta> &carte)
{
    // The archive is opened before appending and closed afterwards. Cards are appended in list
    // order, so their numbers follow the list starting at 1, as schedaDellaRiga relies on.
    TArchivioDipendenti archivio(cartella);
    archivio.ApriArchivio();
    for (const Carta &carta : carte) {
        TSchedaDipendente s;
        s.impostaCampo(C::Dipendente, carta.dipendente);
        s.impostaCampo(C::LuogoNasc, carta.luogoNasc);
        s.impostaCampo(C::Reparto, carta.reparto);
        s.impostaCampo(C::Cel, carta.cel);
        archivio.AccodaScheda(s);
    }
    archivio.ChiudiArchivio();
}

// Three spellings of Rossi, "Forlì" in two cases and "Rossano", which contains "ross" as a place
// of birth.
const QList<Carta> Carte = {
    {u"Rossi Mario"_s, u"Forlì"_s, u"Vendite"_s},
    {u"Mario Rossi"_s, u"Roma"_s, u"Magazzino"_s},
    {u"rossi"_s, u"FORLÌ"_s, u"Vendite"_s},
    {u"Bianchi Anna"_s, u"Rossano"_s, u"Vendite"_s},
    // Stored as "Verd?": the code page has no ā.
    {u"Verd\u0101"_s, u"Pisa"_s, u"Acquisti"_s},
};

// The first 26 characters of a row are the name column (RigaScheda puts "  Cel. " at 26). The
// names are trimmed and sorted, so the order of the search results does not matter. The sort is
// case-sensitive, which is why "Verd?" comes before "rossi" in the expected lists.
QStringList Nomi(const QStringList &righe)
{
    QStringList nomi;
    for (const QString &riga : righe)
        nomi << riga.left(26).trimmed();
    nomi.sort();
    return nomi;
}

} // namespace

class TstRicerca : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void criteri_data();
    void criteri();
    void riga_data();
    void riga();
    void ordine_data();
    void ordine();
    void ordinaRighe();
    void archivioAssente();
    void archivioIllegibile();
    void schedaDellaRiga();
};

void TstRicerca::criteri_data()
{
    // Each row gives the criteria, the count that Criteri::dati must report and the expected
    // names.
    QTest::addColumn<QList<Criterio>>("criteri");
    QTest::addColumn<int>("dati");
    QTest::addColumn<QStringList>("trovati");
    const QStringList tutti = {u"Bianchi Anna"_s, u"Mario Rossi"_s, u"Rossi Mario"_s, u"Verd?"_s, u"rossi"_s};
    const QStringList rossi = {u"Mario Rossi"_s, u"Rossi Mario"_s, u"rossi"_s};
    QTest::newRow("nessuno") << QList<Criterio> {} << 0 << tutti;
    // Criteria made only of blanks count as no criteria: dati is 0 and all five cards are found.
    QTest::newRow("solo-spazi") << QList<Criterio> {{C::Dipendente, u"   "_s}, {C::Note, u"\t"_s}} << 0 << tutti;
    // A part of the name, matched regardless of case, finds the three Rossi cards. "Rossano" is
    // not found, because only the Dipendente field is searched.
    QTest::newRow("parte-del-nome") << QList<Criterio> {{C::Dipendente, u"ross"_s}} << 1 << rossi;
    QTest::newRow("maiuscole") << QList<Criterio> {{C::Dipendente, u"ROSSI"_s}} << 1 << rossi;
    // The blank is looked for too: "Mario Rossi" ends after Rossi.
    QTest::newRow("spazio-in-coda") << QList<Criterio> {{C::Dipendente, u"rossi "_s}} << 1
                                    << QStringList {u"Rossi Mario"_s};
    // A leading blank matches only where Rossi follows a blank in the name.
    QTest::newRow("spazio-in-testa") << QList<Criterio> {{C::Dipendente, u" rossi"_s}} << 1
                                     << QStringList {u"Mario Rossi"_s};
    // "forlì" finds only "Forlì", and "FORLÌ" below finds only "FORLÌ", so ì and Ì are not treated
    // as equal.
    QTest::newRow("accentata-minuscola") << QList<Criterio> {{C::LuogoNasc, u"forlì"_s}} << 1
                                         << QStringList {u"Rossi Mario"_s};
    QTest::newRow("accentata-maiuscola") << QList<Criterio> {{C::LuogoNasc, u"FORLÌ"_s}} << 1
                                         << QStringList {u"rossi"_s};
    // Both criteria must hold: "Mario Rossi" is in Magazzino and drops out.
    QTest::newRow("due-criteri") << QList<Criterio> {{C::Dipendente, u"rossi"_s}, {C::Reparto, u"vendite"_s}} << 2
                                 << QStringList {u"Rossi Mario"_s, u"rossi"_s};
    // The blank criterion is ignored (dati 1), and "ross" on the place of birth finds "Rossano".
    QTest::newRow("spazi-accanto-a-uno") << QList<Criterio> {{C::Dipendente, u"  "_s}, {C::LuogoNasc, u"ross"_s}} << 1
                                         << QStringList {u"Bianchi Anna"_s};
    // A criterion looks only at its own field.
    QTest::newRow("campo-sbagliato") << QList<Criterio> {{C::Reparto, u"rossi"_s}} << 1 << QStringList {};
    QTest::newRow("nessuna") << QList<Criterio> {{C::Dipendente, u"neri"_s}} << 1 << QStringList {};
    // A character the code page lacks is found nowhere, not even where the
    // archive keeps the '?' that replaced it.
    QTest::newRow("fuori-code-page") << QList<Criterio> {{C::Dipendente, u"verd\u0101"_s}} << 1 << QStringList {};
    // One criterion that can match nothing empties the result, even though the other one matches.
    QTest::newRow("fuori-code-page-e-altro")
        << QList<Criterio> {{C::Dipendente, u"rossi"_s}, {C::Reparto, u"\u0101"_s}} << 2 << QStringList {};
    // A typed '?' finds the '?' stored in the archive.
    QTest::newRow("punto-interrogativo") << QList<Criterio> {{C::Dipendente, u"verd?"_s}} << 1
                                         << QStringList {u"Verd?"_s};
}

void TstRicerca::criteri()
{
    QFETCH(QList<Criterio>, criteri);
    QFETCH(int, dati);
    QFETCH(QStringList, trovati);
    QTemporaryDir dir;
    // Each row searches a fresh archive built from Carte.
    CreaArchivio(dir.path(), Carte);
    const Criteri c(criteri);
    QCOMPARE(c.dati(), dati);
    QCOMPARE(Nomi(Cerca(dir.path(), c)), trovati);
}

void TstRicerca::riga_data()
{
    QTest::addColumn<QString>("dipendente");
    QTest::addColumn<QString>("cel");
    QTest::addColumn<QString>("disponibilita");
    QTest::addColumn<QString>("riga");
    // The name column is 26 wide and the columns after it are padded. The last one, Disp., is not
    // padded. A longer name is cut: "Abcdefghij Klmnopqrst Uvwx" is 26 characters.
    QTest::newRow("completa") << u"Rossi Mario"_s << u"3331234567"_s << u"Turni di notte"_s
                              << u"Rossi Mario                 Cel. 3331234567      Qual. Impiegato               "
                                 u"  Rep. Vendite                   Disp. Turni di notte"_s;
    QTest::newRow("nome-lungo-cel-vuoto")
        << u"Abcdefghij Klmnopqrst Uvwxyz"_s << QString() << QString()
        << u"Abcdefghij Klmnopqrst Uvwx  Cel.                 Qual. Impiegato                 Rep. Vendite"
           u"                   Disp. "_s;
}

void TstRicerca::riga()
{
    QFETCH(QString, dipendente);
    QFETCH(QString, cel);
    QFETCH(QString, disponibilita);
    QFETCH(QString, riga);
    TSchedaDipendente s;
    s.impostaCampo(C::Dipendente, dipendente);
    s.impostaCampo(C::Cel, cel);
    s.impostaCampo(C::Qualifica, u"Impiegato"_s);
    s.impostaCampo(C::Reparto, u"Vendite"_s);
    s.impostaCampo(C::Disponibilita, disponibilita);
    const QString r = RigaScheda(s);
    QCOMPARE(r, riga);
    // The labels start at 26, 47, 79 and 110. This leaves 14 characters for the mobile number and
    // 24 each for the qualification and the department.
    QCOMPARE(r.mid(26, 7), u"  Cel. "_s);
    QCOMPARE(r.mid(47, 8), u"  Qual. "_s);
    QCOMPARE(r.mid(79, 7), u"  Rep. "_s);
    QCOMPARE(r.mid(110, 8), u"  Disp. "_s);
}

// In each pair, a must come strictly before b. Letters rank as if upper-cased, so z comes before
// '[' and '_'. Accented letters are not folded, a shorter prefix comes first, and a blank comes
// before a letter.
void TstRicerca::ordine_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::newRow("minuscola-come-maiuscola") << u"abc"_s << u"ABD"_s;
    QTest::newRow("a-prima-di-B") << u"a"_s << u"B"_s;
    QTest::newRow("z-prima-di-parentesi") << u"z"_s << u"["_s;
    QTest::newRow("z-prima-di-trattino-basso") << u"z"_s << u"_"_s;
    QTest::newRow("accentata-non-piegata") << u"F"_s << u"è"_s;
    QTest::newRow("E-prima-di-È") << u"Ez"_s << u"È"_s;
    QTest::newRow("prefisso-prima") << u"Rossi"_s << u"rossi "_s;
    QTest::newRow("spazio-prima-di-lettera") << u"Rossi Mario"_s << u"Rossini"_s;
    QTest::newRow("vuota-prima") << QString() << u" "_s;
}

void TstRicerca::ordine()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QVERIFY(PrecedeRiga(a, b));
    QVERIFY(!PrecedeRiga(b, a));
}

void TstRicerca::ordinaRighe()
{
    // Rows equal but for the case of a to z keep their order.
    QStringList righe = {u"rossi"_s, u"Bianchi"_s, u"ROSSI"_s, u"_x"_s, u"Zeta"_s, u"Rossi"_s, u"bianchi"_s};
    OrdinaRighe(righe);
    QCOMPARE(righe, (QStringList {u"Bianchi"_s, u"bianchi"_s, u"rossi"_s, u"ROSSI"_s, u"Rossi"_s, u"Zeta"_s, u"_x"_s}));
}

// Searching a folder with no archive gives no rows and leaves an empty archive file behind.
void TstRicerca::archivioAssente()
{
    QTemporaryDir dir;
    QVERIFY(Cerca(dir.path(), Criteri({})).isEmpty());
    QVERIFY(QFile::exists(QDir(dir.path()).filePath(TArchivioDipendenti::NomeFile)));
    QCOMPARE(QFile(QDir(dir.path()).filePath(TArchivioDipendenti::NomeFile)).size(), 0);
}

void TstRicerca::archivioIllegibile()
{
    QTemporaryDir dir;
    // A folder takes the archive file's name. Cerca then throws ErroreAccesso, while
    // SchedaDellaRiga does not throw and reports card 0 as not read.
    QVERIFY(QDir(dir.path()).mkdir(TArchivioDipendenti::NomeFile));
    QVERIFY_THROWS_EXCEPTION(ErroreAccesso, Cerca(dir.path(), Criteri({})));
    const Scelta scelta = SchedaDellaRiga(dir.path(), u"x"_s);
    QCOMPARE(scelta.numero, 0);
    QVERIFY(!scelta.letta);
}

void TstRicerca::schedaDellaRiga()
{
    QTemporaryDir dir;
    // Cards 1 and 3 differ only in place of birth, which the row does not show, so they give the
    // same row. Card 4 differs in its mobile number.
    CreaArchivio(dir.path(),
                 {{u"Rossi Mario"_s, u"Roma"_s, u"Vendite"_s, u"111"_s},
                  {u"Bianchi Anna"_s, u"Pisa"_s, u"Vendite"_s},
                  {u"Rossi Mario"_s, u"Milano"_s, u"Vendite"_s, u"111"_s},
                  {u"Rossi Mario"_s, u"Bari"_s, u"Vendite"_s, u"222"_s}});
    const QStringList righe = Cerca(dir.path(), Criteri({{C::Dipendente, u"rossi"_s}}));
    QCOMPARE(righe.size(), 3);
    QCOMPARE(righe.at(0), righe.at(1)); // cards 1 and 3 give the same row
    // Two equal rows: the later card; compared trimmed.
    Scelta scelta = SchedaDellaRiga(dir.path(), u"  "_s + righe.at(0) + u"   "_s);
    QVERIFY(scelta.letta);
    // The row is trimmed before comparing, and of two equal rows the later card, 3, is chosen.
    QCOMPARE(scelta.numero, 3);
    QCOMPARE(scelta.scheda.campo(C::LuogoNasc), u"Milano"_s);
    QCOMPARE(SchedaDellaRiga(dir.path(), righe.at(2)).numero, 4);
    // A row that matches no card still counts as read, with card 0, unlike the unreadable archive
    // above.
    scelta = SchedaDellaRiga(dir.path(), u"Neri"_s);
    QVERIFY(scelta.letta);
    QCOMPARE(scelta.numero, 0);
}

// No widgets are used, so the test runs without a QApplication.
QTEST_APPLESS_MAIN(TstRicerca)
#include "tst_ricerca.moc"
