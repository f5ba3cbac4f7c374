/*
 * Builds and drives the form that asks for a fiscal code and a start and end date before opening
 * the overtime summary. Controls are created in code with fixed geometry, then input conventions,
 * tab order and Enter chaining are attached, and this window filters the day and month lists and
 * the view button. Each show requested by the program resets the fields, with both years set to
 * the current one. The view button checks the field texts with Riepilogo::ControllaPeriodo and
 * keeps the composed dates in two hidden labels. It then either reports the first problem and
 * moves the focus, or opens the summary window modally.
 */
#include "summary/ui/TfrmMenuRiepStraordinari.h"

#include "access/ui/TfrmAvvio.h"
#include "app/Testo.h"
#include "app/ui/UiApplicazione.h"
#include "app/ui/UiConvenzioni.h"
#include "app/ui/UiForme.h"
#include "search/ui/TfrmTrovaDipendenti.h"
#include "summary/Riepilogo.h"
#include "summary/ui/TfrmRiepStraordinari.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include <exception>

// creaControlli must run first, because configuraInput and the connections below use the widgets
// it creates.
TfrmMenuRiepStraordinari::TfrmMenuRiepStraordinari(QWidget *genitore) : QWidget(genitore)
{
    setObjectName(QStringLiteral("frmMenuRiepStraordinari"));
    setWindowTitle(QStringLiteral(" Orvanta - Riepilogo Straordinari"));
    resize(1016, 713);
    SfondoGradiente(this, QColor(0x46, 0x82, 0xB4), Qt::white);
    creaControlli();
    configuraInput();
    connect(btnCodFisc, &TImmagine::clicked, this, &TfrmMenuRiepStraordinari::btnCodFiscClick);
    connect(btnVisualizza, &QPushButton::clicked, this, &TfrmMenuRiepStraordinari::btnVisualizzaClick);
    // Esci goes through close(), so closeEvent brings back the launcher.
    connect(btnEsci, &QPushButton::clicked, this, &QWidget::close);
}

