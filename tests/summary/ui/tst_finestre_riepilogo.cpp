// The summary period window and the summary result window: show, keys and
// lists of the period fields, the checks as the user meets them, the wait
// notice, and the result: rows of the period, count, total, interrupted
// loading, find across openings, print, help and close.

#include "common/Ambiente.h"

#include "access/ui/TfrmGuida.h"
#include "app/ui/UiForme.h"
#include "app/ui/UiListaRighe.h"
#include "archive/TArchivioLavori.h"
#include "summary/ui/TfrmMenuRiepStraordinari.h"
#include "summary/ui/TfrmRiepStraordinari.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <memory>

namespace {

// Drives the period window (TfrmMenuRiepStraordinari) and the result window (TfrmRiepStraordinari)
// inside a fresh Ambiente for each test, and checks field behaviour, validation messages, the wait
// notice, the listed rows and totals, find, print and help. init builds the environment and shows
// the period window; cleanup destroys the result window before the environment. Helpers either
// write work records straight into the archive file for a code (scrivi), set the hidden period
// labels that the result window shows (periodo), or type into the editable fields (compila);
// apriRisultato then builds and shows a result window. Modal openings are intercepted through
// impostaApriModale, and shown messages and printed reports are read back from messaggi() and
// report().
const QString Codice = u"RSSMRA80A01H501U"_qs;
// Exact text expected when printing an empty summary; the prefix names the kind of box, as the
// tipo column of controlli compares.
const QString AvvisoVuoto = u"avviso: Operazione di stampa non applicabile: il riepilogo non contiene nessuna voce."_qs;

// Fixes the third and fourth fields, so each test varies only the date, the hours (fifth field)
// and, if needed, the activity (second field).
Lavoro Voce(const QString &data, const QString &ore, const QString &attivita = u"Inventario"_qs)
{
    return {data, attivita, u"Magazzino"_qs, u"18-20"_qs, ore};
}

} // namespace

// Every slot gets its own Ambiente from init, so archive files and recorded messages from one test
// are not seen by the next.
class TestFinestreRiepilogo : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void mostra();
    void codiceMaiuscolo();
    void elenchiSoloScelta();
    void uscitaDaiCampi_data();
    void uscitaDaiCampi();
    void invioFinoAVisualizza();
    void controlli_data();
    void controlli();
    void avvisoDiAttesa();
    void risultato();
    void risultatoSenzaRegistro();
    void caricamentoInterrotto_data();
    void caricamentoInterrotto();
    void trovaTraAperture();
    void invioNelRisultato();
    void stampa();
    void totaleEsattoAVideoEInStampa();
    void guida();

private:
    // Writes raw records to the archive file of a code, bypassing the register window.
    void scrivi(const QString &codice, const QList<Lavoro> &lavori);
    // Sets the labels the result window reads, skipping the field checks of the period window.
    void periodo(const QString &codice, const QString &inizio, const QString &fine);
    // Each call replaces the previous result window.
    TfrmRiepStraordinari &apriRisultato();
    // Takes seven strings in the order given in the comment above.
    void compila(const QStringList &campi);

    std::unique_ptr<Ambiente> m_env;
    TfrmMenuRiepStraordinari *m = nullptr;
    // A reference from an earlier apriRisultato dangles after the next call, because assigning
    // here destroys the old window.
    std::unique_ptr<TfrmRiepStraordinari> m_risultato;
};

void TestFinestreRiepilogo::init()
{
    m_env = std::make_unique<Ambiente>(true);
    m = m_env->app().frmMenuRiepStraordinari();
    // Tests type into the window and read its focusWidget, so it must be shown and active before
    // any slot runs.
    m->show();
    QVERIFY(QTest::qWaitForWindowActive(m));
}

void TestFinestreRiepilogo::cleanup()
{
    // The result window is built with the period window as argument, so it is reset first, while
    // the environment that owns that window still exists.
    m_risultato.reset();
    m_env.reset();
}

void TestFinestreRiepilogo::scrivi(const QString &codice, const QList<Lavoro> &lavori)
{
    // Truncate drops records from any earlier write; an empty list leaves a zero-length file.
    QFile file(TArchivioLavori::PercorsoLavori(m_env->cartella(), codice));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Records are fixed-size: each one writes exactly TSchedaLavoro::Dimensione bytes.
    for (const Lavoro &lavoro : lavori)
        file.write(TSchedaLavoro(lavoro).byte(), TSchedaLavoro::Dimensione);
}

