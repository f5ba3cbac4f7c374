// The window of the month's overtime: reached from the launcher by its link
// and by Ctrl+M, the month before today at first, the grid read on a thread,
// the warnings, print and preview of the grid and of the sheets to sign,
// and the exports with their messages.

#include "common/Ambiente.h"

#include "access/ui/TfrmAvvio.h"
#include "access/ui/UiAccesso.h"
#include "app/FileSicuro.h"
#include "app/ui/UiForme.h"
#include "archive/TArchivioDipendenti.h"
#include "archive/TArchivioLavori.h"
#include "summary/ui/TfrmStraordinariMese.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace {

// Appends one card holding only a name and a fiscal code, opening and closing the archive around
// that single record.
void Scheda(const QString &cartella, const QString &nome, const QString &codice)
{
    TSchedaDipendente scheda;
    scheda.impostaCampo(TSchedaDipendente::Dipendente, nome);
    scheda.impostaCampo(TSchedaDipendente::CodFisc, codice);
    TArchivioDipendenti archivio(cartella);
    archivio.ApriArchivio();
    archivio.AccodaScheda(scheda);
    archivio.ChiudiArchivio();
}

// Each voce is "date|hours", split on the bar into the date and hours fields. The activity, place
// and time are the same fixed text in every entry, and a non-date such as "xx" is passed through
// unchanged.
void Lavori(const QString &cartella, const QString &codice, const QStringList &voci)
{
    TArchivioLavori lavori;
    lavori.ApriLavori(TArchivioLavori::PercorsoLavori(cartella, codice));
    for (const QString &voce : voci) {
        const QStringList parti = voce.split(u'|');
        lavori.AccodaLavoro({parti[0], u"Inventario"_s, u"Magazzino"_s, u"18-20"_s, parti[1]});
    }
    lavori.ChiudiLavori();
}

// Reads a cell's display text. In the checks below, column 0 is the name, column 3 the hours
// total, and each column from 4 on is one day of the period.
QString Cella(const TfrmStraordinariMese &f, int riga, int colonna)
{
    return f.grdStraordinari->model()->index(riga, colonna).data().toString();
}

} // namespace

class TestStraordinariMeseFinestra : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { m_env.reset(); }
    void dalLanciatore_data();
    void dalLanciatore();
    void griglia();
    void periodoRovesciato();
    void attesaEAnnulla();
    void stampa();
    void esportazioni();

private:
    // Reads the folder for the month shown and waits for the grid.
    void visualizza(TfrmStraordinariMese &f)
    {
        // The spy is set up before the click so a quick calcoloFinito is not missed. inCorso being
        // true right after the click shows the reading has not finished when the click returns.
        QSignalSpy finito(&f, &TfrmStraordinariMese::calcoloFinito);
        QTest::mouseClick(f.cmdVisualizza, Qt::LeftButton);
        QVERIFY(f.inCorso());
        QVERIFY(finito.wait(5000));
        QVERIFY(!f.inCorso());
    }

    std::unique_ptr<Ambiente> m_env;
};

void TestStraordinariMeseFinestra::init()
{
    // Each test gets a fresh environment, and cleanup drops it.
    m_env = std::make_unique<Ambiente>(true);
    const QString c = m_env->cartella();
    Scheda(c, u"Rossi Mario"_s, u"RSSMRA80A01H501U"_s);
    Scheda(c, u"Bianchi Anna"_s, u"BNCNNA85M41F205X"_s);
    // Rossi has three May entries (0,1 and 0,2 on 1 May, 3 on 31 May) plus one dated "xx".
    // Bianchi's two fall in April and June, and SNZSCH has a log but no card.
    Lavori(c, u"RSSMRA80A01H501U"_s, {u"01/05/2024|0,1"_s, u"01/05/2024|0,2"_s, u"31/05/2024|3"_s, u"xx|1"_s});
    Lavori(c, u"BNCNNA85M41F205X"_s, {u"30/04/2024|8"_s, u"02/06/2024|8"_s});
    Lavori(c, u"SNZSCH"_s, {u"20/05/2024|1,5"_s});
}

