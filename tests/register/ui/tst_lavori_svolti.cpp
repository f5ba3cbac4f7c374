// The overtime register window: listing, new entry, change of an entry, the
// save checks and the overwrite after the first save, today's date, find,
// print, keys, and a work log that cannot be opened.

#include "common/Ambiente.h"

#include "app/ui/TfrmConflitto.h"
#include "app/ui/UiForme.h"
#include "app/ui/UiListaRighe.h"
#include "archive/TArchivioLavori.h"
#include "register/Registro.h"
#include "register/ui/TfrmLavori_Svolti.h"
#include "registry/ui/TfrmDipendenti.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>

#include <memory>

namespace {

// The employee's code as the work log is named by it; init types it with a trailing space, yet the
// window's file label must equal the path built from this bare value (see mostra), so the window
// trims the code before building the path.
const QString Codice = u"RSSMRA80A01H501U"_qs;

// Fields follow Lavoro's order: date, activity, place, time, total hours. Place and time are
// fixed, so two entries with the same date, activity and hours give the same list row (see
// modifica).
Lavoro Voce(const QString &data, const QString &attivita, const QString &ore = u"2"_qs)
{
    return {data, attivita, u"Magazzino"_qs, u"18:00-20:00"_qs, ore};
}

// Reads the log through its own archive object, opened and closed here, so checks see what is on
// disk and not what the window holds in memory.
QList<Lavoro> LeggiFile(const QString &percorso)
{
    TArchivioLavori archivio;
    archivio.ApriLavori(percorso);
    const QList<Lavoro> lavori = archivio.LeggiLavori();
    archivio.ChiudiLavori();
    return lavori;
}

} // namespace

// Each test works on a fresh environment and at most one register window at a time. The employee
// form that the window reads its name and code from belongs to that environment.
class TestLavoriSvolti : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before every test function: a new environment, with the employee's name and code typed
    // around spaces to show that the window trims them.
    void init();
    // Runs after every test function, even a failed one, so no window or folder carries over to
    // the next row or test.
    void cleanup();
    void mostra();
    void controlliSalvataggio_data();
    void controlliSalvataggio();
    void nuovaSchedaPoiModifiche();
    void dataDaSalvare_data();
    void dataDaSalvare();
    void modifica();
    void fileNonAccessibile_data();
    void fileNonAccessibile();
    void modificaSuFileSparito();
    void trova();
    void stampa();
    void oggi();
    void tasti();
    void invioSoloSulPulsante();
    void escNonChiude();
    void modificaCampiLunghi();
    void modificataAltrove_data();
    void modificataAltrove();

private:
    // The work-log file of the employee, written entry by entry as given.
    void scrivi(const QList<Lavoro> &lavori);
    // A fresh register opened for the employee, shown and active.
    TfrmLavori_Svolti &apri();
    // The work-log path for the bare Codice; in fileNonAccessibile the form holds another code,
    // and this still names the path for Codice.
    QString percorso() const { return TArchivioLavori::PercorsoLavori(m_env->cartella(), Codice); }

    // Owns the folder, message, dialog, report and clock doubles that the windows use for one
    // test.
    std::unique_ptr<Ambiente> m_env;
    // Released before m_env in cleanup, because the window was made on the environment's employee
    // form and must not outlive it.
    std::unique_ptr<TfrmLavori_Svolti> m_finestra;
};

void TestLavoriSvolti::init()
{
    // A QVERIFY failing inside the helpers below returns from the helper only; the test function
    // then runs on and fails at its own later checks.
    m_env = std::make_unique<Ambiente>(true);
    TfrmDipendenti *anagrafica = m_env->app().frmDipendenti();
    anagrafica->txtDipendente->setText(u" Mario Rossi "_qs);
    anagrafica->txtCodFisc->setText(Codice + u" "_qs);
}

void TestLavoriSvolti::cleanup()
{
    m_finestra.reset();
    m_env.reset();
}

// Writes each entry as its fixed-size record of TSchedaLavoro::Dimensione bytes, back to back with
// no header; an empty list leaves a zero-length file.
void TestLavoriSvolti::scrivi(const QList<Lavoro> &lavori)
{
    QFile file(percorso());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (const Lavoro &lavoro : lavori)
        file.write(TSchedaLavoro(lavoro).byte(), TSchedaLavoro::Dimensione);
}

