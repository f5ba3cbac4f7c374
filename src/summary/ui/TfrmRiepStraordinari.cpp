/*
 * Shows the overtime summary for the employee and period set in the period window, which lives for
 * the whole run. Each opening reads the trimmed fiscal code and the two composed date labels from
 * that window and hands them to Riepilogo::Calcola. It then fills the list, the total, the
 * interval and the count. Find keeps its last text in the period window, so a search goes on
 * across openings. Both ways of closing empty the list and hide the period window's wait notice.
 * Warnings are queued until the window is on screen.
 */
#include "summary/ui/TfrmRiepStraordinari.h"

#include "access/ui/TfrmGuida.h"
#include "app/Testo.h"
#include "app/ui/UiApplicazione.h"
#include "app/ui/UiConvenzioni.h"
#include "app/ui/UiForme.h"
#include "app/ui/UiListaRighe.h"
#include "archive/TArchivioLavori.h"
#include "reports/ReportLista.h"
#include "reports/ui/UscitaReport.h"
#include "summary/Riepilogo.h"
#include "summary/ui/TfrmMenuRiepStraordinari.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace {

// Each read of the period window goes through this reference, so that window must exist whenever
// this dialog is built, shown or closed.
TfrmMenuRiepStraordinari &Periodo()
{
    return *Orvanta().frmMenuRiepStraordinari();
}

} // namespace

TfrmRiepStraordinari::TfrmRiepStraordinari(QWidget *genitore) : QDialog(genitore)
{
    setObjectName(QStringLiteral("frmRiepStraordinari"));
    setWindowTitle(QStringLiteral(" Orvanta - Riepilogo Straordinari"));
    resize(1016, 713);
    setWindowState(Qt::WindowMaximized);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    SfondoGradiente(this, QColor(0x46, 0x82, 0xB4), Qt::white);
    creaControlli();
    connect(btnTrova, &QPushButton::clicked, this, &TfrmRiepStraordinari::btnTrovaClick);
    connect(btnStampa, &QPushButton::clicked, this, &TfrmRiepStraordinari::btnStampaClick);
    // Esci only closes; the close event then runs FormClose, as the other ways of closing do.
    connect(btnEsci, &QPushButton::clicked, this, &QWidget::close);
    connect(imgGuida, &TImmagine::clicked, this, &TfrmRiepStraordinari::imgGuidaClick);
}