void TestStraordinariMeseFinestra::dalLanciatore_data()
{
    QTest::addColumn<bool>("tastiera");
    QTest::newRow("collegamento") << false;
    QTest::newRow("ctrl-m") << true;
}

void TestStraordinariMeseFinestra::dalLanciatore()
{
    QFETCH(bool, tastiera);
    TfrmAvvio *avvio = m_env->app().frmAvvio();
    avvio->show();
    // Waits for the launcher to be exposed so the key and click reach a mapped window.
    QVERIFY(QTest::qWaitForWindowExposed(avvio));
    QString aperta;
    int mese = 0, anno = 0;
    // The hook receives the dialog the launcher opens and records its object name and its starting
    // month and year. It returns 0 as the dialog's result.
    m_env->app().impostaApriModale([&](QDialog &finestra) {
        aperta = finestra.objectName();
        auto &f = static_cast<TfrmStraordinariMese &>(finestra);
        // The month combo is zero-based, so index 4 is May.
        mese = f.cboMese->currentIndex() + 1;
        anno = f.spnAnno->value();
        return 0;
    });
    if (tastiera)
        QTest::keyClick(avvio, Qt::Key_M, Qt::ControlModifier);
    else
        QTest::mouseClick(avvio->lnkStraordinariMese, Qt::LeftButton);
    QCOMPARE(aperta, u"frmStraordinariMese"_s);
    // The clock says 15 June 2024: the month proposed is May.
    QCOMPARE(mese, 5);
    QCOMPARE(anno, 2024);
    QVERIFY(avvio->isVisible());
    // The link stands in the bottom strip, clear of the icons and the web line.
    const QRect link = avvio->lnkStraordinariMese->geometry();
    QVERIFY(QRect(4, 608, 986, 80).contains(link));
    for (QWidget *altro : {static_cast<QWidget *>(avvio->imgSito), static_cast<QWidget *>(avvio->imgCopyright),
                           static_cast<QWidget *>(avvio->imgEsci)})
        QVERIFY(!link.intersects(altro->geometry()));
}

void TestStraordinariMeseFinestra::griglia()
{
    TfrmStraordinariMese f(m_env->app().frmAvvio());
    QVERIFY(!f.cmdStampa->isEnabled());
    visualizza(f);
    // Bianchi has nothing in May; the code without a card comes last, marked.
    QCOMPARE(f.grdStraordinari->model()->rowCount(), 3);
    QCOMPARE(f.grdStraordinari->model()->columnCount(), 4 + 31);
    QCOMPARE(Cella(f, 0, 0), u"Rossi Mario"_s);
    // 0,1 + 0,2 + 3 = 3,3. Column 4, for 1 May, adds the two entries of that day into 0,3, and
    // column 4 + 30 holds 31 May.
    QCOMPARE(Cella(f, 0, 3), u"3,3"_s);
    QCOMPARE(Cella(f, 0, 4), u"0,3"_s);
    QCOMPARE(Cella(f, 0, 4 + 30), u"3"_s);
    QCOMPARE(Cella(f, 1, 0), u"SNZSCH (senza scheda)"_s);
    QCOMPARE(Cella(f, 2, 0), u"TOTALE"_s);
    // Column 2 of TOTALE counts Rossi's three dated entries plus SNZSCH's one, leaving out the
    // "xx" entry. The hours are 3,3 + 1,5 = 4,8.
    QCOMPARE(Cella(f, 2, 2), u"4"_s);
    QCOMPARE(Cella(f, 2, 3), u"4,8"_s);
    // 1 May is a holiday, 4 May 2024 a Saturday: shaded; 2 May is not.
    const QAbstractItemModel &m = *f.grdStraordinari->model();
    QVERIFY(m.index(0, 4).data(Qt::BackgroundRole).isValid());
    QVERIFY(m.index(0, 4 + 3).data(Qt::BackgroundRole).isValid());
    QVERIFY(!m.index(0, 4 + 1).data(Qt::BackgroundRole).isValid());
    // The only warning is for the "xx" date, the fourth entry in Rossi's log.
    QCOMPARE(f.lstAvvisi->count(), 1);
    QVERIFY(f.lstAvvisi->item(0)->text().contains(u"lavoro n. 4: la data «xx»"));
    QCOMPARE(f.lblTotali->text(),
             u"Straordinari del mese di maggio 2024: 2 dipendenti, 4 lavori, totale ore 4,8 (1 avviso)"_s);
    QVERIFY(f.prgCalcolo->isHidden());
    QVERIFY(f.cmdStampa->isEnabled());

    // Another period: the grid follows it, one column a day.
    f.optPeriodo->setChecked(true);
    f.dtpInizio->setDate(QDate(2024, 4, 30));
    f.dtpFine->setDate(QDate(2024, 5, 1));
    visualizza(f);
    QCOMPARE(f.grdStraordinari->model()->columnCount(), 4 + 2);
    // Bianchi's 30 April entry now falls inside the period, and her row comes first. The header of
    // column 5 is the day number of 1 May.
    QCOMPARE(Cella(f, 0, 0), u"Bianchi Anna"_s);
    QCOMPARE(Cella(f, 0, 4), u"8"_s);
    QCOMPARE(f.grdStraordinari->model()->headerData(5, Qt::Horizontal).toString(), u"1"_s);
}