// Replaces any earlier window, which is destroyed here, so a reference from an earlier call must
// not be used after the next call. A window that does not become active only warns, and the focus
// checks that follow then fail.
TfrmLavori_Svolti &TestLavoriSvolti::apri()
{
    m_finestra = std::make_unique<TfrmLavori_Svolti>(m_env->app().frmDipendenti());
    m_finestra->show();
    if (!QTest::qWaitForWindowActive(m_finestra.get()))
        qWarning("window not active");
    return *m_finestra;
}

// The data folder is absent at the start; opening the register creates the employee's log as an
// empty file.
void TestLavoriSvolti::mostra()
{
    QVERIFY(!QFileInfo::exists(m_env->percorso(u"Archivio_Lavori"_qs)));
    {
        TfrmLavori_Svolti &w = apri();
        QCOMPARE(w.lblTitolo->text(), u"Registro straordinari di Mario Rossi"_qs);
        QCOMPARE(w.lblFile->text(), percorso());
        QCOMPARE(QFileInfo(percorso()).size(), 0);
        QCOMPARE(w.lstRecords->count(), 0);
        QCOMPARE(w.lblTotale->text(), u"0"_qs);
        QVERIFY(w.panContainer->isVisible());
        QVERIFY(!w.panCosti->isVisible());
        QCOMPARE(w.focusWidget(), w.txtTrova);
        w.close();
    }
    // An entry with no date stays out of the list; the rest keep file order.
    const QList<Lavoro> lavori {Voce(u"05/03/2014"_qs, u"Inventario"_qs), Voce(u" "_qs, u"Senza data"_qs),
                                Voce(u"01/02/2014"_qs, u"Trasloco"_qs), Voce(u"7/3"_qs, u"Pulizie"_qs)};
    // A date of a single space counts as no date, and "7/3" with no year is still listed.
    scrivi(lavori);
    TfrmLavori_Svolti &w = apri();
    QCOMPARE(RigheDellaLista(w.lstRecords),
             (QStringList {RigaLavoro(lavori[0]), RigaLavoro(lavori[2]), RigaLavoro(lavori[3])}));
    QCOMPARE(w.lblTotale->text(), u"3"_qs);
    QCOMPARE(RigaSelezionata(w.lstRecords), -1);
    QCOMPARE(w.lstRecords->font().family(), u"Courier New"_qs);
    // Closing empties the list, so the next opening reads the file again.
    w.close();
    QCOMPARE(w.lstRecords->count(), 0);
}

// Each row gives the five edits in screen order ({} leaves an edit empty), the one message
// expected, and the objectName of the edit that must then hold the focus. Messages shown as
// "avviso" or "messaggio" keep that kind in the expected text.
void TestLavoriSvolti::controlliSalvataggio_data()
{
    QTest::addColumn<QStringList>("campi");
    QTest::addColumn<QString>("messaggio");
    QTest::addColumn<QString>("fuoco");

    const QString coda = u" non è riconosciuta.\n\r\n\rPer poter salvare la scheda è necessario indicare una data "
                         u"valida nel formato gg/mm/aaaa."_qs;
    QTest::newRow("data-vuota") << QStringList {u"  "_qs, {}, {}, {}, {}}
                                << u"avviso: Attenzione: per salvare la scheda è necessario indicare la data in "
                                   u"cui l'attività è stata svolta."_qs
                                << u"txtData"_qs;
    QTest::newRow("data-inesistente") << QStringList {u"31/04/2014"_qs, {}, {}, {}, {}}
                                      << u"messaggio: Attenzione: la data 31/04/2014"_qs + coda << u"txtData"_qs;
    // Every field is filled here, so the dashes alone make the date refused.
    QTest::newRow("data-con-trattini") << QStringList {u"05-03-2014"_qs, u"Inventario"_qs, u"Sede"_qs, u"9-12"_qs,
                                                       u"3"_qs}
                                       << u"messaggio: Attenzione: la data 05-03-2014"_qs + coda << u"txtData"_qs;
    QTest::newRow("attivita-vuota") << QStringList {u"05/03/2014"_qs, u" "_qs, {}, {}, {}}
                                    << u"avviso: Attenzione: per salvare la scheda è necessario indicare la "
                                       u"tipologia di attività svolta."_qs
                                    << u"txtAttivita"_qs;
    QTest::newRow("luogo-vuoto") << QStringList {u"05/03/2014"_qs, u"Inventario"_qs, {}, {}, {}}
                                 << u"avviso: Attenzione: per salvare la scheda è necessario indicare il luogo in "
                                    u"cui l'attività è stata svolta."_qs
                                 << u"txtLuogo"_qs;
    QTest::newRow("orario-vuoto") << QStringList {u"05/03/2014"_qs, u"Inventario"_qs, u"Sede"_qs, u"\t"_qs, {}}
                                  << u"avviso: Attenzione: per salvare la scheda è necessario indicare l'orario in "
                                     u"cui l'attività è stata svolta."_qs
                                  << u"txtOrario"_qs;
    QTest::newRow("ore-vuote") << QStringList {u"05/03/2014"_qs, u"Inventario"_qs, u"Sede"_qs, u"9-12"_qs, {}}
                               << u"avviso: Attenzione: per salvare la scheda è necessario indicare la durata totale "
                                  u"in ore dell'attività svolta."_qs
                               << u"txtTotOre"_qs;
}