void TfrmRiepStraordinari::creaControlli()
{
    // Every control below is placed at fixed pixel coordinates inside this 995 by 692 panel, which
    // sits in the 1016 by 713 window.
    panContainer = new TPannello(this, 995, 692);
    QWidget *p = panContainer;
    const QFont verdana = Carattere("Verdana", 12, true);
    const QFont arial = Carattere("Arial", 14, true);

    auto *testata = Crea<TRettangolo>(p, "shpTestata", 4, 4, 987, 72);
    testata->impostaRiempimento(Qt::white);
    testata->impostaBordo(QColor(0x84, 0xAD, 0xD0));
    auto *logo = Crea<TImmagine>(p, "imgLogo", 12, 8, 132, 64);
    logo->caricaRisorsa(QStringLiteral(":/img/logo.svg"));
    auto *istruzioni = Etichetta(p, "lblIstruzioni", QRect(156, 8, 824, 64),
                                 QStringLiteral("Digitare una o più parole consecutive presenti nella voce da "
                                                "cercare e premere il pulsante \"Trova\". Premere di nuovo "
                                                "\"Trova\" per passare alla voce successiva che contiene lo "
                                                "stesso testo."),
                                 Carattere("Verdana", 13, true), QStringLiteral("color: #1F3F66;"), Qt::AlignLeft);
    istruzioni->setWordWrap(true);

    lblTipologia = Etichetta(p, "lblTipologia", QRect(8, 86, 150, 24), QStringLiteral("C.F. dipendente:"), verdana,
                             QStringLiteral("color: white;"), Qt::AlignLeft);
    // Keeps "- - -" until FormShow puts in the trimmed fiscal code, or puts "- - -" back when the
    // code is empty.
    titTipologia = Etichetta(p, "titTipologia", QRect(160, 86, 400, 24), QStringLiteral("- - -"), verdana,
                             QStringLiteral("color: #800000;"), Qt::AlignLeft);
    imgGuida = Crea<TImmagine>(p, "imgGuida", 968, 88, 19, 21);
    imgGuida->caricaRisorsa(QStringLiteral(":/overtime/guida.svg"));
    imgGuida->impostaCliccabile(true);

    auto *lente = Crea<TImmagine>(p, "imgLente", 8, 120, 28, 28);
    lente->caricaRisorsa(QStringLiteral(":/overtime/lente.svg"));
    txtTrova = Crea<QLineEdit>(p, "txtTrova", 42, 118, 760, 32);
    txtTrova->setFont(verdana);
    btnTrova = Crea<QPushButton>(p, "btnTrova", 812, 117, 175, 34);
    btnTrova->setText(QStringLiteral("Trova"));
    btnTrova->setFont(Carattere("Verdana", 13, true));

    lstRecords = Crea<QListWidget>(p, "lstRecords", 8, 160, 979, 410);
    PreparaListaRighe(lstRecords);

    auto *fondo = Crea<TRettangolo>(p, "shpTotali", 4, 578, 987, 62);
    fondo->impostaRiempimento(Qt::white);
    fondo->impostaBordo(QColor(0x84, 0xAD, 0xD0));
    // Placeholder only: FormShow replaces it with the list's row count once the summary has been
    // read.
    lblTrovate = Etichetta(p, "lblTrovate", QRect(12, 582, 300, 54), QStringLiteral("0 lavori svolti"), arial,
                           QStringLiteral("color: #A52A2A;"), Qt::AlignHCenter);
    Etichetta(p, "lblDidaIntervallo", QRect(330, 582, 260, 26), QStringLiteral("Intervallo selezionato:"), arial,
              QStringLiteral("color: #1F3F66;"), Qt::AlignRight);
    lblIntervallo =
        Etichetta(p, "lblIntervallo", QRect(590, 582, 390, 26), QStringLiteral("Dal gg/mm/aaaa al gg/mm/aaaa"), arial,
                  QStringLiteral("color: #800000;"), Qt::AlignRight);
    Etichetta(p, "lblDidaTotCosti", QRect(330, 610, 260, 26), QStringLiteral("Totale ore straordinario:"), arial,
              QStringLiteral("color: #1F3F66;"), Qt::AlignRight);
    lblTotCosti = Etichetta(p, "lblTotCosti", QRect(590, 610, 390, 26), QStringLiteral("0"), arial,
                            QStringLiteral("color: #800000;"), Qt::AlignRight);

    btnStampa = Crea<QPushButton>(p, "btnStampa", 647, 646, 170, 40);
    btnStampa->setText(QStringLiteral("Stampa riepilogo"));
    btnStampa->setFont(Carattere("Verdana", 13));
    btnEsci = Crea<QPushButton>(p, "btnEsci", 827, 646, 160, 40);
    btnEsci->setText(QStringLiteral("Esci"));
    btnEsci->setFont(Carattere("Verdana", 13));
    // Enter presses the button that has the focus and nothing else: the find
    // field has no key handling of its own.
    auto *convenzioni = new TConvenzioniInput(this);
    // Only these three buttons are registered. The find field and the list get no Enter handling
    // from here.
    for (QPushButton *pulsante : {btnTrova, btnStampa, btnEsci})
        convenzioni->pulsante(pulsante);

    // Tab goes find field, Trova, list, Stampa, Esci, the order the user works through the window.
    setTabOrder(txtTrova, btnTrova);
    setTabOrder(btnTrova, lstRecords);
    setTabOrder(lstRecords, btnStampa);
    setTabOrder(btnStampa, btnEsci);
}

void TfrmRiepStraordinari::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // Spontaneous shows come from the window system, such as restoring from minimized. They skip
    // FormShow, so un-minimizing does not recompute the summary or refill the list.
    if (!evento->spontaneous())
        FormShow();
}

void TfrmRiepStraordinari::FormShow()
{
    TfrmMenuRiepStraordinari &periodo = Periodo();
    // An empty code still builds an archive path and runs the calculation; only the heading shows
    // "- - -" in its place.
    const QString codice = Testo::Rifila(periodo.txtCliente->text());
    titTipologia->setText(codice.isEmpty() ? QStringLiteral("- - -") : codice);
    const QString percorso = TArchivioLavori::PercorsoLavori(Orvanta().cartellaProgramma(), codice);
    // The period comes from the composed label texts of the period window, not from its day, month
    // and year fields, together with the application's current year.
    const Riepilogo::EsitoRiepilogo esito = Riepilogo::Calcola(percorso, periodo.lblDataInizio->text(),
                                                               periodo.lblDataFine->text(), Orvanta().annoCorrente());
    // The rows are put in before the read check, so whatever rows Calcola returned show even when
    // the read failed.
    RiempiListaRighe(lstRecords, esito.righe);
    // On this path the interval, count and focus are not set, so those labels keep their previous
    // text and the total is forced to "0".
    if (!esito.letto) {
        // Nothing could be read: no total is shown as if it were one.
        lblTotCosti->setText(QStringLiteral("0"));
        avvisaDopoApertura(Riepilogo::AvvisoIncompleto(codice, esito));
        return;
    }
    // Entries that could not be read are told, and the total says that it
    // leaves them out, on screen and on paper.
    lblTotCosti->setText(Riepilogo::TestoOre(esito.totale)
                         + (esito.completo() ? QString() : QString::fromUtf16(Riepilogo::SegnoIncompleto)));
    // Built from the trimmed dates with three spaces around each word, for example "Dal
    // gg/mm/aaaa   al   gg/mm/aaaa", and printed as shown.
    lblIntervallo->setText(u"Dal   " + Testo::Rifila(periodo.lblDataInizio->text()) + u"   al   "
                           + Testo::Rifila(periodo.lblDataFine->text()));
    txtTrova->setFocus();
    // The count is taken from the list after filling, so it matches exactly the rows the user
    // sees.
    lblTrovate->setText(QString::number(lstRecords->count()) + u" lavori svolti");
    // The unread branch above returns after its own warning, so each showing gives at most one
    // warning.
    if (!esito.completo())
        avvisaDopoApertura(Riepilogo::AvvisoIncompleto(codice, esito));
}

