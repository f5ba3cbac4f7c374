// Two writers on one card and on one work entry, each with its own open
// file as two workstations have: every interleaving of reads and saves
// either applies a save or hands back the record on disk for the user to
// choose, and no saved change is ever undone by a writer that did not see it.

#include "app/FileSicuro.h"
#include "archive/ErroreAccesso.h"
#include "archive/TArchivioDipendenti.h"
#include "archive/TArchivioLavori.h"
#include "common/Guasti.h"

#include <QCoreApplication>
#include <QTextStream>

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <map>

using namespace Qt::StringLiterals;

namespace {

TSchedaDipendente Scheda(const QString &note, const QString &reparto = u"MAGAZZINO"_s)
{
    TSchedaDipendente scheda;
    scheda.impostaCampo(TSchedaDipendente::Dipendente, u"ROSSI MARIA"_s);
    scheda.impostaCampo(TSchedaDipendente::Reparto, reparto);
    scheda.impostaCampo(TSchedaDipendente::Note, note);
    return scheda;
}

// One writer: the card as it read it, and the version it would save.
struct Scrittore {
    TSchedaDipendente letta;
    TSchedaDipendente nuova;
    TSchedaDipendente suDisco; // handed back by the last refused save
    std::unique_ptr<TArchivioDipendenti> archivio;
};

} // namespace

class TstConcorrenza : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void intrecciSchede_data();
    void intrecciSchede();
    void intrecciLavori_data();
    void intrecciLavori();
    void parteUnitaSottoLoStessoBlocco();
    void bloccoDiUnAltroFileAperto();
    void dueScrittoriSulleStesseSchede();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TstConcorrenza::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
}

void TstConcorrenza::intrecciSchede_data()
{
    // Steps, run in order: R<w> the writer reads card 1; W<w> it saves its
    // version; S<w> it answers "Sovrascrivi" to a refused save (its base is
    // now the card it was shown) and saves again; V the card is rewritten
    // with the same values by an older program, which leaves remains after
    // them. Writers a, b and c change the notes to A, B and C; d changes them
    // to A as well, the same change as a.
    QTest::addColumn<QString>("passi");
    QTest::addColumn<QString>("esiti"); // one per save: + written, ? handed back
    QTest::addColumn<QString>("finale"); // the notes on disk at the end

    QTest::newRow("uno-dopo-l-altro") << u"Ra Wa Rb Wb"_s << u"++"_s << u"B"_s;
    QTest::newRow("entrambi-letto-a-salva-prima") << u"Ra Rb Wa Wb"_s << u"+?"_s << u"A"_s;
    QTest::newRow("entrambi-letto-b-salva-prima") << u"Ra Rb Wb Wa"_s << u"+?"_s << u"B"_s;
    QTest::newRow("stessa-modifica") << u"Ra Rd Wa Wd"_s << u"++"_s << u"A"_s;
    QTest::newRow("sovrascrivi-dopo-la-domanda") << u"Ra Rb Wb Wa Sa"_s << u"+?+"_s << u"A"_s;
    QTest::newRow("usa-la-loro") << u"Ra Rb Wb Wa Ra Wa"_s << u"+?+"_s << u"A"_s;
    QTest::newRow("terzo-salva-durante-la-domanda") << u"Ra Rb Wb Wa Rc Wc Sa"_s << u"+?+?"_s << u"C"_s;
    QTest::newRow("sovrascrivi-chiesto-di-nuovo") << u"Ra Rb Wb Wa Rc Wc Sa Sa"_s << u"+?+?+"_s << u"A"_s;
    QTest::newRow("salvataggi-ripetuti-dello-stesso") << u"Ra Wa Wa Rb Wb Wa"_s << u"+++?"_s << u"B"_s;
    QTest::newRow("resti-dopo-i-valori-non-contano") << u"Ra V Wa"_s << u"+"_s << u"A"_s;
}