void TfrmMenuRiepStraordinari::creaControlli()
{
    panContainer = new TPannello(this, 995, 692);
    QWidget *p = panContainer;

    // Heading: logo, title and what the window is for.
    auto *testata = Crea<TRettangolo>(p, "shpTestata", 4, 4, 987, 132);
    testata->impostaRiempimento(Qt::white);
    testata->impostaBordo(QColor(0x84, 0xAD, 0xD0));
    auto *logo = Crea<TImmagine>(p, "imgLogo", 14, 12, 240, 117);
    logo->caricaRisorsa(QStringLiteral(":/img/logo.svg"));
    auto *titolo =
        Etichetta(p, "lblTitoloRiepilogo", QRect(270, 14, 710, 50), QStringLiteral("RIEPILOGO STRAORDINARI"));
    titolo->setFont(Carattere("Verdana", 34, true));
    titolo->setStyleSheet(QStringLiteral("color: #1F3F66;"));
    titolo->setAlignment(Qt::AlignCenter);
    auto *istruzioni =
        Etichetta(p, "lblIstruzioni", QRect(270, 68, 710, 60),
                  QStringLiteral("Visualizza il riepilogo dei lavori straordinari svolti da un dipendente "
                                 "in un periodo a scelta. Compilare i campi sottostanti e premere il "
                                 "pulsante \"Visualizza riepilogo\"."));
    istruzioni->setFont(Carattere("Verdana", 14, true));
    istruzioni->setStyleSheet(QStringLiteral("color: #4682B4;"));
    istruzioni->setAlignment(Qt::AlignCenter);

    // Fiscal code.
    lblCampo01 = Etichetta(p, "lblCampo01", QRect(4, 150, 987, 30),
                           QStringLiteral("Indicare il codice fiscale del dipendente:"));
    lblCampo01->setFont(Carattere("Verdana", 14, true));
    lblCampo01->setStyleSheet(QStringLiteral("background-color: #000080; color: white; padding-left: 10px;"));
    auto *persona = Crea<TImmagine>(p, "imgPersona", 330, 194, 32, 32);
    persona->caricaRisorsa(QStringLiteral(":/overtime/persona.svg"));
    txtCliente = Crea<QLineEdit>(p, "txtCliente", 370, 194, 250, 32);
    txtCliente->setFont(Carattere("Verdana", 12, true));
    btnCodFisc = Crea<TImmagine>(p, "btnCodFisc", 628, 199, 22, 22);
    btnCodFisc->caricaRisorsa(QStringLiteral(":/overtime/freccia.svg"));
    btnCodFisc->impostaCliccabile(true);
    lblCampo02 = Etichetta(p, "lblCampo02", QRect(4, 234, 987, 22),
                           QStringLiteral("Per importare il codice fiscale del dipendente dall'archivio anagrafico, "
                                          "utilizzare il pulsante a destra del campo di ricerca."));
    lblCampo02->setFont(Carattere("Verdana", 12));
    lblCampo02->setAlignment(Qt::AlignCenter);

    // Period.
    lblCampo03 = Etichetta(p, "lblCampo03", QRect(4, 272, 987, 44),
                           QStringLiteral("Indicare l'intervallo di tempo relativo al periodo da riepilogare in base "
                                          "alla data di svolgimento del lavoro straordinario."));
    lblCampo03->setFont(Carattere("Verdana", 14, true));
    lblCampo03->setStyleSheet(QStringLiteral("color: white;"));
    lblCampo03->setAlignment(Qt::AlignCenter);
    grpDataInizio = Crea<QGroupBox>(p, "grpDataInizio", 70, 326, 410, 110);
    grpDataInizio->setTitle(QStringLiteral(" Data inizio intervallo: "));
    // creaGruppo sets the three member pointers through its reference parameters.
    creaGruppo(grpDataInizio, txtGiornoInizio, txtMeseInizio, txtAnnoInizio, "txtGiornoInizio", "txtMeseInizio",
               "txtAnnoInizio");
    grpDataFine = Crea<QGroupBox>(p, "grpDataFine", 515, 326, 410, 110);
    grpDataFine->setTitle(QStringLiteral(" Data fine intervallo: "));
    creaGruppo(grpDataFine, txtGiornoFine, txtMeseFine, txtAnnoFine, "txtGiornoFine", "txtMeseFine", "txtAnnoFine");
    // Two hidden labels keep the dates composed by the last press of the view button;
    // btnVisualizzaClick clears and refills them.
    lblDataInizio = Crea<QLabel>(p, "lblDataInizio", 70, 440, 100, 20);
    lblDataInizio->hide();
    lblDataFine = Crea<QLabel>(p, "lblDataFine", 515, 440, 100, 20);
    lblDataFine->hide();

    // Commands.
    btnVisualizza = Crea<QPushButton>(p, "btnVisualizza", 372, 462, 250, 48);
    btnVisualizza->setText(QStringLiteral("Visualizza riepilogo"));
    btnVisualizza->setFont(Carattere("Verdana", 14, true));
    lblAttendere = Etichetta(p, "lblAttendere", QRect(4, 524, 987, 30),
                             QStringLiteral("Caricamento riepilogo in corso. Attendere..."));
    lblAttendere->setFont(Carattere("Verdana", 16, true));
    lblAttendere->setStyleSheet(QStringLiteral("color: #008B8B;"));
    lblAttendere->setAlignment(Qt::AlignCenter);
    // Hidden at start. segnalaPeriodo, the exception path and a release that ends off the button
    // hide it again.
    lblAttendere->hide();
    btnEsci = Crea<QPushButton>(p, "btnEsci", 831, 636, 160, 44);
    btnEsci->setText(QStringLiteral("Esci"));
    btnEsci->setFont(Carattere("Verdana", 14));

    // Tab moves through the form from top to bottom, the same chain that configuraInput gives to
    // Enter.
    setTabOrder(txtCliente, txtGiornoInizio);
    setTabOrder(txtGiornoInizio, txtMeseInizio);
    setTabOrder(txtMeseInizio, txtAnnoInizio);
    setTabOrder(txtAnnoInizio, txtGiornoFine);
    setTabOrder(txtGiornoFine, txtMeseFine);
    setTabOrder(txtMeseFine, txtAnnoFine);
    setTabOrder(txtAnnoFine, btnVisualizza);
    setTabOrder(btnVisualizza, btnEsci);
}