// Focus is put on the place edit first, so in every row but luogo-vuoto the check shows the save
// moved the focus to the faulty field.
void TestLavoriSvolti::controlliSalvataggio()
{
    QFETCH(QStringList, campi);
    TfrmLavori_Svolti &w = apri();
    QTest::mouseClick(w.btnAggiungi, Qt::LeftButton);
    const QList<QLineEdit *> edit {w.txtData, w.txtAttivita, w.txtLuogo, w.txtOrario, w.txtTotOre};
    for (int i = 0; i < edit.size(); ++i)
        edit[i]->setText(campi[i]);
    w.txtLuogo->setFocus();
    QTest::mouseClick(w.btnSalva, Qt::LeftButton);
    QFETCH(QString, messaggio);
    QCOMPARE(m_env->messaggi().mostrati, QStringList {messaggio});
    QTEST(w.focusWidget()->objectName(), "fuoco");
    // A refused save writes nothing and gives the panel no file position.
    QCOMPARE(QFileInfo(percorso()).size(), 0);
    QVERIFY(w.lblPosizione->text().isEmpty());
}

// One entry is already on disk, so the new entry is appended as the second record.
void TestLavoriSvolti::nuovaSchedaPoiModifiche()
{
    scrivi({Voce(u"01/02/2014"_qs, u"Trasloco"_qs)});
    TfrmLavori_Svolti &w = apri();
    QTest::mouseClick(w.btnAggiungi, Qt::LeftButton);
    QVERIFY(w.panCosti->isVisible());
    QVERIFY(!w.panContainer->isVisible());
    QCOMPARE(w.focusWidget(), w.txtData);
    QVERIFY(w.lblPosizione->text().isEmpty());

    // The date keeps its inner text "7/3/2014" once the outer spaces go, and the trailing spaces
    // of the activity are dropped too.
    w.txtData->setText(u" 7/3/2014 "_qs);
    w.txtAttivita->setText(u"Inventario  "_qs);
    w.txtLuogo->setText(u"Sede"_qs);
    w.txtOrario->setText(u"18-21"_qs);
    w.txtTotOre->setText(u"3"_qs);
    QTest::mouseClick(w.btnSalva, Qt::LeftButton);
    QCOMPARE(m_env->messaggi().mostrati,
             QStringList {u"informazione: La scheda corrente è stata inserita in archivio."_qs});
    // The position label is 1-based, so the second record of the file shows "2".
    QCOMPARE(w.lblPosizione->text(), u"2"_qs);
    QCOMPARE(LeggiFile(percorso()).value(1),
             (Lavoro {u"7/3/2014"_qs, u"Inventario"_qs, u"Sede"_qs, u"18-21"_qs, u"3"_qs}));

    // Saving again rewrites the same entry.
    w.txtTotOre->setText(u"4"_qs);
    QTest::mouseClick(w.btnSalva, Qt::LeftButton);
    QCOMPARE(m_env->messaggi().mostrati.last(),
             u"informazione: Le modifiche apportate alla scheda corrente sono state salvate in archivio."_qs);
    const QList<Lavoro> lavori = LeggiFile(percorso());
    QCOMPARE(lavori.size(), 2);
    // The second save rewrites record 2 in place: the count stays 2 and the first record is
    // untouched.
    QCOMPARE(lavori[1].totOre, u"4"_qs);
    QCOMPARE(lavori[0], Voce(u"01/02/2014"_qs, u"Trasloco"_qs));
    // The panel stays, the list is not refreshed.
    QVERIFY(w.panCosti->isVisible());
    QCOMPARE(w.lstRecords->count(), 1);
}