void TestFinestreRiepilogo::periodo(const QString &codice, const QString &inizio, const QString &fine)
{
    m->txtCliente->setText(codice);
    m->lblDataInizio->setText(inizio);
    m->lblDataFine->setText(fine);
}

TfrmRiepStraordinari &TestFinestreRiepilogo::apriRisultato()
{
    m_risultato = std::make_unique<TfrmRiepStraordinari>(m);
    m_risultato->show();
    // Under the offscreen platform a maximised window may not become active (see
    // invioNelRisultato), so failure only warns and the test goes on.
    if (!QTest::qWaitForWindowActive(m_risultato.get()))
        qWarning("window not active");
    return *m_risultato;
}

// Code, start day, month, year, end day, month, year.
void TestFinestreRiepilogo::compila(const QStringList &campi)
{
    m->txtCliente->setText(campi[0]);
    // setEditText puts text in the field without choosing a list entry, so the window's own checks
    // on typed text are what get exercised.
    m->txtGiornoInizio->setEditText(campi[1]);
    m->txtMeseInizio->setEditText(campi[2]);
    m->txtAnnoInizio->setText(campi[3]);
    m->txtGiornoFine->setEditText(campi[4]);
    m->txtMeseFine->setEditText(campi[5]);
    m->txtAnnoFine->setText(campi[6]);
}

void TestFinestreRiepilogo::mostra()
{
    compila({Codice, u"05"_qs, u"Marzo"_qs, u"2014"_qs, u"06"_qs, u"Aprile"_qs, u"2015"_qs});
    // An index is also chosen, so the check below shows that reopening clears selections, not only
    // typed text.
    m->txtMeseFine->setCurrentIndex(3);
    m->hide();
    // The clock moves between hiding and showing, so the year fields must come from the date at
    // show time: 2031, not the 2014 and 2015 typed before.
    m_env->orologio().data = QDate(2031, 1, 2);
    m->show();
    QVERIFY(m->txtCliente->text().isEmpty());
    for (QComboBox *combo : {m->txtGiornoInizio, m->txtMeseInizio, m->txtGiornoFine, m->txtMeseFine}) {
        QVERIFY(combo->currentText().isEmpty());
        QCOMPARE(combo->currentIndex(), -1);
    }
    QCOMPARE(m->txtAnnoInizio->text(), u"2031"_qs);
    QCOMPARE(m->txtAnnoFine->text(), u"2031"_qs);
    QCOMPARE(m->focusWidget(), m->txtCliente);
    QVERIFY(m->lblAttendere->isHidden());
    QVERIFY(m->lblDataInizio->isHidden());
    QCOMPARE(m->txtAnnoInizio->maxLength(), 4);
    QCOMPARE(m->txtGiornoFine->lineEdit()->maxLength(), 2);
    // Limits: four digits for a year, two for a day, nine characters for a month, which fits
    // "Settembre".
    QCOMPARE(m->txtMeseInizio->lineEdit()->maxLength(), 9);
}

void TestFinestreRiepilogo::codiceMaiuscolo()
{
    // Spaces are dropped and letters upper-cased as they are typed.
    QTest::keyClicks(m->txtCliente, u" rssmra "_qs);
    QCOMPARE(m->txtCliente->text(), u"RSSMRA"_qs);
    // After 6 plus 10 characters the field holds 16, and the trailing "XYZ" is refused.
    QTest::keyClicks(m->txtCliente, u"80a01h501uXYZ"_qs);
    QCOMPARE(m->txtCliente->text(), u"RSSMRA80A01H501U"_qs);
}