void TestStraordinariMeseFinestra::periodoRovesciato()
{
    TfrmStraordinariMese f(m_env->app().frmAvvio());
    f.optPeriodo->setChecked(true);
    f.dtpInizio->setDate(QDate(2024, 5, 2));
    f.dtpFine->setDate(QDate(2024, 5, 1));
    // With the end before the start, the click only shows the warning and no reading starts.
    QTest::mouseClick(f.cmdVisualizza, Qt::LeftButton);
    QVERIFY(!f.inCorso());
    QCOMPARE(
        m_env->messaggi().mostrati,
        QStringList {u"messaggio: Attenzione: la data di fine periodo non può essere anteriore a quella di inizio."_s});
}

void TestStraordinariMeseFinestra::attesaEAnnulla()
{
    // A save in progress on a work log holds the reading: after half a
    // second the bar and "Annulla" show, and "Annulla" ends the reading
    // without a grid.
    QFile registro(TArchivioLavori::PercorsoLavori(m_env->cartella(), u"BNCNNA85M41F205X"_s));
    QVERIFY(registro.open(QIODevice::ReadWrite));
    // Bianchi's log is locked through FileSicuro, so the reading waits on it.
    QVERIFY(FileSicuro::Blocca(registro, 0));
    TfrmStraordinariMese f(m_env->app().frmAvvio());
    // The window is shown because isVisible is false for child widgets of a hidden window, and the
    // checks below depend on it.
    f.show();
    QSignalSpy finito(&f, &TfrmStraordinariMese::calcoloFinito);
    QTest::mouseClick(f.cmdVisualizza, Qt::LeftButton);
    QVERIFY(f.cmdAnnulla->isHidden());
    // Polls for up to two seconds while the reading is held by the lock.
    QTRY_VERIFY_WITH_TIMEOUT(f.cmdAnnulla->isVisible(), 2000);
    QVERIFY(f.prgCalcolo->isVisible());
    QVERIFY(!f.cmdVisualizza->isEnabled());
    QTest::mouseClick(f.cmdAnnulla, Qt::LeftButton);
    QVERIFY(finito.wait(10000));
    // The lock is released only after the reading has ended, so the end comes from Annulla and not
    // from the log becoming readable.
    FileSicuro::Sblocca(registro);
    // esito is false for a reading that did not complete.
    QVERIFY(!f.esito());
    QCOMPARE(f.lblTotali->text(), u"Calcolo annullato."_s);
    QVERIFY(f.cmdAnnulla->isHidden());
    QVERIFY(f.cmdVisualizza->isEnabled());
    QVERIFY(!f.cmdStampa->isEnabled());
}