// The current year is fixed at 2024 in the test. A date with no year takes it: "7/3" becomes
// "07/03/2024", padded to two digits. A one-digit year "5" gives 2005, while the two-digit "74"
// gives 1974. Three-digit and four-digit years are kept as typed, and "31/04", which is no real
// date, is left unchanged.
void TestLavoriSvolti::dataDaSalvare_data()
{
    QTest::addColumn<QString>("digitata");
    QTest::addColumn<QString>("salvata");
    QTest::newRow("completa") << u"7/3/2014"_qs << u"7/3/2014"_qs;
    QTest::newRow("spazi-attorno") << u" 07/03/2014 "_qs << u"07/03/2014"_qs;
    QTest::newRow("tre-cifre-restano") << u"1/1/201"_qs << u"1/1/201"_qs;
    QTest::newRow("quattro-cifre-basse") << u"1/1/0005"_qs << u"1/1/0005"_qs;
    QTest::newRow("senza-anno") << u"7/3"_qs << u"07/03/2024"_qs;
    QTest::newRow("anno-di-due-cifre") << u"5/3/74"_qs << u"05/03/1974"_qs;
    QTest::newRow("anno-di-una-cifra") << u"5/3/5"_qs << u"05/03/2005"_qs;
    QTest::newRow("non-data-invariata") << u"31/04"_qs << u"31/04"_qs;
}

// A date whose year would change with the calendar is stored whole.
void TestLavoriSvolti::dataDaSalvare()
{
    QFETCH(QString, digitata);
    // The year is passed in, so the result does not depend on the day the test runs.
    QTEST(Registro::DataDaSalvare(digitata, 2024), "salvata");
}

void TestLavoriSvolti::modifica()
{
    {
        TfrmLavori_Svolti &w = apri();
        QTest::mouseClick(w.btnModifica, Qt::LeftButton);
        QCOMPARE(m_env->messaggi().mostrati,
                 QStringList {u"informazione: Modifica non applicabile: la lista non contiene nessuna voce."_qs});
        QVERIFY(w.panContainer->isVisible());
        w.close();
    }
    // Entries 1 and 4 give the same row; entry 2 has no date.
    const Lavoro doppio = Voce(u"05/03/2014"_qs, u"Inventario"_qs);
    // On disk: 1 doppio, 2 no date, 3 Trasloco, 4 doppio. The list shows three rows: doppio,
    // Trasloco, doppio.
    scrivi({doppio, Voce(QString(), u"Senza data"_qs), Voce(u"06/03/2014"_qs, u"Trasloco"_qs, u"5"_qs), doppio});
    // Clears the notice from the first part, so the next check sees only the selection warning.
    m_env->messaggi().mostrati.clear();
    TfrmLavori_Svolti &w = apri();
    QCOMPARE(w.lstRecords->count(), 3);
    QTest::mouseClick(w.btnModifica, Qt::LeftButton);
    QCOMPARE(m_env->messaggi().mostrati,
             QStringList {u"avviso: Attenzione: selezionare una voce dall'elenco prima di premere il pulsante di "
                          u"modifica."_qs});

    w.lstRecords->setCurrentRow(1);
    QTest::mouseClick(w.btnModifica, Qt::LeftButton);
    // List row 1 is file record 3, because the undated record 2 is not listed.
    QCOMPARE(w.lblPosizione->text(), u"3"_qs);
    QCOMPARE(w.txtAttivita->text(), u"Trasloco"_qs);
    QCOMPARE(w.txtTotOre->text(), u"5"_qs);
    QVERIFY(w.panCosti->isVisible());
    QCOMPARE(w.focusWidget(), w.txtData);
    w.close();

    // The later of two equal entries is the one changed.
    TfrmLavori_Svolti &x = apri();
    x.lstRecords->setCurrentRow(0);
    QTest::mouseClick(x.btnModifica, Qt::LeftButton);
    // Row 0 shows the same text as record 4, and the later record wins, so the position is 4 and
    // not 1.
    QCOMPARE(x.lblPosizione->text(), u"4"_qs);
    QCOMPARE(x.txtData->text(), u"05/03/2014"_qs);
    x.txtTotOre->setText(u"8"_qs);
    QTest::mouseClick(x.btnSalva, Qt::LeftButton);
    const QList<Lavoro> lavori = LeggiFile(percorso());
    // Only record 4 changed: the count stays 4 and record 1 keeps its 2 hours.
    QCOMPARE(lavori.size(), 4);
    QCOMPARE(lavori[0], doppio);
    QCOMPARE(lavori[3].totOre, u"8"_qs);
}

