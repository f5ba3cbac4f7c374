/*
 * Builds the monthly overtime grid: a month or a date range, every employee's hours day by day,
 * printable, previewable and exportable. Visualizza starts a TLavoro job whose closure writes into
 * a fresh shared Esito. Progress and completion come back through callbacks, and calcoloTerminato
 * makes that Esito the shown result unless the job was cancelled. The shown result, m_esito, is
 * shared with the table model and read by print and export. abilita runs after each change of
 * state, so controls follow whether a job runs and whether data exist. Closing cancels a running
 * job and waits for it.
 */
#include "summary/ui/TfrmStraordinariMese.h"

#include "app/ui/UiApplicazione.h"
#include "app/ui/UiForme.h"
#include "app/ui/UiLavoro.h"
#include "summary/ReportStraordinari.h"
#include "summary/Riepilogo.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>

using namespace StraordinariMese;

namespace {

// How long the reading may take before the progress bar and "Annulla" show.
constexpr int AttesaAvanzamentoMs = 500;
// Name, fiscal code, entries and hours come before the day columns. Column c shows day inizio + (c
// − 4), so column 4 is the first day and column 10 the seventh.
constexpr int ColonneFisse = 4;

// The grid as the table shows it: one row per employee and the total row;
// name, fiscal code, entries, hours, then one column per day.
class ModelloStraordinari : public QAbstractTableModel
{
public:
    // The model holds its own share of the result, so the data stays alive as long as the model,
    // even after m_esito moves to a newer result.
    ModelloStraordinari(std::shared_ptr<const Esito> esito, QObject *genitore)
        : QAbstractTableModel(genitore), m_esito(std::move(esito))
    {}

    // One row per employee plus the total row, which is the last. With 3 employees there are 4
    // rows and row 3 is TOTALE. Child indexes get 0, so the model is a flat table.
    int rowCount(const QModelIndex &genitore) const override
    {
        return genitore.isValid() ? 0 : static_cast<int>(m_esito->dipendenti.size()) + 1;
    }
    int columnCount(const QModelIndex &genitore) const override
    {
        // Four fixed columns plus one per day in the total array. A 30-day month gives 34 columns.
        return genitore.isValid() ? 0 : ColonneFisse + static_cast<int>(m_esito->totaleGiorni.size());
    }

    QVariant headerData(int sezione, Qt::Orientation orientamento, int ruolo) const override
    {
        // The view hides the vertical header, so rows get no header data.
        if (orientamento != Qt::Horizontal)
            return {};
        const bool giorno = sezione >= ColonneFisse;
        // For the fixed columns this gives a date before the start. It is used only when giorno is
        // true.
        const QDate data = m_esito->periodo.inizio.addDays(sezione - ColonneFisse);
        if (ruolo == Qt::DisplayRole) {
            static const QString fisse[ColonneFisse] = {QStringLiteral("Dipendente"), QStringLiteral("Codice fiscale"),
                                                        QStringLiteral("Lavori"), QStringLiteral("Ore")};
            // Day columns show only the day of the month; the full Italian date, weekday included,
            // is in the tooltip.
            return giorno ? QString::number(data.day()) : fisse[sezione];
        }
        if (ruolo == Qt::ToolTipRole && giorno)
            return QLocale(QLocale::Italian).toString(data, QStringLiteral("dddd d MMMM yyyy"));
        return {};
    }