void TfrmMenuRiepStraordinari::creaGruppo(QGroupBox *gruppo, QComboBox *&giorno, QComboBox *&mese, QLineEdit *&anno,
                                          const char *nomeGiorno, const char *nomeMese, const char *nomeAnno)
{
    gruppo->setFont(Carattere("Verdana", 13, true));
    gruppo->setStyleSheet(QStringLiteral("QGroupBox { color: white; border: 1px solid white; border-radius: 4px; "
                                         "margin-top: 10px; } QGroupBox::title { subcontrol-origin: margin; "
                                         "left: 10px; }"));
    // Captions sit at y 30, just above the fields at y 54, in the group's own coordinates.
    const auto didascalia = [gruppo](int x, const QString &testo) {
        auto *etichetta = new QLabel(testo, gruppo);
        etichetta->setGeometry(x, 30, 120, 20);
        etichetta->setFont(Carattere("Verdana", 12, true));
        etichetta->setStyleSheet(QStringLiteral("color: white;"));
    };
    // The lists accept typing, but NoInsert keeps typed text out of the items and the completer is
    // removed. limite caps the typed length: 2 for days, 9 for months.
    const auto elenco = [gruppo](const char *nome, int x, int w, int limite, const QStringList &voci) {
        auto *combo = Crea<QComboBox>(gruppo, nome, x, 54, w, 32);
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setCompleter(nullptr);
        combo->setFont(Carattere("Verdana", 12, true));
        combo->lineEdit()->setFont(combo->font());
        combo->addItems(voci);
        // Twelve visible rows show every month at once; the 31 days scroll.
        combo->setMaxVisibleItems(12);
        combo->lineEdit()->setMaxLength(limite);
        return combo;
    };
    didascalia(20, QStringLiteral("Giorno:"));
    giorno = elenco(nomeGiorno, 20, 80, 2, Riepilogo::Giorni());
    didascalia(120, QStringLiteral("Mese:"));
    mese = elenco(nomeMese, 120, 160, 9, Riepilogo::NomiMesi());
    didascalia(300, QStringLiteral("Anno:"));
    anno = Crea<QLineEdit>(gruppo, nomeAnno, 300, 54, 90, 32);
    anno->setFont(Carattere("Verdana", 12, true));
    // Four characters at most; soloCifre in configuraInput restricts them to digits.
    anno->setMaxLength(4);
}

void TfrmMenuRiepStraordinari::configuraInput()
{
    // A fiscal code takes at most 16 characters, and maiuscolo applies to the same field.
    txtCliente->setMaxLength(16);
    m_convenzioni = new TConvenzioniInput(this);
    m_convenzioni->maiuscolo(txtCliente);
    m_convenzioni->invio(txtCliente, txtGiornoInizio);
    m_convenzioni->invio(txtGiornoInizio, txtMeseInizio);
    m_convenzioni->invio(txtMeseInizio, txtAnnoInizio);
    m_convenzioni->invio(txtAnnoInizio, txtGiornoFine);
    m_convenzioni->invio(txtGiornoFine, txtMeseFine);
    m_convenzioni->invio(txtMeseFine, txtAnnoFine);
    m_convenzioni->invio(txtAnnoFine, btnVisualizza);
    // The four lists get the list-only convention and this window as their event filter, which is
    // how eventFilter sees them lose focus.
    for (QComboBox *combo : {txtGiornoInizio, txtMeseInizio, txtGiornoFine, txtMeseFine}) {
        m_convenzioni->soloLista(combo);
        combo->installEventFilter(this);
    }
    m_convenzioni->soloCifre(txtAnnoInizio);
    m_convenzioni->soloCifre(txtAnnoFine);
    m_convenzioni->avvisoAttesa(btnVisualizza, lblAttendere);
    m_convenzioni->pulsante(btnVisualizza);
    m_convenzioni->pulsante(btnEsci);
    // The view button is filtered too, to catch a release that ends off the button.
    btnVisualizza->installEventFilter(this);
}