// Two ways the log cannot be used: a folder sits at the file's path, or the code is a relative
// path leading out of the data folder.
void TestLavoriSvolti::fileNonAccessibile_data()
{
    QTest::addColumn<QString>("codice");
    QTest::newRow("cartella-al-posto-del-file") << Codice;
    QTest::newRow("codice-che-non-nomina-un-file") << u"../../X"_qs;
}

// Listing is silent; a save shows the archive message and keeps the panel.
void TestLavoriSvolti::fileNonAccessibile()
{
    QFETCH(QString, codice);
    m_env->app().frmDipendenti()->txtCodFisc->setText(codice);
    // Only the first row needs the folder; the second fails through the code itself.
    if (codice == Codice)
        QVERIFY(QDir().mkpath(percorso()));
    TfrmLavori_Svolti &w = apri();
    QCOMPARE(w.lstRecords->count(), 0);
    QCOMPARE(w.lblTotale->text(), u"0"_qs);
    QVERIFY(m_env->messaggi().mostrati.isEmpty());

    QTest::mouseClick(w.btnAggiungi, Qt::LeftButton);
    w.txtData->setText(u"05/03/2014"_qs);
    w.txtAttivita->setText(u"Inventario"_qs);
    w.txtLuogo->setText(u"Sede"_qs);
    w.txtOrario->setText(u"9-12"_qs);
    w.txtTotOre->setText(u"3"_qs);
    QTest::mouseClick(w.btnSalva, Qt::LeftButton);
    // The same archive message that the included headers define, shown as a warning, and it is the
    // only message.
    QCOMPARE(m_env->messaggi().mostrati, QStringList {u"avviso: "_qs + MessaggioAccessoArchivio});
    QVERIFY(w.panCosti->isVisible());
    QVERIFY(w.lblPosizione->text().isEmpty());
    QCOMPARE(w.txtAttivita->text(), u"Inventario"_qs);
    // No file named after the code's last part was created in the data folder.
    QVERIFY(!QFileInfo::exists(QDir(m_env->cartella()).filePath(u"X.pro"_qs)));
}

// A work log that disappears before "Modifica attività" closes the window.
void TestLavoriSvolti::modificaSuFileSparito()
{
    scrivi({Voce(u"05/03/2014"_qs, u"Inventario"_qs)});
    TfrmLavori_Svolti &w = apri();
    // The log is swapped for a folder after listing, so the window still shows the entry when
    // reading it back fails.
    QVERIFY(QFile::remove(percorso()));
    QVERIFY(QDir().mkpath(percorso()));
    w.lstRecords->setCurrentRow(0);
    QTest::mouseClick(w.btnModifica, Qt::LeftButton);
    QVERIFY(!w.isVisible());
    QVERIFY(m_env->messaggi().mostrati.isEmpty());
}