// A zero-delay single shot runs once the show has finished. `this` as context drops it if the
// dialog is destroyed first, and the text is captured by value.
void TfrmRiepStraordinari::avvisaDopoApertura(const QString &testo)
{
    // Told once the window is on screen, over the rows it speaks of.
    QTimer::singleShot(0, this, [testo] { Orvanta().messaggi().avviso(testo); });
}

void TfrmRiepStraordinari::btnTrovaClick()
{
    // The last find text lives in the period window, not here, so pressing Trova again after
    // reopening goes on from where the last search left off.
    TrovaNellaLista(lstRecords, txtTrova->text(), Periodo().ultimoTestoRiepilogo, Orvanta().messaggi());
}

void TfrmRiepStraordinari::btnStampaClick()
{
    // An empty list is refused before the confirmation question is asked.
    if (lstRecords->count() == 0) {
        Orvanta().messaggi().avviso(
            QStringLiteral("Operazione di stampa non applicabile: il riepilogo non contiene nessuna voce."));
        return;
    }
    if (!Orvanta().messaggi().conferma(QStringLiteral("Si vuole stampare il presente riepilogo?")))
        return;
    // The printed copy is built from the labels' current text and the list rows, so it carries the
    // same code, interval and total, incomplete mark included, as the screen.
    StampaReportLista(
        this, *frxReport,
        ReportRiepilogo(titTipologia->text(), RigheDellaLista(lstRecords), lblIntervallo->text(), lblTotCosti->text()));
}

void TfrmRiepStraordinari::imgGuidaClick()
{
    // The help opens over this dialog with the same static text that TestoGuida gives to any
    // caller.
    TfrmGuida::Mostra(this, QStringLiteral("App Riepilogo Straordinari"), TestoGuida());
}

// A close can also reach done through QDialog's own close handling, so FormClose may run twice. It
// only clears and hides, so repeating it does no harm.
void TfrmRiepStraordinari::closeEvent(QCloseEvent *evento)
{
    FormClose();
    QDialog::closeEvent(evento);
}

// Covers closing by Esc or by accept and reject, which do not go through closeEvent.
void TfrmRiepStraordinari::done(int risultato)
{
    FormClose();
    QDialog::done(risultato);
}

// Clearing here means a later opening never shows rows from an earlier employee before FormShow
// refills the list.
void TfrmRiepStraordinari::FormClose()
{
    lstRecords->clear();
    Periodo().lblAttendere->hide();
}

QString TfrmRiepStraordinari::TestoGuida()
{
    return Testo::Paragrafi(
        {u"L'app Riepilogo Straordinari consente di visualizzare e stampare riepiloghi dei lavori straordinari "
         u"svolti dai dipendenti calcolando in automatico  il totale delle ore effettuate. Il riepilogo può "
         u"riguardare un qualsiasi arco di tempo e comprendere uno o più anni solari. Per visualizzarlo è "
         u"sufficiente usare come filtro di ricerca il codice fiscale del dipendente e indicare la data di "
         u"inizio e di fine intervallo.",
         u"Il codice fiscale utilizzato come filtro di ricerca può essere digitato sul momento o importato"
         u" dall'archivio anagrafico dei dipendenti. In quest'ultimo caso bisogna utilizzare il pulsante con la "
         u"freccia verde presente a destra dello stesso"
         u" campo. Questa app legge quindi i dati inseriti nel registro degli straordinari associato alla "
         u"scheda del dipendente e totalizza le ore lavorate"
         u" riferite all'intervallo di tempo indicato.",
         u"Il riepilogo che si ottiene visualizza un elenco di tutti i lavori archiviati nel registro degli"
         u" straordinari nel periodo specificato, riportando per ognuno di essi il tipo di attività, la data, il "
         u"luogo e l'orario in cui tale attività è"
         u" stata svolta e le ore di lavoro effettuate. In calce alla schermata compare il totale delle ore di "
         u"straordinario relativo all'arco di tempo"
         u" selezionato.",
         u"Il riepilogo degli straordinari visualizzato può essere stampato su carta facendo clic sull'apposito "
         u"pulsante."});
}