void TestStraordinariMeseFinestra::stampa()
{
    TfrmStraordinariMese f(m_env->app().frmAvvio());
    visualizza(f);
    QTest::mouseClick(f.cmdAnteprima, Qt::LeftButton);
    // The preview records one prepared report; its first page is the grid, with a txtDipendente
    // item for each of its two rows of people.
    QCOMPARE(m_env->report().anteprime.size(), 1);
    const PaginaStampata &griglia = m_env->report().anteprime.first().pagine.first();
    QCOMPARE(griglia.vociDi(u"txtTitolo"_s).first()->righe, QStringList {u"Straordinari del mese di maggio 2024"_s});
    QCOMPARE(griglia.vociDi(u"txtDipendente"_s).size(), 2);

    f.chkFogliFirma->setChecked(true);
    QTest::mouseClick(f.cmdStampa, Qt::LeftButton);
    // With chkFogliFirma set, the printout is the sheets to sign: two pages, the first titled for
    // Rossi and the second carrying a txtFirmaResponsabile item.
    QCOMPARE(m_env->report().stampati.size(), 1);
    const ReportPreparato &fogli = m_env->report().stampati.first();
    QCOMPARE(fogli.pagine.size(), 2);
    QCOMPARE(fogli.pagine.at(0).vociDi(u"txtTitolo"_s).first()->righe,
             QStringList {u"Straordinari di maggio 2024 - Rossi Mario"_s});
    QCOMPARE(fogli.pagine.at(1).vociDi(u"txtFirmaResponsabile"_s).size(), 1);

    // guasto makes the report layer fail, and the window turns that into an error message.
    m_env->report().guasto = true;
    QTest::mouseClick(f.cmdStampa, Qt::LeftButton);
    QCOMPARE(m_env->messaggi().mostrati.last(), u"errore: La stampa non è riuscita: nulla è stato stampato."_s);
}

void TestStraordinariMeseFinestra::esportazioni()
{
    TfrmStraordinariMese f(m_env->app().frmAvvio());
    visualizza(f);
    const QString xlsx = m_env->percorso(u"paghe"_s);
    // These are answers for the next three save dialogs, in order: an xlsx path without an
    // extension, a csv in a folder that does not exist, and an empty string, which acts as a
    // cancelled dialog.
    m_env->dialoghi().risposte = {xlsx, m_env->percorso(u"manca/paghe.csv"_s), QString()};
    QTest::mouseClick(f.cmdEsportaXlsx, Qt::LeftButton);
    // The proposed name comes from the period shown: May 2024 gives Straordinari_2024-05.xlsx.
    QCOMPARE(m_env->dialoghi().richieste.last().nomeProposto, u"Straordinari_2024-05.xlsx"_s);
    // The extension is added when the name lacks it.
    QVERIFY(QFileInfo(xlsx + u".xlsx").size() > 0);
    QCOMPARE(m_env->messaggi().mostrati.last(),
             u"informazione: Esportazione eseguita: "_s + QDir::toNativeSeparators(xlsx + u".xlsx") + u'.');

    QTest::mouseClick(f.cmdEsportaCsv, Qt::LeftButton);
    // Writing into a missing folder ends in an error message and creates no file.
    QVERIFY(m_env->messaggi().mostrati.last().startsWith(u"errore: Esportazione non riuscita. Il file "));
    QVERIFY(!QFileInfo::exists(m_env->percorso(u"manca/paghe.csv"_s)));

    // Cancelling the dialog writes nothing and says nothing.
    const qsizetype messaggi = m_env->messaggi().mostrati.size();
    // The message count taken before this click shows that the cancelled dialog adds none.
    QTest::mouseClick(f.cmdEsportaCsv, Qt::LeftButton);
    QCOMPARE(m_env->messaggi().mostrati.size(), messaggi);
}

QTEST_MAIN(TestStraordinariMeseFinestra)
#include "tst_straordinari_mese_finestra.moc"