// With an empty list the find only shows a notice and changes no selection.
void TestLavoriSvolti::trova()
{
    {
        TfrmLavori_Svolti &w = apri();
        QTest::mouseClick(w.btnTrova, Qt::LeftButton);
        QCOMPARE(m_env->messaggi().mostrati,
                 QStringList {u"messaggio: Ricerca non applicabile: la lista non contiene nessuna voce."_qs});
        w.close();
    }
    scrivi({Voce(u"01/03/2014"_qs, u"Inventario"_qs), Voce(u"02/03/2014"_qs, u"Pulizie"_qs),
            Voce(u"03/03/2014"_qs, u"Inventario finale"_qs)});
    TfrmLavori_Svolti &w = apri();
    // The find ignores case: upper-case text matches "Inventario" and "Inventario finale".
    w.txtTrova->setText(u"INVENTARIO"_qs);
    QList<int> selezioni;
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(w.btnTrova, Qt::LeftButton);
        selezioni << RigaSelezionata(w.lstRecords);
    }
    // The presses step through the matches 0 and 2, then wrap to row 0.
    QCOMPARE(selezioni, (QList<int> {0, 2, 0}));
    w.close();

    // Each opening starts with no last find text: the same text is a new find.
    TfrmLavori_Svolti &x = apri();
    QVERIFY(x.txtTrova->text().isEmpty());
    x.txtTrova->setText(u"inventario"_qs);
    x.lstRecords->setCurrentRow(0);
    QTest::mouseClick(x.btnTrova, Qt::LeftButton);
    // A continued find from row 0 would have gone to row 2; getting 0 shows that the search began
    // again from the top.
    QCOMPARE(RigaSelezionata(x.lstRecords), 0);
}

void TestLavoriSvolti::stampa()
{
    {
        TfrmLavori_Svolti &w = apri();
        QTest::mouseClick(w.btnStampa, Qt::LeftButton);
        w.close();
    }
    const QList<Lavoro> lavori {Voce(u"01/03/2014"_qs, u"Inventario"_qs), Voce(u"02/03/2014"_qs, u"Pulizie"_qs)};
    scrivi(lavori);
    TfrmLavori_Svolti &w = apri();
    QTest::mouseClick(w.btnStampa, Qt::LeftButton);
    QVERIFY(m_env->messaggi().mostrati.isEmpty());
    // liste() gives each print as its title and lines. An empty list still prints a separator and
    // a total of 0, so both presses count.
    const QList<ReportLista> stampati = m_env->report().liste();
    QCOMPARE(stampati.size(), 2);
    QCOMPARE(stampati[0],
             (ReportLista {u"Registro straordinari di Mario Rossi"_qs,
                           {u"--------------------------"_qs, u"TOTALE ATTIVITA':      0"_qs}}));
    QCOMPARE(stampati[1],
             (ReportLista {u"Registro straordinari di Mario Rossi"_qs,
                           {RigaLavoro(lavori[0]), RigaLavoro(lavori[1]), u"--------------------------"_qs,
                            u"TOTALE ATTIVITA':      2"_qs}}));
    // The date line carries the clock's today.
    QCOMPARE(m_env->report().stampati[1].pagine.last().vociDi(u"txtPagina"_qs).first()->righe,
             QStringList {u"Stampa eseguita in data 15/06/2024"_qs});

    // A printer failure does not pass for a print made.
    m_env->report().guasto = true;
    QTest::mouseClick(w.btnStampa, Qt::LeftButton);
    QCOMPARE(m_env->messaggi().mostrati, QStringList {u"avviso: Attenzione: la stampa non è andata a buon fine."_qs});
    // The failed print adds no record to the report, so the count stays 2.
    QCOMPARE(m_env->report().stampati.size(), 2);
}

void TestLavoriSvolti::oggi()
{
    // Today comes from the environment's clock; 7 March 2014 is written zero-padded as dd/MM/yyyy.
    m_env->orologio().data = QDate(2014, 3, 7);
    TfrmLavori_Svolti &w = apri();
    QTest::mouseClick(w.btnAggiungi, Qt::LeftButton);
    QTest::mouseClick(w.impOggi, Qt::LeftButton);
    QCOMPARE(w.txtData->text(), u"07/03/2014"_qs);
}