void TestFinestreRiepilogo::elenchiSoloScelta()
{
    QComboBox *giorno = m->txtGiornoInizio;
    QCOMPARE(giorno->count(), 31);
    QCOMPARE(giorno->itemText(0), u"01"_qs);
    QCOMPARE(giorno->itemText(30), u"31"_qs);
    QCOMPARE(m->txtMeseFine->count(), 12);
    QCOMPARE(m->txtMeseFine->itemText(8), u"Settembre"_qs);

    giorno->setFocus();
    // The day list takes no typed text: "5" leaves it empty.
    QTest::keyClicks(giorno, u"5"_qs);
    QVERIFY(giorno->currentText().isEmpty());
    // With index 30 ("31") chosen, Down at the end of the list and the typed "7a" both leave "31".
    giorno->setCurrentIndex(30);
    QTest::keyClick(giorno, Qt::Key_Down);
    QTest::keyClicks(giorno, u"7a"_qs);
    QCOMPARE(giorno->currentText(), u"31"_qs);
    QTest::keyClick(giorno, Qt::Key_Left);
    // Left then Backspace clears the whole choice, not a single character.
    QTest::keyClick(giorno, Qt::Key_Backspace);
    QVERIFY(giorno->currentText().isEmpty());

    QComboBox *mese = m->txtMeseInizio;
    mese->setCurrentIndex(3);
    mese->setFocus();
    // A typed letter in the month list is ignored and the chosen month stays.
    QTest::keyClicks(mese, u"x"_qs);
    QCOMPARE(mese->currentText(), u"Aprile"_qs);
    // Taking the focus clears the list's selection but keeps the text.
    QVERIFY(!mese->view()->selectionModel()->hasSelection());
    QTest::keyClick(mese, Qt::Key_Delete);
    QVERIFY(mese->currentText().isEmpty());

    m->txtAnnoInizio->clear();
    // Only digits are kept: "2a0 1-4" becomes "2014".
    QTest::keyClicks(m->txtAnnoInizio, u"2a0 1-4"_qs);
    QCOMPARE(m->txtAnnoInizio->text(), u"2014"_qs);
}

void TestFinestreRiepilogo::uscitaDaiCampi_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("testo");
    // resta is the text left after focus leaves the field; an empty string means the field was
    // cleared.
    QTest::addColumn<QString>("resta");
    QTest::newRow("giorno-31") << u"txtGiornoInizio"_qs << u"31"_qs << u"31"_qs;
    // Single-digit days and day 32 are cleared on leave; "31" stays.
    QTest::newRow("giorno-una-cifra") << u"txtGiornoFine"_qs << u"7"_qs << QString();
    QTest::newRow("giorno-32") << u"txtGiornoInizio"_qs << u"32"_qs << QString();
    QTest::newRow("mese-dal-elenco") << u"txtMeseFine"_qs << u"Dicembre"_qs << u"Dicembre"_qs;
    // A month name is accepted whatever its case and is kept as typed, while a pasted non-name is
    // cleared.
    QTest::newRow("mese-minuscolo") << u"txtMeseInizio"_qs << u"marzo"_qs << u"marzo"_qs;
    QTest::newRow("mese-incollato-non-nome") << u"txtMeseInizio"_qs << u"Marz0"_qs << QString();
}

void TestFinestreRiepilogo::uscitaDaiCampi()
{
    QFETCH(QString, campo);
    QFETCH(QString, testo);
    auto *combo = m->findChild<QComboBox *>(campo);
    QVERIFY(combo);
    combo->setFocus();
    combo->setEditText(testo);
    // TabFocusReason makes the field's leave handling run as a real Tab would.
    m->txtCliente->setFocus(Qt::TabFocusReason);
    QTEST(combo->currentText(), "resta");
}

void TestFinestreRiepilogo::invioFinoAVisualizza()
{
    int aperte = 0;
    // The counter sees any modal opening without showing a window; the lambda's return is what the
    // modal call returns.
    m_env->app().impostaApriModale([&](QDialog &) { return ++aperte, 0; });
    compila({Codice, u"01"_qs, u"Marzo"_qs, u"2014"_qs, u"31"_qs, u"Marzo"_qs, u"2014"_qs});
    const QList<QWidget *> catena {m->txtCliente,    m->txtGiornoInizio, m->txtMeseInizio, m->txtAnnoInizio,
                                   m->txtGiornoFine, m->txtMeseFine,     m->txtAnnoFine,   m->btnVisualizza};
    m->txtCliente->setFocus();
    // Enter on each field moves focus to the next one in the chain; the loop stops before the
    // button, so no summary starts.
    for (int i = 0; i + 1 < catena.size(); ++i) {
        QCOMPARE(m->focusWidget(), catena[i]);
        QTest::keyClick(catena[i], Qt::Key_Return);
    }
    QCOMPARE(m->focusWidget(), m->btnVisualizza);
    QCOMPARE(aperte, 0);
    QVERIFY(m_env->messaggi().mostrati.isEmpty());
    // Enter only moved focus: the year text typed by compila is unchanged.
    QCOMPARE(m->txtAnnoFine->text(), u"2014"_qs);

    // Enter again, on the button, starts the summary, without the notice.
    m_env->app().impostaApriModale([&](QDialog &) { return ++aperte, m->lblAttendere->isVisible() ? 1 : 0; });
    QTest::keyClick(m->btnVisualizza, Qt::Key_Return);
    // The lambda returned 1 only if the notice was visible at opening, and the count shows exactly
    // one opening.
    QCOMPARE(aperte, 1);
    QVERIFY(m->lblAttendere->isHidden());
    QVERIFY(m_env->messaggi().mostrati.isEmpty());
}