void TfrmMenuRiepStraordinari::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    // Only shows requested by the program reset the form; a spontaneous show coming from the
    // window system keeps what was typed.
    if (!evento->spontaneous())
        FormShow();
}

void TfrmMenuRiepStraordinari::FormShow()
{
    txtCliente->clear();
    // Both the selection and the edited text are emptied, as in Svuota, so each list shows no
    // value.
    for (QComboBox *combo : {txtGiornoInizio, txtMeseInizio, txtGiornoFine, txtMeseFine}) {
        combo->setCurrentIndex(-1);
        combo->setEditText(QString());
    }
    // Both years start at the application's current year, the same value later passed as
    // annoCorrente to the checks.
    const QString anno = QString::number(Orvanta().annoCorrente());
    txtAnnoInizio->setText(anno);
    txtAnnoFine->setText(anno);
    txtCliente->setFocus();
}

void TfrmMenuRiepStraordinari::closeEvent(QCloseEvent *evento)
{
    // Leaving the application brings back the launcher.
    evento->accept();
    Orvanta().frmAvvio()->showMaximized();
    hide();
}

bool TfrmMenuRiepStraordinari::eventFilter(QObject *oggetto, QEvent *evento)
{
    // A press on "Visualizza riepilogo" that ends off the button starts
    // nothing: the wait notice shown by the press goes away again.
    if (oggetto == btnVisualizza && evento->type() == QEvent::MouseButtonRelease
        && !btnVisualizza->rect().contains(static_cast<QMouseEvent *>(evento)->position().toPoint()))
        lblAttendere->hide();
    // Leaving a day or month field, but not for its own drop-down list or
    // another window.
    if (evento->type() == QEvent::FocusOut) {
        const Qt::FocusReason motivo = static_cast<QFocusEvent *>(evento)->reason();
        // Focus lost to the list's own popup or to another window keeps the text; only a real move
        // elsewhere runs the exit check.
        if (motivo != Qt::PopupFocusReason && motivo != Qt::ActiveWindowFocusReason) {
            if (oggetto == txtGiornoInizio)
                txtGiornoInizioExit();
            else if (oggetto == txtGiornoFine)
                txtGiornoFineExit();
            else if (oggetto == txtMeseInizio)
                txtMeseInizioExit();
            else if (oggetto == txtMeseFine)
                txtMeseFineExit();
        }
    }
    // The event is never consumed, so the lists still handle their focus-out and the button its
    // release.
    return QWidget::eventFilter(oggetto, evento);
}

namespace {

void Svuota(QComboBox *combo)
{
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
}

} // namespace

void TfrmMenuRiepStraordinari::txtGiornoInizioExit()
{
    // A text that is not in the day list is erased: "5" is cleared because the list holds "05",
    // while "05" stays.
    if (!Riepilogo::GiornoAmmesso(txtGiornoInizio->currentText()))
        Svuota(txtGiornoInizio);
}

void TfrmMenuRiepStraordinari::txtGiornoFineExit()
{
    if (!Riepilogo::GiornoAmmesso(txtGiornoFine->currentText()))
        Svuota(txtGiornoFine);
}