void TestLavoriSvolti::tasti()
{
    TfrmLavori_Svolti &w = apri();
    // Enter in the find field moves to "Trova" without pressing it.
    QTest::keyClick(w.txtTrova, Qt::Key_Return);
    QCOMPARE(w.focusWidget(), w.btnTrova);
    QVERIFY(m_env->messaggi().mostrati.isEmpty());

    QTest::mouseClick(w.btnAggiungi, Qt::LeftButton);
    const QList<QLineEdit *> giro {w.txtData, w.txtAttivita, w.txtLuogo, w.txtOrario, w.txtTotOre, w.txtData};
    // Enter steps the focus through the five edits and wraps from hours back to date, with no save
    // attempt, so the date stays empty and no message appears.
    for (int i = 0; i + 1 < giro.size(); ++i) {
        QCOMPARE(w.focusWidget(), giro[i]);
        QTest::keyClick(giro[i], Qt::Key_Return);
    }
    QCOMPARE(w.focusWidget(), w.txtData);
    QVERIFY(w.txtData->text().isEmpty());

    w.txtTotOre->setFocus();
    // Trace: "1a,2 " gives "12", because letter, comma and space are refused. Left puts the cursor
    // between 1 and 2, and Backspace removes the 1. Then 3 and 4 go in front of the 2, and 5 is
    // refused once three characters are in, giving "342".
    QTest::keyClicks(w.txtTotOre, u"1a,2 "_qs);
    QTest::keyClick(w.txtTotOre, Qt::Key_Left);
    QTest::keyClick(w.txtTotOre, Qt::Key_Backspace);
    QTest::keyClicks(w.txtTotOre, u"345"_qs);
    QCOMPARE(w.txtTotOre->text(), u"342"_qs);
    // These limits are below what a stored record may hold, 50 and 28 characters, as
    // modificaCampiLunghi uses.
    QCOMPARE(w.txtAttivita->maxLength(), 46);
    QCOMPARE(w.txtOrario->maxLength(), 26);
    QVERIFY(m_env->messaggi().mostrati.isEmpty());
}

// Enter presses the button that has the focus and no other: in the list it
// printed through the dialog's default button.
void TestLavoriSvolti::invioSoloSulPulsante()
{
    scrivi({Voce(u"01/03/2014"_qs, u"Inventario"_qs), Voce(u"02/03/2014"_qs, u"Pulizie"_qs)});
    TfrmLavori_Svolti &w = apri();
    w.lstRecords->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.lstRecords, Qt::Key_Down);
    // Down in the list moves the selection from none to row 1, the second row.
    QCOMPARE(RigaSelezionata(w.lstRecords), 1);
    QTest::keyClick(w.lstRecords, Qt::Key_Return);
    // Enter in the list prints nothing and opens no panel.
    QVERIFY(m_env->report().stampati.isEmpty());
    QVERIFY(m_env->messaggi().mostrati.isEmpty());
    QVERIFY(w.panContainer->isVisible());

    w.txtTrova->setText(u"inventario"_qs);
    QTest::keyClick(w.txtTrova, Qt::Key_Return);
    QCOMPARE(w.focusWidget(), w.btnTrova);
    QCOMPARE(RigaSelezionata(w.lstRecords), 1);
    // Enter on the focused find button presses it; from row 1 the next "inventario" match wraps to
    // row 0.
    QTest::keyClick(w.btnTrova, Qt::Key_Return);
    QCOMPARE(RigaSelezionata(w.lstRecords), 0);

    w.btnAggiungi->setFocus(Qt::TabFocusReason);
    // Key_Enter, the keypad key, also presses the focused button, and still nothing is printed.
    QTest::keyClick(w.btnAggiungi, Qt::Key_Enter);
    QVERIFY(w.panCosti->isVisible());
    QVERIFY(m_env->report().stampati.isEmpty());
}

// Escape leaves the window open, with the entry being typed.
void TestLavoriSvolti::escNonChiude()
{
    TfrmLavori_Svolti &w = apri();
    QTest::mouseClick(w.btnAggiungi, Qt::LeftButton);
    QTest::keyClicks(w.txtData, u"07/03/2014"_qs);
    QTest::keyClick(w.txtData, Qt::Key_Escape);
    QVERIFY(w.isVisible());
    QVERIFY(w.panCosti->isVisible());
    QCOMPARE(w.txtData->text(), u"07/03/2014"_qs);
}

// An entry whose fields are longer than the edits let one type (50
// characters of activity, 28 of time, hours as 10,5) is saved back whole
// when only its hours are changed.
void TestLavoriSvolti::modificaCampiLunghi()
{
    const Lavoro lungo {u"05/03/2014"_qs, QString(50, u'A'), QString(28, u'L'), QString(28, u'O'), u"10,5"_qs};
    scrivi({lungo});
    TfrmLavori_Svolti &w = apri();
    w.lstRecords->setCurrentRow(0);
    QTest::mouseClick(w.btnModifica, Qt::LeftButton);
    QCOMPARE(w.txtAttivita->text(), lungo.attivita);
    QCOMPARE(w.txtTotOre->text(), lungo.totOre);
    QTest::mouseClick(w.btnSalva, Qt::LeftButton);
    // The whole record reads back unchanged, so saving does not cut the long fields to the edits'
    // limits of 46 and 26.
    QCOMPARE(LeggiFile(percorso()), QList<Lavoro> {lungo});
}