void TstConcorrenza::intrecciSchede()
{
    QFETCH(QString, passi);
    QFETCH(QString, esiti);
    QFETCH(QString, finale);
    {
        TArchivioDipendenti primo(m_dir->path());
        primo.ApriArchivio();
        primo.AccodaScheda(Scheda(u"iniziale"_s));
        primo.ChiudiArchivio();
    }
    std::map<QChar, Scrittore> scrittori;
    for (const QChar w : u"abcd"_s) {
        Scrittore &s = scrittori[w];
        s.nuova = Scheda(w == u'd' ? u"A"_s : QString(w.toUpper()));
        s.archivio = std::make_unique<TArchivioDipendenti>(m_dir->path()); // each its own open file
    }
    // The last version written by each writer, and what each save replaced:
    // a save may only replace a version its writer had seen.
    QString visti;
    for (const QString &passo : passi.split(u' ')) {
        if (passo == u"V") {
            TArchivioDipendenti lettura(m_dir->path());
            lettura.ApriArchivio();
            TSchedaDipendente vecchio;
            lettura.LeggiScheda(1, vecchio);
            lettura.ChiudiArchivio();
            QByteArray byte(vecchio.byte(), TSchedaDipendente::Dimensione);
            const int note = TSchedaDipendente::Posizione[TSchedaDipendente::Note];
            byte.replace(note + 1 + vecchio.lunghezza(TSchedaDipendente::Note), 5, "ZZZZZ");
            QFile file(lettura.percorso());
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.write(byte) == byte.size());
            continue;
        }
        // Each step one user action: the archive opened, used and closed.
        Scrittore &s = scrittori[passo[1]];
        s.archivio->ApriArchivio();
        if (passo[0] == u'R') {
            s.archivio->LeggiScheda(1, s.letta);
            s.archivio->ChiudiArchivio();
            continue;
        }
        if (passo[0] == u'S')
            s.letta = s.suDisco;
        TSchedaDipendente prima;
        s.archivio->LeggiScheda(1, prima);
        const TArchivioDipendenti::Riscrittura esito = s.archivio->RiscriviScheda(1, s.letta, s.nuova);
        s.archivio->ChiudiArchivio();
        visti += esito.scritta ? u'+' : u'?';
        if (esito.scritta) {
            // The version replaced was the one this writer read, or its own.
            QVERIFY2(prima.stessiValori(s.letta) || prima.stessiValori(s.nuova), qPrintable(passo));
            s.letta = s.nuova;
        } else {
            QVERIFY(esito.suDisco.stessiValori(prima));
            s.suDisco = esito.suDisco;
        }
    }
    QCOMPARE(visti, esiti);
    TArchivioDipendenti lettura(m_dir->path());
    lettura.ApriArchivio();
    QCOMPARE(lettura.LeggiScheda(1).campo(TSchedaDipendente::Note), finale);
    QCOMPARE(lettura.ContaSchede(), 1);
}

void TstConcorrenza::intrecciLavori_data()
{
    // The same steps on entry 2 of three; writers change the hours, d changes
    // them as a does, and e saves the entry as it read it (blanks added
    // around the place, which storing trims).
    QTest::addColumn<QString>("passi");
    QTest::addColumn<QString>("esiti");
    QTest::addColumn<QString>("finale");
    QTest::newRow("uno-dopo-l-altro") << u"Ra Wa Rb Wb"_s << u"++"_s << u"2"_s;
    QTest::newRow("entrambi-letto") << u"Ra Rb Wa Wb"_s << u"+?"_s << u"1"_s;
    QTest::newRow("stessa-modifica") << u"Ra Rd Wa Wd"_s << u"++"_s << u"1"_s;
    QTest::newRow("sovrascrivi") << u"Ra Rb Wa Wb Sb"_s << u"+?+"_s << u"2"_s;
    QTest::newRow("nessuna-modifica-non-annulla-la-loro") << u"Re Ra Wa We"_s << u"+?"_s << u"1"_s;
}

void TstConcorrenza::intrecciLavori()
{
    QFETCH(QString, passi);
    QFETCH(QString, esiti);
    QFETCH(QString, finale);
    const QString percorso = TArchivioLavori::PercorsoLavori(m_dir->path(), u"RSSMRA80A41H501X"_s);
    const Lavoro base {u"01/02/2024"_s, u"Inventario"_s, u"Sede"_s, u"8-12"_s, u"4"_s};
    {
        TArchivioLavori lavori;
        lavori.ApriLavori(percorso);
        for (int i = 0; i < 3; ++i)
            lavori.AccodaLavoro(base);
        lavori.ChiudiLavori();
    }
    struct ScrittoreLavori {
        Lavoro letto, nuovo, suDisco;
        TArchivioLavori archivio;
    };
    std::map<QChar, ScrittoreLavori> scrittori;
    const std::map<QChar, QString> ore {{u'a', u"1"_s}, {u'b', u"2"_s}, {u'd', u"1"_s}, {u'e', u"4"_s}};
    for (const auto &[w, totale] : ore) {
        ScrittoreLavori &s = scrittori[w];
        s.nuovo = base;
        s.nuovo.totOre = totale;
        if (w == u'e')
            s.nuovo.luogo = u"  Sede  "_s;
    }
    QString visti;
    for (const QString &passo : passi.split(u' ')) {
        ScrittoreLavori &s = scrittori[passo[1]];
        s.archivio.ApriLavori(percorso);
        if (passo[0] == u'R') {
            s.letto = s.archivio.LeggiLavoro(2);
            s.archivio.ChiudiLavori();
            continue;
        }
        if (passo[0] == u'S')
            s.letto = s.suDisco;
        const std::optional<Lavoro> loro = s.archivio.RiscriviLavoro(2, s.letto, s.nuovo);
        s.archivio.ChiudiLavori();
        visti += loro ? u'?' : u'+';
        if (loro)
            s.suDisco = *loro;
        else
            s.letto = s.nuovo;
    }
    QCOMPARE(visti, esiti);
    TArchivioLavori lettura;
    lettura.ApriLavori(percorso);
    QCOMPARE(lettura.ContaLavori(), 3);
    QCOMPARE(lettura.LeggiLavoro(2).totOre, finale);
    QCOMPARE(lettura.LeggiLavoro(1), base);
    QCOMPARE(lettura.LeggiLavoro(3), base);
}