void TfrmMenuRiepStraordinari::txtMeseInizioExit()
{
    // Same rule for months, checked against the names from NomiMesi.
    if (!Riepilogo::MeseAmmesso(txtMeseInizio->currentText()))
        Svuota(txtMeseInizio);
}

void TfrmMenuRiepStraordinari::txtMeseFineExit()
{
    if (!Riepilogo::MeseAmmesso(txtMeseFine->currentText()))
        Svuota(txtMeseFine);
}

void TfrmMenuRiepStraordinari::btnCodFiscClick()
{
    // The search writes the picked card's fiscal code into txtCliente.
    TfrmTrovaDipendenti ricerca(this);
    ricerca.lblMemory->setText(TfrmTrovaDipendenti::MarcatoreRiepilogo);
    Orvanta().ApriModale(ricerca);
}

void TfrmMenuRiepStraordinari::btnVisualizzaClick()
{
    // Old dates are cleared first and then replaced by whatever ControllaPeriodo composed, even on
    // failure, so the labels never keep the dates of an earlier press.
    lblDataInizio->clear();
    lblDataFine->clear();
    // The braces fill CampiPeriodo in declaration order, so the field texts must stay in exactly
    // this order.
    const Riepilogo::EsitoPeriodo esito = Riepilogo::ControllaPeriodo(
        {txtCliente->text(), txtGiornoInizio->currentText(), txtMeseInizio->currentText(), txtAnnoInizio->text(),
         txtGiornoFine->currentText(), txtMeseFine->currentText(), txtAnnoFine->text()},
        Orvanta().annoCorrente());
    lblDataInizio->setText(esito.dataInizio);
    lblDataFine->setText(esito.dataFine);
    // A failed check is reported, and the summary is not opened.
    if (!esito.valido) {
        segnalaPeriodo(esito);
        return;
    }
    // The summary window is both built and shown inside the try. A std::exception from either step
    // counts as an archive that cannot be reached: the wait notice is hidden and the user is told.
    try {
        TfrmRiepStraordinari riepilogo(this);
        Orvanta().ApriModale(riepilogo);
    } catch (const std::exception &) {
        lblAttendere->hide();
        Orvanta().messaggi().messaggio(QStringLiteral("Attenzione: il file di archivio non risulta accessibile."));
    }
}

void TfrmMenuRiepStraordinari::segnalaPeriodo(const Riepilogo::EsitoPeriodo &esito)
{
    using Riepilogo::Campo;
    // A start date that does not exist is told while the notice is still up.
    const bool attesaDopo = esito.tipo == Riepilogo::TipoMessaggio::Messaggio && esito.fuoco == Campo::GiornoInizio;
    if (!attesaDopo)
        lblAttendere->hide();
    // Avviso selects the warning box; every other type is shown as a plain message.
    if (esito.tipo == Riepilogo::TipoMessaggio::Avviso)
        Orvanta().messaggi().avviso(esito.testo);
    else
        Orvanta().messaggi().messaggio(esito.testo);
    QWidget *fuoco = nullptr;
    // Maps the field named by ControllaPeriodo to its widget; Nessuno leaves the focus where it
    // is.
    switch (esito.fuoco) {
    case Campo::Nessuno:
        break;
    case Campo::Cliente:
        fuoco = txtCliente;
        break;
    case Campo::GiornoInizio:
        fuoco = txtGiornoInizio;
        break;
    case Campo::MeseInizio:
        fuoco = txtMeseInizio;
        break;
    case Campo::AnnoInizio:
        fuoco = txtAnnoInizio;
        break;
    case Campo::GiornoFine:
        fuoco = txtGiornoFine;
        break;
    case Campo::MeseFine:
        fuoco = txtMeseFine;
        break;
    case Campo::AnnoFine:
        fuoco = txtAnnoFine;
        break;
    }
    if (fuoco)
        fuoco->setFocus();
    // Hidden again in every case, which also ends the notice kept up for the start-date message.
    lblAttendere->hide();
}