void TestFinestreRiepilogo::controlli_data()
{
    QTest::addColumn<QStringList>("campi");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("fuoco");
    QTest::addColumn<QString>("inizio");
    QTest::addColumn<QString>("fine");
    // A valid whole month, March 2014; each row below spoils part of it.
    const QStringList buoni {Codice, u"01"_qs, u"Marzo"_qs, u"2014"_qs, u"31"_qs, u"Marzo"_qs, u"2014"_qs};
    const char *const nomi[] = {"txtCliente",    "txtGiornoInizio", "txtMeseInizio", "txtAnnoInizio",
                                "txtGiornoFine", "txtMeseFine",     "txtAnnoFine"};
    for (int i = 0; i < 7; ++i) {
        QStringList campi = buoni;
        // Year fields get a three-digit "201" and other fields a space; each case gives an
        // "avviso" and focus on the spoiled field, with both date labels left empty.
        campi[i] = (i == 3 || i == 6) ? u"201"_qs : u" "_qs;
        QTest::newRow(nomi[i]) << campi << u"avviso: "_qs << QString::fromLatin1(nomi[i]) << QString() << QString();
    }
    QStringList aprile = buoni;
    aprile[1] = u"31"_qs;
    aprile[2] = u"Aprile"_qs;
    // 31 April does not exist: focus goes to the start day, and only the start label is filled, so
    // the checks stop at the first bad date.
    QTest::newRow("inizio-inesistente") << aprile << u"messaggio: Attenzione: la data 31/04/2014 di inizio"_qs
                                        << u"txtGiornoInizio"_qs << u"31/04/2014"_qs << QString();
    QStringList zero = buoni;
    zero[6] = u"0000"_qs;
    // Year 0000 fails only the end date; the start date passed, so its label holds 01/03/2014.
    QTest::newRow("fine-inesistente") << zero << u"messaggio: Attenzione: la data 31/03/0000 di fine"_qs
                                      << u"txtGiornoFine"_qs << u"01/03/2014"_qs << u"31/03/0000"_qs;
    QStringList rovescio = buoni;
    rovescio[4] = u"28"_qs;
    rovescio[5] = u"Febbraio"_qs;
    // Both dates are valid but reversed, so both labels are filled and focus goes to
    // btnVisualizza.
    QTest::newRow("fine-prima-di-inizio")
        << rovescio
        << u"messaggio: Attenzione: la data di fine intervallo (28/02/2014) non può essere anteriore "
           u"a quella di inizio intervallo (01/03/2014)."_qs
        << u"btnVisualizza"_qs << u"01/03/2014"_qs << u"28/02/2014"_qs;
}

// Each failing check tells its kind of box and moves the focus; the wait
// notice goes away and no result window opens.
void TestFinestreRiepilogo::controlli()
{
    QFETCH(QStringList, campi);
    QFETCH(QString, tipo);
    int aperte = 0;
    m_env->app().impostaApriModale([&](QDialog &) { return ++aperte, 0; });
    compila(campi);
    // Focus starts on btnEsci, so the focus check shows that the window moved it.
    m->btnEsci->setFocus();
    QTest::mouseClick(m->btnVisualizza, Qt::LeftButton);
    // Exactly one box is shown for each failing case.
    QCOMPARE(m_env->messaggi().mostrati.size(), 1);
    QVERIFY2(m_env->messaggi().mostrati.first().startsWith(tipo), qPrintable(m_env->messaggi().mostrati.first()));
    QTEST(m->focusWidget()->objectName(), "fuoco");
    QTEST(m->lblDataInizio->text(), "inizio");
    QTEST(m->lblDataFine->text(), "fine");
    QVERIFY(m->lblAttendere->isHidden());
    QCOMPARE(aperte, 0);
}