void TstConcorrenza::parteUnitaSottoLoStessoBlocco()
{
    // The joined part (the photo) is checked and written under the card's
    // lock: while it is written no other writer can take the lock, and a
    // changed part stops the card's save as a changed card does.
    TArchivioDipendenti archivio(m_dir->path());
    archivio.ApriArchivio();
    archivio.AccodaScheda(Scheda(u"iniziale"_s));
    const TSchedaDipendente letta = archivio.LeggiScheda(1);
    const QByteArray prima = LeggiTutto(archivio.percorso());

    bool parteInvariata = false;
    bool scritta = false;
    TArchivioDipendenti::ParteUnita parte;
    parte.invariata = [&] { return parteInvariata; };
    parte.scrivi = [&] {
        QFile altro(archivio.percorso());
        QVERIFY(altro.open(QIODevice::ReadWrite));
        QCOMPARE(FileSicuro::BloccaFile(altro, 0), FileSicuro::EsitoBlocco::Occupato);
        QCOMPARE(FileSicuro::BloccoAltrui(altro), FileSicuro::StatoBlocco::Tenuto);
        scritta = true;
    };
    TArchivioDipendenti::Riscrittura esito = archivio.RiscriviScheda(1, letta, Scheda(u"A"_s), parte);
    QVERIFY(!esito.scritta);
    QVERIFY(esito.parteCambiata);
    QVERIFY(!scritta);
    QCOMPARE(LeggiTutto(archivio.percorso()), prima);

    parteInvariata = true;
    esito = archivio.RiscriviScheda(1, letta, Scheda(u"A"_s), parte);
    QVERIFY(esito.scritta);
    QVERIFY(scritta);
    // Once the save is over the lock is free again.
    QFile dopo(archivio.percorso());
    QVERIFY(dopo.open(QIODevice::ReadWrite));
    QCOMPARE(FileSicuro::BloccoAltrui(dopo), FileSicuro::StatoBlocco::Libero);
    QCOMPARE(archivio.LeggiScheda(1).campo(TSchedaDipendente::Note), u"A"_s);
}

void TstConcorrenza::bloccoDiUnAltroFileAperto()
{
    // Locks belong to the open file, not to the process: a second open file
    // in this very process is kept out, as another workstation is, and a
    // file open for reading only takes a shared lock that keeps writers out
    // but not other readers.
    TArchivioDipendenti archivio(m_dir->path());
    archivio.ApriArchivio();
    archivio.AccodaScheda(Scheda(u"iniziale"_s));
    QFile scrittore(archivio.percorso()), lettore(archivio.percorso()), lettore2(archivio.percorso());
    QVERIFY(scrittore.open(QIODevice::ReadWrite));
    QVERIFY(lettore.open(QIODevice::ReadOnly));
    QVERIFY(lettore2.open(QIODevice::ReadOnly));
    QCOMPARE(FileSicuro::BloccaFile(lettore, 0), FileSicuro::EsitoBlocco::Preso);
    QCOMPARE(FileSicuro::BloccaFile(lettore2, 0), FileSicuro::EsitoBlocco::Preso);
    QCOMPARE(FileSicuro::BloccaFile(scrittore, 50), FileSicuro::EsitoBlocco::Occupato);
    QVERIFY_THROWS_EXCEPTION(ErroreAccesso, archivio.ScriviScheda(1, Scheda(u"A"_s)));
    FileSicuro::Sblocca(lettore);
    FileSicuro::Sblocca(lettore2);
    QCOMPARE(FileSicuro::BloccaFile(scrittore, 0), FileSicuro::EsitoBlocco::Preso);
    FileSicuro::Sblocca(scrittore);
    archivio.ScriviScheda(1, Scheda(u"A"_s));
    QCOMPARE(archivio.LeggiScheda(1).campo(TSchedaDipendente::Note), u"A"_s);
}