// Each row gives the conflict choice, the hours that record 2 must hold on disk afterwards, the
// hours in the edit, and whether the saved notice appears.
void TestLavoriSvolti::modificataAltrove_data()
{
    // The entry on the entry panel is saved by another workstation while the
    // user changes its hours from 2 to 8; the other made them 6.
    QTest::addColumn<int>("scelta");
    QTest::addColumn<QString>("suDisco");
    QTest::addColumn<QString>("neiCampi");
    QTest::addColumn<bool>("salvata");
    // Overwrite writes our 8 and reports the save; take theirs loads 6 into the edit and saves
    // nothing; cancel keeps 8 on screen and 6 on disk.
    QTest::newRow("sovrascrivi") << int(TfrmConflitto::Sovrascrivi) << u"8"_qs << u"8"_qs << true;
    QTest::newRow("usa-la-loro") << int(TfrmConflitto::UsaLaLoro) << u"6"_qs << u"6"_qs << false;
    QTest::newRow("annulla") << int(TfrmConflitto::Annulla) << u"6"_qs << u"8"_qs << false;
}

void TestLavoriSvolti::modificataAltrove()
{
    QFETCH(int, scelta);
    QFETCH(QString, suDisco);
    QFETCH(QString, neiCampi);
    QFETCH(bool, salvata);
    const Lavoro prima = Voce(u"05/03/2014"_qs, u"Inventario"_qs, u"2"_qs);
    scrivi({Voce(u"04/03/2014"_qs, u"Trasloco"_qs), prima});
    TfrmLavori_Svolti &w = apri();
    w.lstRecords->setCurrentRow(1);
    QTest::mouseClick(w.btnModifica, Qt::LeftButton);
    w.txtTotOre->setText(u"8"_qs);
    {
        TArchivioLavori altra;
        altra.ApriLavori(percorso());
        // Position 2 uses the same 1-based numbering as the position label, and LeggiFile returns
        // it at index 1.
        altra.ScriviLavoro(2, Voce(u"05/03/2014"_qs, u"Inventario"_qs, u"6"_qs));
        altra.ChiudiLavori();
    }
    // Noticed while the user types: the texts stay, the bar says so.
    w.ControllaAltrove();
    QCOMPARE(w.txtTotOre->text(), u"8"_qs);
    QVERIFY(w.titIstruzioni->text().contains(u"altra postazione"_qs));

    QStringList righe;
    // Modal dialogs go to this callback and take its return value as their result. Any dialog
    // other than the conflict one gets 0. The conflict table is read as field, our value, their
    // value.
    m_env->app().impostaApriModale([&](QDialog &finestra) {
        auto *domanda = qobject_cast<TfrmConflitto *>(&finestra);
        if (!domanda)
            return 0;
        for (int r = 0; r < domanda->lstDifferenze->rowCount(); ++r)
            for (int c = 0; c < 3; ++c)
                righe << domanda->lstDifferenze->item(r, c)->text();
        return scelta;
    });
    m_env->messaggi().mostrati.clear();
    QTest::mouseClick(w.btnSalva, Qt::LeftButton);
    // Only the hours differ, so the table has exactly one row.
    QCOMPARE(righe, (QStringList {u"Totale ore"_qs, u"8"_qs, u"6"_qs}));
    QCOMPARE(LeggiFile(percorso()).at(1).totOre, suDisco);
    // No choice appends a record; the file still holds two.
    QCOMPARE(LeggiFile(percorso()).size(), 2);
    QCOMPARE(w.txtTotOre->text(), neiCampi);
    QCOMPARE(m_env->messaggi().mostrati,
             salvata ? QStringList {u"informazione: Le modifiche apportate alla scheda corrente sono state salvate in "
                                    u"archivio."_qs}
                     : QStringList {});
}

// Builds the test's main function; the .moc include is needed because this Q_OBJECT class is
// declared in a .cpp file.
QTEST_MAIN(TestLavoriSvolti)
#include "tst_lavori_svolti.moc"