// The notice shows on a mouse press, not when the command comes from the
// keyboard; the result window hides it when it closes.
void TestFinestreRiepilogo::avvisoDiAttesa()
{
    QList<bool> attesaVisibile;
    m_env->app().impostaApriModale([&](QDialog &finestra) -> int {
        // Records, at each opening, whether the notice is visible and the dialog is a result
        // window.
        attesaVisibile << (m->lblAttendere->isVisible() && qobject_cast<TfrmRiepStraordinari *>(&finestra));
        finestra.show();
        // Showing then closing the dialog runs its close handling, which must hide the notice.
        finestra.close();
        return 0;
    });
    compila({Codice, u"01"_qs, u"Marzo"_qs, u"2014"_qs, u"01"_qs, u"Marzo"_qs, u"2014"_qs});
    QTest::mouseClick(m->btnVisualizza, Qt::LeftButton);
    QVERIFY(m->lblAttendere->isHidden());
    m->btnVisualizza->setFocus();
    // Space on the focused button starts the summary from the keyboard, so the second entry is
    // false.
    QTest::keyClick(m->btnVisualizza, Qt::Key_Space);
    QCOMPARE(attesaVisibile, (QList<bool> {true, false}));
    QVERIFY(m->lblAttendere->isHidden());
    // A press that ends off the button starts nothing and leaves no notice.
    QTest::mousePress(m->btnVisualizza, Qt::LeftButton);
    QVERIFY(m->lblAttendere->isVisible());
    // Releasing at (-5, -5), outside the button, cancels the click.
    QTest::mouseRelease(m->btnVisualizza, Qt::LeftButton, {}, QPoint(-5, -5));
    QVERIFY(m->lblAttendere->isHidden());
    // Still two openings: the cancelled press opened nothing.
    QCOMPARE(attesaVisibile.size(), 2);
    // The fields stay for another try.
    QCOMPARE(m->txtCliente->text(), Codice);
    QCOMPARE(m->txtMeseFine->currentText(), u"Marzo"_qs);
}

void TestFinestreRiepilogo::risultato()
{
    // Only the 01/03, 15/03 and 31/03 entries fall in the period.
    const QList<Lavoro> lavori {Voce(u"28/02/2014"_qs, u"1"_qs), Voce(u"31/03/2014"_qs, u"3"_qs),
                                Voce(u"01/04/2014"_qs, u"5"_qs), Voce(u"01/03/2014"_qs, u"2"_qs),
                                Voce(u"15/03/2014"_qs, u"4"_qs)};
    scrivi(Codice, lavori);
    periodo(Codice, u"01/03/2014"_qs, u"31/03/2014"_qs);
    // The notice is shown before opening, to check that the result window leaves it up while open
    // and hides it on close.
    m->lblAttendere->show();
    TfrmRiepStraordinari &r = apriRisultato();
    QCOMPARE(r.titTipologia->text(), Codice);
    QCOMPARE(RigheDellaLista(r.lstRecords),
             (QStringList {RigaLavoro(lavori[1]), RigaLavoro(lavori[3]), RigaLavoro(lavori[4])}));
    QCOMPARE(RigaSelezionata(r.lstRecords), -1);
    QCOMPARE(r.lblTotCosti->text(), u"9"_qs);
    QCOMPARE(r.lblTrovate->text(), u"3 lavori svolti"_qs);
    QCOMPARE(r.lblIntervallo->text(), u"Dal   01/03/2014   al   31/03/2014"_qs);
    QCOMPARE(r.focusWidget(), r.txtTrova);
    QCOMPARE(r.windowTitle(), u" Orvanta - Riepilogo Straordinari"_qs);
    QVERIFY(r.windowState() & Qt::WindowMaximized);
    QVERIFY(m->lblAttendere->isVisible());
    r.close();
    // Closing the window also empties its list.
    QCOMPARE(r.lstRecords->count(), 0);
    QVERIFY(m->lblAttendere->isHidden());
}