namespace {

constexpr int Schede = 10;
constexpr int SalvataggiPerScrittore = 1500;

// One writer of the stress run, in a process of its own: adds 1 to the
// counter in the notes of cards 1 to 10 in turn, each save one action
// (open, read, checked rewrite, close) as the window does it; a save handed
// back is taken up again from the card on disk, as a user choosing "Usa la
// loro" and typing the change again would.
int Scrittore(const QString &cartella, const QString &sigla)
{
    TArchivioDipendenti archivio(cartella);
    int ripresi = 0;
    int occupati = 0;
    for (int k = 0; k < SalvataggiPerScrittore; ++k) {
        const int numero = 1 + k % Schede;
        for (;;) {
            bool scritta = false;
            try {
                archivio.ApriArchivio();
                const TSchedaDipendente letta = archivio.LeggiScheda(numero);
                TSchedaDipendente nuova = letta;
                nuova.impostaCampo(TSchedaDipendente::Note,
                                   QString::number(letta.campo(TSchedaDipendente::Note).toInt() + 1));
                nuova.impostaCampo(TSchedaDipendente::Reparto, QString(sigla + QString::number(k)));
                scritta = archivio.RiscriviScheda(numero, letta, nuova).scritta;
                archivio.ChiudiArchivio();
            } catch (const ErroreAccesso &errore) {
                // A save that waited too long for the other's lock failed
                // whole, as the user is told; the user saves again.
                archivio.ChiudiArchivio();
                if (++occupati > 100) {
                    QTextStream(stderr) << errore.what() << '\n';
                    return 1;
                }
                continue;
            }
            if (scritta)
                break;
            ++ripresi;
        }
    }
    QTextStream(stdout) << ripresi << ' ' << occupati << '\n';
    return 0;
}

} // namespace

void TstConcorrenza::dueScrittoriSulleStesseSchede()
{
    // Two processes save the same ten cards a few thousand times in all; not
    // one increment may be lost.
    {
        TArchivioDipendenti archivio(m_dir->path());
        archivio.ApriArchivio();
        for (int i = 0; i < Schede; ++i)
            archivio.AccodaScheda(Scheda(u"0"_s));
        archivio.ChiudiArchivio();
    }
    QProcess scrittori[2];
    for (int i = 0; i < 2; ++i) {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(u"ORV_SCRITTORE"_s, m_dir->path());
        ambiente.insert(u"ORV_SIGLA"_s, i == 0 ? u"A"_s : u"B"_s);
        scrittori[i].setProcessEnvironment(ambiente);
        scrittori[i].start(QCoreApplication::applicationFilePath(), {});
    }
    int ripresi = 0, occupati = 0;
    for (QProcess &p : scrittori) {
        QVERIFY(p.waitForFinished(600000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
        const QList<QByteArray> conti = p.readAllStandardOutput().trimmed().split(' ');
        QCOMPARE(conti.size(), 2);
        ripresi += conti[0].toInt();
        occupati += conti[1].toInt();
    }
    qInfo("salvataggi ripresi dopo una modifica dell'altro: %d; falliti per attesa del blocco: %d", ripresi, occupati);
    TArchivioDipendenti archivio(m_dir->path());
    archivio.ApriArchivio();
    QCOMPARE(archivio.ContaSchede(), Schede);
    for (int numero = 1; numero <= Schede; ++numero) {
        const TSchedaDipendente scheda = archivio.LeggiScheda(numero);
        QCOMPARE(scheda.campo(TSchedaDipendente::Note), QString::number(2 * SalvataggiPerScrittore / Schede));
        QCOMPARE(scheda.campo(TSchedaDipendente::Dipendente), u"ROSSI MARIA"_s);
    }
    archivio.ChiudiArchivio();
    QVERIFY(!QFileInfo::exists(archivio.percorso() + FileRecord::EstensioneDiario));
}

int main(int argc, char **argv)
{
    QCoreApplication applicazione(argc, argv);
    if (qEnvironmentVariableIsSet("ORV_SCRITTORE"))
        return Scrittore(qEnvironmentVariable("ORV_SCRITTORE"), qEnvironmentVariable("ORV_SIGLA"));
    TstConcorrenza test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_concorrenza.moc"