    QVariant data(const QModelIndex &indice, int ruolo) const override
    {
        const int riga = indice.row();
        const int colonna = indice.column();
        // The row just past the last employee is the total row. d is null there, and every later
        // use of d checks totale or d first.
        const bool totale = riga == static_cast<int>(m_esito->dipendenti.size());
        const Dipendente *d = totale ? nullptr : &m_esito->dipendenti[riga];
        const bool giorno = colonna >= ColonneFisse;
        switch (ruolo) {
        case Qt::DisplayRole: {
            // Zero hours show as empty in day cells, so the grid shows only worked days. The Ore
            // column below prints its value even when it is zero.
            const auto ore = [](const Decimale &valore) {
                return valore.zero() ? QString() : Riepilogo::TestoOre(valore);
            };
            if (giorno) {
                const auto &valori = totale ? m_esito->totaleGiorni : d->giorni;
                // Employee arrays and the total array are read with the same column offset, so
                // each employee's giorni must have at least as many entries as totaleGiorni.
                return ore(valori[static_cast<std::size_t>(colonna - ColonneFisse)]);
            }
            switch (colonna) {
            case 0:
                // An employee with a note shows as "name (note)"; the same note turns the row red
                // and sets its tooltip.
                return totale ? QStringLiteral("TOTALE")
                              : (d->nota().isEmpty() ? d->nome() : d->nome() + u" (" + d->nota() + u')');
            case 1:
                return totale ? QString() : d->codiceFiscale;
            case 2:
                // The total row shows the result's voci count; an employee row shows the size of
                // that employee's own entry list.
                return QString::number(totale ? m_esito->voci : d->voci.size());
            default:
                // Only column 3 reaches here, since day columns returned above.
                return Riepilogo::TestoOre(totale ? m_esito->totale : d->totale);
            }
        }
        case Qt::TextAlignmentRole:
            return QVariant::fromValue((colonna < 2 ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter);
        case Qt::BackgroundRole:
            // Shading is checked before the total-row grey, so a shaded day keeps its darker grey
            // even in the TOTALE row.
            if (giorno && Ombreggiato(m_esito->periodo.inizio.addDays(colonna - ColonneFisse)))
                return QColor(0xDD, 0xDD, 0xDD);
            if (totale)
                return QColor(0xEE, 0xEE, 0xEE);
            return {};
        case Qt::ForegroundRole:
            // The total row has no d, so it is never red.
            if (d && !d->nota().isEmpty())
                return QColor(0xA0, 0x00, 0x00);
            return {};
        case Qt::FontRole:
            // The whole total row and the Ore column of every row are bold.
            if (totale || colonna == 3) {
                QFont grassetto;
                grassetto.setBold(true);
                return grassetto;
            }
            return {};
        case Qt::ToolTipRole:
            // A note means either several records share this fiscal code or none has it; condiviso
            // picks which tooltip.
            if (d && !d->nota().isEmpty())
                return d->condiviso() ? QStringLiteral("Più schede hanno questo codice fiscale.")
                                      : QStringLiteral("Nessuna scheda ha questo codice fiscale.");
            return {};
        default:
            return {};
        }
    }

private:
    std::shared_ptr<const Esito> m_esito;
};

// Builds a push button at a fixed place with its text in Verdana 13, the font of all buttons in
// this window.
QPushButton *Pulsante(QWidget *genitore, const char *nome, QRect area, const QString &testo)
{
    auto *pulsante = Crea<QPushButton>(genitore, nome, area.x(), area.y(), area.width(), area.height());
    pulsante->setText(testo);
    pulsante->setFont(Carattere("Verdana", 13));
    return pulsante;
}

} // namespace

TfrmStraordinariMese::TfrmStraordinariMese(QWidget *genitore) : QDialog(genitore)
{
    setObjectName(QStringLiteral("frmStraordinariMese"));
    setWindowTitle(QStringLiteral(" Orvanta - Straordinari del mese"));
    resize(1016, 713);
    setWindowState(Qt::WindowMaximized);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    SfondoGradiente(this, QColor(0x46, 0x82, 0xB4), Qt::white);
    creaControlli();

    // Both modes start on the month before today by the application clock. The combo index is the
    // month minus one, and periodo() adds the one back.
    const Periodo precedente = MesePrecedente(Orvanta().orologio().oggi());
    cboMese->setCurrentIndex(precedente.inizio.month() - 1);
    spnAnno->setValue(precedente.inizio.year());
    dtpInizio->setDate(precedente.inizio);
    dtpFine->setDate(precedente.fine);
    optMese->setChecked(true);

    // Created before abilita, which reads the job state.
    m_lavoro = new TLavoro(this);
    m_attesa = new QTimer(this);
    // Single shot: the progress bar and Annulla appear only when a reading lasts past the delay.
    // calcoloTerminato stops the timer, so quick readings never show them.
    m_attesa->setSingleShot(true);
    m_attesa->setInterval(AttesaAvanzamentoMs);
    connect(m_attesa, &QTimer::timeout, this, [this] {
        prgCalcolo->show();
        cmdAnnulla->show();
    });
    connect(cmdVisualizza, &QPushButton::clicked, this, &TfrmStraordinariMese::cmdVisualizzaClick);
    connect(cmdAnnulla, &QPushButton::clicked, this, &TfrmStraordinariMese::cmdAnnullaClick);
    connect(cmdAnteprima, &QPushButton::clicked, this, &TfrmStraordinariMese::cmdAnteprimaClick);
    connect(cmdStampa, &QPushButton::clicked, this, &TfrmStraordinariMese::cmdStampaClick);
    connect(cmdEsportaXlsx, &QPushButton::clicked, this, &TfrmStraordinariMese::cmdEsportaXlsxClick);
    connect(cmdEsportaCsv, &QPushButton::clicked, this, &TfrmStraordinariMese::cmdEsportaCsvClick);
    connect(cmdEsci, &QPushButton::clicked, this, &QWidget::close);
    // Only optMese is connected. The two radio buttons share a parent, so Qt's auto-exclusivity
    // toggles optMese whenever optPeriodo changes, and this one signal covers both.
    const auto scelta = [this] {
        cboMese->setEnabled(optMese->isChecked());
        spnAnno->setEnabled(optMese->isChecked());
        dtpInizio->setEnabled(optPeriodo->isChecked());
        dtpFine->setEnabled(optPeriodo->isChecked());
    };
    connect(optMese, &QRadioButton::toggled, this, scelta);
    // The checked state was set before the connection, so the editors are set up by hand once.
    scelta();
    // No result exists yet, so print, preview and export start disabled.
    abilita();
}

void TfrmStraordinariMese::creaControlli()
{
    panContainer = new TPannello(this, 995, 692);
    QWidget *p = panContainer;
    const QFont verdana = Carattere("Verdana", 13, true);

    auto *testata = Crea<TRettangolo>(p, "shpTestata", 4, 4, 987, 56);
    testata->impostaRiempimento(Qt::white);
    testata->impostaBordo(QColor(0x84, 0xAD, 0xD0));
    auto *logo = Crea<TImmagine>(p, "imgLogo", 12, 8, 100, 48);
    logo->caricaRisorsa(QStringLiteral(":/img/logo.svg"));
    Etichetta(p, "lblTitolo", QRect(124, 8, 860, 48),
              QStringLiteral("STRAORDINARI DEL MESE: le ore di ogni dipendente, giorno per giorno, per le buste paga"),
              Carattere("Verdana", 15, true), QStringLiteral("color: #1F3F66;"), Qt::AlignLeft);

    optMese = Crea<QRadioButton>(p, "optMese", 8, 72, 80, 30);
    optMese->setText(QStringLiteral("Mese"));
    optMese->setFont(verdana);
    cboMese = Crea<QComboBox>(p, "cboMese", 90, 72, 150, 30);
    cboMese->addItems(Riepilogo::NomiMesi());
    cboMese->setFont(verdana);
    spnAnno = Crea<QSpinBox>(p, "spnAnno", 248, 72, 90, 30);
    // Same year range as the date editors below.
    spnAnno->setRange(1900, 9999);
    spnAnno->setFont(verdana);
    optPeriodo = Crea<QRadioButton>(p, "optPeriodo", 370, 72, 130, 30);
    optPeriodo->setText(QStringLiteral("Periodo dal"));
    optPeriodo->setFont(verdana);
    // White captions on the blue; the button's mark keeps its own colours.
    for (QRadioButton *scelta : {optMese, optPeriodo}) {
        QPalette tavolozza = scelta->palette();
        tavolozza.setColor(QPalette::WindowText, Qt::white);
        scelta->setPalette(tavolozza);
    }
    dtpInizio = Crea<QDateEdit>(p, "dtpInizio", 502, 72, 130, 30);
    Etichetta(p, "lblAl", QRect(636, 72, 30, 30), QStringLiteral("al"), verdana, QStringLiteral("color: white;"),
              Qt::AlignHCenter);
    dtpFine = Crea<QDateEdit>(p, "dtpFine", 668, 72, 130, 30);
    for (QDateEdit *data : {dtpInizio, dtpFine}) {
        data->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        data->setCalendarPopup(true);
        data->setFont(verdana);
        data->setDateRange(QDate(1900, 1, 1), QDate(9999, 12, 31));
    }
    cmdVisualizza = Pulsante(p, "cmdVisualizza", QRect(812, 70, 175, 34), QStringLiteral("Visualizza"));

    grdStraordinari = Crea<QTableView>(p, "grdStraordinari", 8, 112, 979, 392);
    grdStraordinari->setFont(Carattere("Arial", 12));
    grdStraordinari->verticalHeader()->hide();
    grdStraordinari->verticalHeader()->setDefaultSectionSize(20);
    grdStraordinari->horizontalHeader()->setMinimumSectionSize(24);
    grdStraordinari->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The grid is read-only and selects whole employee rows.
    grdStraordinari->setEditTriggers(QAbstractItemView::NoEditTriggers);

    lstAvvisi = Crea<QListWidget>(p, "lstAvvisi", 8, 510, 979, 68);
    lstAvvisi->setFont(Carattere("Verdana", 11));
    lstAvvisi->setStyleSheet(QStringLiteral("color: #A00000;"));

    lblTotali = Etichetta(p, "lblTotali", QRect(8, 584, 620, 30),
                          QStringLiteral("Scegliere il mese o il periodo e premere \"Visualizza\"."),
                          Carattere("Arial", 14, true), QStringLiteral("color: #800000;"), Qt::AlignLeft);
    prgCalcolo = Crea<QProgressBar>(p, "prgCalcolo", 640, 586, 230, 26);
    prgCalcolo->setRange(0, 1000);
    // Hidden until the wait timer fires.
    prgCalcolo->hide();
    cmdAnnulla = Pulsante(p, "cmdAnnulla", QRect(880, 582, 107, 32), QStringLiteral("Annulla"));
    cmdAnnulla->hide();

    // Chooses in preparaStampa between one sign sheet per employee and the full grid.
    chkFogliFirma = Crea<QCheckBox>(p, "chkFogliFirma", 8, 646, 300, 40);
    chkFogliFirma->setText(QStringLiteral("Un foglio da firmare per dipendente"));
    chkFogliFirma->setFont(Carattere("Verdana", 12, true));
    cmdAnteprima = Pulsante(p, "cmdAnteprima", QRect(312, 646, 130, 40), QStringLiteral("Anteprima"));
    cmdStampa = Pulsante(p, "cmdStampa", QRect(448, 646, 110, 40), QStringLiteral("Stampa"));
    cmdEsportaXlsx = Pulsante(p, "cmdEsportaXlsx", QRect(564, 646, 150, 40), QStringLiteral("Esporta Excel"));
    cmdEsportaCsv = Pulsante(p, "cmdEsportaCsv", QRect(720, 646, 140, 40), QStringLiteral("Esporta CSV"));
    cmdEsci = Pulsante(p, "cmdEsci", QRect(866, 646, 121, 40), QStringLiteral("Esci"));
}

// In range mode a reversed range gives a default Periodo, whose start is an invalid QDate, and
// cmdVisualizzaClick checks for that. Equal dates are a valid one-day period.
Periodo TfrmStraordinariMese::periodo() const
{
    if (optMese->isChecked())
        return Mese(spnAnno->value(), cboMese->currentIndex() + 1);
    const Periodo scelto {dtpInizio->date(), dtpFine->date()};
    return scelto.fine < scelto.inizio ? Periodo {} : scelto;
}

bool TfrmStraordinariMese::inCorso() const
{
    return m_lavoro->inCorso();
}

// The period editors are not touched here and keep what scelta set. A running job uses the period
// copied when it started, so later edits do not affect it.
void TfrmStraordinariMese::abilita()
{
    const bool libero = !m_lavoro->inCorso();
    const bool dati = libero && m_esito && !m_esito->dipendenti.isEmpty();
    for (QWidget *controllo :
         {static_cast<QWidget *>(optMese), static_cast<QWidget *>(optPeriodo), static_cast<QWidget *>(cmdVisualizza)})
        controllo->setEnabled(libero);
    for (QPushButton *pulsante : {cmdAnteprima, cmdStampa, cmdEsportaXlsx, cmdEsportaCsv})
        pulsante->setEnabled(dati);
}

void TfrmStraordinariMese::cmdVisualizzaClick()
{
    // Guards against a second start while one is running, even if the button's disabled state were
    // bypassed.
    if (m_lavoro->inCorso())
        return;
    const Periodo scelto = periodo();
    if (!scelto.inizio.isValid()) {
        Orvanta().messaggi().messaggio(
            QStringLiteral("Attenzione: la data di fine periodo non può essere anteriore a quella di inizio."));
        dtpFine->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Each run gets its own Esito. The closure keeps its own share, so a later run never writes
    // into this one.
    m_inArrivo = std::make_shared<Esito>();
    prgCalcolo->setValue(0);
    lblTotali->setText(QStringLiteral("Lettura degli archivi in corso..."));
    const QString cartella = Orvanta().cartellaProgramma();
    const int anno = Orvanta().annoCorrente();
    // The closure captures only copied values, the shared Esito and a pointer to the cancel flag,
    // never the window. Widgets are touched only through the progress and completion callbacks.
    const std::atomic<bool> *annulla = &m_lavoro->annullamento();
    m_lavoro->avvia([esito = m_inArrivo, annulla, cartella, scelto,
                     anno](const TLavoro::Passo &passo) { *esito = Calcola(cartella, scelto, anno, passo, annulla); },
                    [this](int valore) { prgCalcolo->setValue(valore); }, [this] { calcoloTerminato(); });
    // Disables the radios and Visualizza before the delay starts, so no second run can start while
    // one is waiting.
    abilita();
    m_attesa->start();
}

void TfrmStraordinariMese::cmdAnnullaClick()
{
    // Only asks the job to stop. The run still ends through calcoloTerminato, which then finds
    // annullato set.
    m_lavoro->annulla();
}

void TfrmStraordinariMese::calcoloTerminato()
{
    m_attesa->stop();
    prgCalcolo->hide();
    cmdAnnulla->hide();
    // m_inArrivo stays null until the next run.
    auto esito = std::move(m_inArrivo);
    // A cancelled run keeps the previous grid and totals when there is one. The model is rebuilt
    // for it and scrolled back to the top. With no previous grid, only the message shows.
    if (!esito->annullato)
        mostra(std::move(esito));
    else if (m_esito)
        mostra(m_esito); // the grid shown before stays, with its totals
    else
        lblTotali->setText(QStringLiteral("Calcolo annullato."));
    abilita();
    // Emitted in all three cases, cancelled ones included.
    Q_EMIT calcoloFinito();
}

void TfrmStraordinariMese::mostra(std::shared_ptr<Esito> esito)
{
    m_esito = std::move(esito);
    QItemSelectionModel *vecchia = grdStraordinari->selectionModel();
    QAbstractItemModel *vecchio = grdStraordinari->model();
    // setModel does not delete the old model or its selection model, so both are freed here.
    // Freeing the old model also drops its share of the old result.
    grdStraordinari->setModel(new ModelloStraordinari(m_esito, grdStraordinari));
    delete vecchia;
    delete vecchio;
    grdStraordinari->scrollToTop();
    QHeaderView *intestazione = grdStraordinari->horizontalHeader();
    intestazione->resizeSection(0, 230);
    intestazione->resizeSection(1, 150);
    intestazione->resizeSection(2, 50);
    intestazione->resizeSection(3, 56);
    // Each day column is 36 pixels wide. A 31-day month needs 1116 pixels for days alone, more
    // than the 979-pixel view, so the grid scrolls sideways.
    for (int c = ColonneFisse; c < grdStraordinari->model()->columnCount(); ++c)
        intestazione->resizeSection(c, 36);

    lstAvvisi->clear();
    lstAvvisi->addItems(m_esito->avvisi);
    QString testo = Sintesi(*m_esito);
    // The count goes after the summary: one warning gives " (1 avviso)", three give " (3 avvisi)".
    if (!m_esito->avvisi.isEmpty())
        testo += m_esito->avvisi.size() == 1 ? QStringLiteral(" (1 avviso)")
                                             : QStringLiteral(" (%1 avvisi)").arg(m_esito->avvisi.size());
    lblTotali->setText(testo);
}

// Fills the passed-in report only when there is something to print; false means the user has
// already been told.
bool TfrmStraordinariMese::preparaStampa(ReportPreparato &preparato)
{
    if (!m_esito || m_esito->dipendenti.isEmpty()) {
        Orvanta().messaggi().avviso(QStringLiteral("Non c'è nulla da stampare: nessun lavoro nel periodo."));
        return false;
    }
    if (chkFogliFirma->isChecked()) {
        preparato = PreparaFogliFirma(*m_esito, Orvanta().orologio());
    } else {
        const auto report = CreaReportGriglia(*m_esito);
        preparato = report->prepara(Orvanta().orologio());
    }
    return true;
}

void TfrmStraordinariMese::cmdAnteprimaClick()
{
    ReportPreparato preparato;
    if (!preparaStampa(preparato))
        return;
    try {
        Orvanta().report().anteprima(this, preparato);
    } catch (const ErroreReport &) {
        Orvanta().messaggi().errore(QStringLiteral("Non è stato possibile mostrare l'anteprima di stampa."));
    }
}

void TfrmStraordinariMese::cmdStampaClick()
{
    ReportPreparato preparato;
    if (!preparaStampa(preparato))
        return;
    try {
        Orvanta().report().stampa(this, preparato);
    } catch (const ErroreReport &) {
        Orvanta().messaggi().errore(QStringLiteral("La stampa non è riuscita: nulla è stato stampato."));
    }
}

void TfrmStraordinariMese::esporta(Formato formato)
{
    // Returns silently; the export buttons are disabled in this state anyway.
    if (!m_esito || m_esito->dipendenti.isEmpty())
        return;
    const bool xlsx = formato == Formato::Xlsx;
    const QString estensione = xlsx ? QStringLiteral(".xlsx") : QStringLiteral(".csv");
    const FiltroFile filtro = xlsx
        ? FiltroFile {QStringLiteral("Cartella di lavoro Excel (*.xlsx)"), {u"*.xlsx"_qs}}
        : FiltroFile {QStringLiteral("Testo separato da punto e virgola (*.csv)"), {u"*.csv"_qs}};
    // The suggested name comes from the shown period plus the extension of the chosen format.
    QString percorso = Orvanta().dialoghi().salva(this, QStringLiteral("Esporta gli straordinari"), {filtro},
                                                  NomeFile(m_esito->periodo) + estensione);
    // An empty path means the user cancelled the dialog.
    if (percorso.isEmpty())
        return;
    // The check ignores case, so "straordinari" becomes "straordinari.csv" while
    // "straordinari.CSV" is kept as typed.
    if (!percorso.endsWith(estensione, Qt::CaseInsensitive))
        percorso += estensione;
    QString errore;
    // On failure the error text from Esporta is added to the message; on success the full path is
    // shown with native separators.
    if (!Esporta(*m_esito, percorso, formato, &errore)) {
        Orvanta().messaggi().errore(u"Esportazione non riuscita. " + errore);
        return;
    }
    Orvanta().messaggi().informazione(
        QStringLiteral("Esportazione eseguita: %1.").arg(QDir::toNativeSeparators(percorso)));
}

void TfrmStraordinariMese::cmdEsportaXlsxClick()
{
    esporta(Formato::Xlsx);
}

void TfrmStraordinariMese::cmdEsportaCsvClick()
{
    esporta(Formato::Csv);
}

void TfrmStraordinariMese::done(int risultato)
{
    // A reading under way is stopped first: it ends between two files.
    if (m_lavoro->inCorso()) {
        m_lavoro->annulla();
        // annulla only asks; attendi blocks until the job has returned, so the dialog never
        // finishes closing while the work closure still runs.
        m_lavoro->attendi();
    }
    QDialog::done(risultato);
}