void TestFinestreRiepilogo::risultatoSenzaRegistro()
{
    periodo(QString(), u"01/03/2014"_qs, u"31/03/2014"_qs);
    TfrmRiepStraordinari &r = apriRisultato();
    // An empty code shows the "- - -" placeholder, no rows and zero totals.
    QCOMPARE(r.titTipologia->text(), u"- - -"_qs);
    QCOMPARE(r.lstRecords->count(), 0);
    QCOMPARE(r.lblTotCosti->text(), u"0"_qs);
    QCOMPARE(r.lblTrovate->text(), u"0 lavori svolti"_qs);
    QTest::mouseClick(r.btnStampa, Qt::LeftButton);
    QTest::mouseClick(r.btnTrova, Qt::LeftButton);
    // Print and find both refuse an empty list, each with its own box, and nothing is printed.
    QCOMPARE(
        m_env->messaggi().mostrati,
        (QStringList {AvvisoVuoto, u"messaggio: Ricerca non applicabile: la lista non contiene nessuna voce."_qs}));
    QVERIFY(m_env->report().stampati.isEmpty());
    r.close();

    // A code with no work log leaves an empty one behind.
    periodo(Codice, u"01/03/2014"_qs, u"31/03/2014"_qs);
    apriRisultato();
    QCOMPARE(QFileInfo(TArchivioLavori::PercorsoLavori(m_env->cartella(), Codice)).size(), 0);
}

void TestFinestreRiepilogo::caricamentoInterrotto_data()
{
    QTest::addColumn<QString>("codice");
    QTest::addColumn<QList<Lavoro>>("lavori");
    QTest::addColumn<int>("righe");
    QTest::addColumn<QString>("totale");
    QTest::addColumn<QString>("avviso"); // a line the warning holds
    // The second entry is skipped while the first (3) and third (2) are listed: 2 rows and a total
    // of 5 marked incomplete, so reading goes on after a bad entry.
    QTest::newRow("ore-non-numeriche") << Codice
                                       << QList<Lavoro> {Voce(u"02/03/2014"_qs, u"3"_qs),
                                                         Voce(u"03/03/2014"_qs, u"3h"_qs),
                                                         Voce(u"04/03/2014"_qs, u"2"_qs)}
                                       << 2 << u"5 (incompleto)"_qs
                                       << u"- voce n. 2: le ore \"3h\" non sono un numero"_qs;
    QTest::newRow("data-illeggibile") << Codice
                                      << QList<Lavoro> {Voce(u"02/03/2014"_qs, u"3"_qs), Voce(u"x"_qs, u"3"_qs),
                                                        Voce(u"04/03/2014"_qs, u"2"_qs)}
                                      << 2 << u"5 (incompleto)"_qs
                                      << u"- voce n. 2: la data \"x\" non è una data valida"_qs;
    // A directory and an unusable path both list nothing and show a plain "0", with no incomplete
    // mark.
    QTest::newRow("cartella-al-posto-del-file")
        << u"CARTELLA"_qs << QList<Lavoro>() << 0 << u"0"_qs << u"Il riepilogo non può essere calcolato."_qs;
    QTest::newRow("codice-che-non-nomina-un-file")
        << u"A/B"_qs << QList<Lavoro>() << 0 << u"0"_qs << u"Il riepilogo non può essere calcolato."_qs;
}

// A period with an entry that cannot be read is never shown as complete: the
// readable entries are listed, the total says it is incomplete (on paper
// too), and a warning names the employee and the entry. A file that cannot be
// read lists nothing and shows no total as one.
void TestFinestreRiepilogo::caricamentoInterrotto()
{
    QFETCH(QString, codice);
    QFETCH(QList<Lavoro>, lavori);
    QFETCH(QString, totale);
    QFETCH(QString, avviso);
    // A directory is made where the file would be; the "A/B" row writes nothing.
    if (codice == u"CARTELLA"_qs)
        QVERIFY(QDir().mkpath(TArchivioLavori::PercorsoLavori(m_env->cartella(), codice)));
    else if (!lavori.isEmpty())
        scrivi(codice, lavori);
    periodo(codice, u"01/03/2014"_qs, u"31/03/2014"_qs);
    TfrmRiepStraordinari &r = apriRisultato();
    QTEST(static_cast<int>(r.lstRecords->count()), "righe");
    QCOMPARE(r.lblTotCosti->text(), totale);
    // QTRY_COMPARE processes events until the count matches, so a warning shown after the window
    // opens is still caught.
    QTRY_COMPARE(m_env->messaggi().mostrati.size(), 1);
    const QString testo = m_env->messaggi().mostrati[0];
    QVERIFY2(testo.startsWith(u"avviso: "_qs) && testo.contains(codice) && testo.contains(avviso), qPrintable(testo));
    if (r.lstRecords->count() == 0) {
        // An unreadable file also leaves the period label in its placeholder form.
        QCOMPARE(r.lblIntervallo->text(), u"Dal gg/mm/aaaa al gg/mm/aaaa"_qs);
        QCOMPARE(r.lblTrovate->text(), u"0 lavori svolti"_qs);
        return;
    }
    QCOMPARE(r.lblTrovate->text(), u"2 lavori svolti"_qs);
    // Answers yes to the print confirmation, so the report is produced and its last line can be
    // checked.
    m_env->messaggi().risposte = {true};
    QTest::mouseClick(r.btnStampa, Qt::LeftButton);
    QCOMPARE(m_env->report().stampati.size(), 1);
    QCOMPARE(m_env->report().liste().first().righe.last(), u"TOTALE ORE STRAORDINARIO:  5 (incompleto)"_qs);
}

// The last find text outlives the window: the same text in a new opening
// goes on from the row after the selected (or first) one.
void TestFinestreRiepilogo::trovaTraAperture()
{
    scrivi(Codice,
           {Voce(u"02/03/2014"_qs, u"1"_qs, u"Inventario"_qs), Voce(u"03/03/2014"_qs, u"1"_qs, u"Pulizie"_qs),
            Voce(u"04/03/2014"_qs, u"1"_qs, u"Inventario bis"_qs)});
    periodo(Codice, u"01/03/2014"_qs, u"31/03/2014"_qs);
    {
        TfrmRiepStraordinari &r = apriRisultato();
        r.txtTrova->setText(u"inventario"_qs);
        QTest::mouseClick(r.btnTrova, Qt::LeftButton);
        // Matching ignores case: "inventario" finds "Inventario" at row 0.
        QCOMPARE(RigaSelezionata(r.lstRecords), 0);
        r.close();
    }
    TfrmRiepStraordinari &r = apriRisultato();
    QVERIFY(r.txtTrova->text().isEmpty());
    r.txtTrova->setText(u"Inventario"_qs);
    QTest::mouseClick(r.btnTrova, Qt::LeftButton);
    // Nothing is selected in the new window, so the search starts after row 0, skips "Pulizie" and
    // stops at "Inventario bis" (row 2).
    QCOMPARE(RigaSelezionata(r.lstRecords), 2);
    QTest::mouseClick(r.btnTrova, Qt::LeftButton);
    // The next find wraps around to row 0.
    QCOMPARE(RigaSelezionata(r.lstRecords), 0);
}

// Enter presses the focused button only: in the find field or the list it
// does nothing.
void TestFinestreRiepilogo::invioNelRisultato()
{
    scrivi(Codice, {Voce(u"02/03/2014"_qs, u"1"_qs, u"Inventario"_qs), Voce(u"03/03/2014"_qs, u"1"_qs, u"Pulizie"_qs)});
    periodo(Codice, u"01/03/2014"_qs, u"31/03/2014"_qs);
    TfrmRiepStraordinari &r = apriRisultato();
    // Under the offscreen platform the maximised window is not made the
    // active one by itself, and focus events would not reach its widgets.
    QApplication::setActiveWindow(&r);
    r.txtTrova->setText(u"pulizie"_qs);
    QTest::keyClick(r.txtTrova, Qt::Key_Return);
    QCOMPARE(r.focusWidget(), r.txtTrova);
    // Enter in the find field neither moves focus nor runs a find.
    QCOMPARE(RigaSelezionata(r.lstRecords), -1);
    r.lstRecords->setFocus(Qt::TabFocusReason);
    QTest::keyClick(r.lstRecords, Qt::Key_Return);
    // Enter in the list opens no box and does not close the window.
    QVERIFY(m_env->messaggi().mostrati.isEmpty());
    QVERIFY(r.isVisible());

    r.btnTrova->setFocus(Qt::TabFocusReason);
    QTest::keyClick(r.btnTrova, Qt::Key_Return);
    // Enter on the focused find button does run it, and "pulizie" is found at row 1.
    QCOMPARE(RigaSelezionata(r.lstRecords), 1);
    r.btnStampa->setFocus(Qt::TabFocusReason);
    // The keypad Enter key works on a focused button as Return does.
    QTest::keyClick(r.btnStampa, Qt::Key_Enter);
    QCOMPARE(m_env->messaggi().mostrati, QStringList {u"conferma: Si vuole stampare il presente riepilogo?"_qs});
    QCOMPARE(m_env->report().stampati.size(), 1);
}

void TestFinestreRiepilogo::stampa()
{
    // Hours use a decimal comma: 2,5 + 3 gives the printed total 5,5.
    const QList<Lavoro> lavori {Voce(u"02/03/2014"_qs, u"2,5"_qs), Voce(u"03/03/2014"_qs, u"3"_qs)};
    scrivi(Codice, lavori);
    periodo(Codice, u"01/03/2014"_qs, u"31/03/2014"_qs);
    TfrmRiepStraordinari &r = apriRisultato();
    // The first confirmation is answered no and the second yes, so only the second press prints.
    m_env->messaggi().risposte = {false, true};
    QTest::mouseClick(r.btnStampa, Qt::LeftButton);
    QVERIFY(m_env->report().stampati.isEmpty());
    QTest::mouseClick(r.btnStampa, Qt::LeftButton);
    QCOMPARE(m_env->messaggi().mostrati, QStringList(2, u"conferma: Si vuole stampare il presente riepilogo?"_qs));
    // The report holds a title with the code, the rows, a separator, then the period, count and
    // total lines.
    QCOMPARE(m_env->report().liste(),
             (QList<ReportLista> {{u"Riepilogo straordinari dipendente con C.F. RSSMRA80A01H501U"_qs,
                                   {RigaLavoro(lavori[0]), RigaLavoro(lavori[1]), u"- - - - - - - - - - - - - - - -"_qs,
                                    u"INTERVALLO SELEZIONATO:    Dal   01/03/2014   al   31/03/2014"_qs,
                                    u"TOTALE LAVORI SVOLTI:      2"_qs, u"TOTALE ORE STRAORDINARIO:  5,5"_qs}}}));
}

// A thousand entries of 0,1 hours make 100, on screen and on paper.
void TestFinestreRiepilogo::totaleEsattoAVideoEInStampa()
{
    // Adding 0.1 a thousand times in binary floating point drifts below 100, so this checks that
    // both the label and the report show exactly 100.
    scrivi(Codice, QList<Lavoro>(1000, Voce(u"02/03/2014"_qs, u"0,1"_qs)));
    periodo(Codice, u"01/03/2014"_qs, u"31/03/2014"_qs);
    TfrmRiepStraordinari &r = apriRisultato();
    QCOMPARE(r.lblTotCosti->text(), u"100"_qs);
    QCOMPARE(r.lblTrovate->text(), u"1000 lavori svolti"_qs);
    m_env->messaggi().risposte = {true};
    QTest::mouseClick(r.btnStampa, Qt::LeftButton);
    QCOMPARE(m_env->report().stampati.size(), 1);
    QCOMPARE(m_env->report().liste().first().righe.last(), u"TOTALE ORE STRAORDINARIO:  100"_qs);
}

void TestFinestreRiepilogo::guida()
{
    const QString testo = TfrmRiepStraordinari::TestoGuida();
    QCOMPARE(testo.size(), 1355);
    // The help text separates paragraphs with a blank CRLF line, giving four parts.
    const QStringList paragrafi = testo.split(u"\r\n\r\n"_qs);
    QCOMPARE(paragrafi.size(), 4);
    QVERIFY(paragrafi[0].contains(u"in automatico  il totale"_qs));
    QVERIFY(paragrafi[1].endsWith(u"dello stesso campo. Questa app legge quindi i dati inseriti nel registro degli "
                                  u"straordinari associato alla scheda del dipendente e totalizza le ore lavorate "
                                  u"riferite all'intervallo di tempo indicato."_qs));
    QVERIFY(paragrafi[2].startsWith(u"Il riepilogo che si ottiene visualizza un elenco di tutti i lavori archiviati "
                                    u"nel registro degli straordinari nel periodo specificato"_qs));
    QCOMPARE(paragrafi[3],
             u"Il riepilogo degli straordinari visualizzato può essere stampato su carta facendo clic "
             u"sull'apposito pulsante."_qs);

    QString titolo;
    // Only the help dialog's title is recorded; any other modal returns 0 unseen.
    m_env->app().impostaApriModale([&](QDialog &finestra) {
        if (auto *guida = qobject_cast<TfrmGuida *>(&finestra))
            titolo = guida->lblTitolo->text();
        return 0;
    });
    periodo(Codice, u"01/03/2014"_qs, u"31/03/2014"_qs);
    TfrmRiepStraordinari &r = apriRisultato();
    // Clicking the help image opens the help dialog modally through the intercepted opener.
    QTest::mouseClick(r.imgGuida, Qt::LeftButton);
    QCOMPARE(titolo, u"App Riepilogo Straordinari"_qs);
}

QTEST_MAIN(TestFinestreRiepilogo)
#include "tst_finestre_riepilogo.moc"
