/*
 * Lists the recorded changes of one card in a table that can be filtered by field, previewed and
 * printed. The constructor reads all entries of the card into m_voci and fills cboCampo with the
 * fields that appear in them. cboCampoChange then filters m_voci into m_righe, which
 * ModelloStorico shows by pointer and the report reads as its rows. When the history cannot be
 * read, m_voci stays empty and the message stays in lblConteggio.
 */
#include "registry/ui/TfrmStorico.h"

#include "app/ui/UiApplicazione.h"
#include "app/ui/UiForme.h"
#include "archive/ErroreAccesso.h"
#include "reports/ReportLista.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

// The rows as a table, built only for the cells on screen.
class ModelloStorico : public QAbstractTableModel
{
public:
    explicit ModelloStorico(QObject *genitore) : QAbstractTableModel(genitore) {}

    // The model keeps a pointer, not a copy. Whenever the list is replaced it must be passed again
    // through imposta, whose reset makes the view read every row anew.
    void imposta(const QList<StoricoScheda::Riga> *righe)
    {
        beginResetModel();
        m_righe = righe;
        endResetModel();
    }
    int rowCount(const QModelIndex &genitore = {}) const override
    {
        // A flat table: a valid parent has no children, and no list yet means no rows.
        return genitore.isValid() || !m_righe ? 0 : static_cast<int>(m_righe->size());
    }
    // Seven columns, matching the seven titles and the seven cases of data.
    int columnCount(const QModelIndex &genitore = {}) const override { return genitore.isValid() ? 0 : 7; }
    QVariant data(const QModelIndex &indice, int ruolo) const override
    {
        // The tooltip gives the same text as the cell, so text cut off without word wrap can still
        // be read in full.
        if (!indice.isValid() || !m_righe || (ruolo != Qt::DisplayRole && ruolo != Qt::ToolTipRole))
            return {};
        const StoricoScheda::Riga &riga = m_righe->at(indice.row());
        switch (indice.column()) {
        case 0:
            return StoricoScheda::TestoQuando(riga.quando);
        case 1:
            return riga.postazione;
        case 2:
            return riga.utente;
        case 3:
            return riga.operazione;
        case 4:
            return riga.campo;
        case 5:
            return riga.prima;
        default:
            // Column 6, "Dopo".
            return riga.dopo;
        }
    }
    QVariant headerData(int sezione, Qt::Orientation orientamento, int ruolo) const override
    {
        static const char *const Titoli[] = {"Data e ora", "Postazione", "Utente", "Operazione",
                                             "Campo",      "Prima",      "Dopo"};
        // Only horizontal display titles for sections 0 to 6; anything else gets an empty value.
        if (orientamento != Qt::Horizontal || ruolo != Qt::DisplayRole || sezione < 0 || sezione >= 7)
            return {};
        return QString::fromUtf8(Titoli[sezione]);
    }

private:
    // Null until the first imposta, when rowCount and data report nothing.
    const QList<StoricoScheda::Riga> *m_righe = nullptr;
};

TfrmStorico::TfrmStorico(QWidget *genitore, int scheda, const QString &dipendente)
    : QDialog(genitore), m_scheda(scheda), m_dipendente(dipendente), m_report(CreaReportLista())
{
    setObjectName(QStringLiteral("frmStorico"));
    setWindowTitle(QStringLiteral(" Storico delle modifiche"));
    FinestraFissa(this, 1000, 620);
    SfondoGradiente(this, QColor(0x46, 0x82, 0xB4), Qt::white);
    creaControlli();
    CentraSulloSchermo(this);
    // The signals are connected before the items are added, which is why the combo's signals are
    // blocked around addItems below.
    connect(cboCampo, &QComboBox::currentIndexChanged, this, &TfrmStorico::cboCampoChange);
    connect(cmdAnteprima, &QPushButton::clicked, this, &TfrmStorico::cmdAnteprimaClick);
    connect(cmdStampa, &QPushButton::clicked, this, &TfrmStorico::cmdStampaClick);
    connect(cmdChiudi, &QPushButton::clicked, this, &QDialog::reject);

    try {
        // On ErroreAccesso m_voci keeps its empty state. The error text set here survives, because
        // cboCampoChange writes its "no changes" text only into an empty label.
        m_voci = Storico::TStorico(Orvanta().cartellaProgramma()).VociScheda(scheda);
    } catch (const ErroreAccesso &) {
        lblConteggio->setText(QStringLiteral("Lo storico delle modifiche non si può leggere."));
        lblConteggio->setStyleSheet(QStringLiteral("color: #A52A2A;"));
    }
    // Adding items to an empty combo changes its current index and would call cboCampoChange once
    // per load. Blocked, the table is filled only once, by the explicit call below, which also
    // runs when there are no fields.
    cboCampo->blockSignals(true);
    cboCampo->addItems(StoricoScheda::Campi(m_voci));
    cboCampo->blockSignals(false);
    cboCampoChange();
}

TfrmStorico::~TfrmStorico() = default;

void TfrmStorico::creaControlli()
{
    panContainer = new TPannello(this, 1000, 620);
    QWidget *p = panContainer;
    const QFont verdana = Carattere("Verdana", 12, true);
    lblDipendente = Etichetta(p, "lblDipendente", QRect(12, 10, 976, 28),
                              QStringLiteral("Scheda n. %1   %2").arg(m_scheda).arg(m_dipendente),
                              Carattere("Arial", 16, true), QStringLiteral("color: white;"), Qt::AlignLeft);
    lblCampo = Etichetta(p, "lblCampo", QRect(12, 46, 60, 28), QStringLiteral("Campo:"), verdana,
                         QStringLiteral("color: white;"), Qt::AlignLeft);
    cboCampo = Crea<QComboBox>(p, "cboCampo", 76, 46, 300, 28);
    cboCampo->setFont(verdana);
    grdModifiche = Crea<QTableView>(p, "grdModifiche", 12, 82, 976, 470);
    grdModifiche->setFont(Carattere("Verdana", 12));
    grdModifiche->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdModifiche->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdModifiche->setAlternatingRowColors(true);
    grdModifiche->setWordWrap(false);
    grdModifiche->verticalHeader()->hide();
    grdModifiche->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdModifiche->verticalHeader()->setDefaultSectionSize(22);
    grdModifiche->horizontalHeader()->setStretchLastSection(true);
    // Owned by the dialog, and it starts with no rows until cboCampoChange passes m_righe.
    m_modello = new ModelloStorico(this);
    grdModifiche->setModel(m_modello);
    // Widths for the first six columns only; "Dopo" stretches to the remaining width.
    const int larghezze[] = {128, 120, 90, 130, 150, 170};
    for (int c = 0; c < 6; ++c)
        grdModifiche->setColumnWidth(c, larghezze[c]);
    lblConteggio = Etichetta(p, "lblConteggio", QRect(12, 562, 500, 40), QString(), Carattere("Arial", 14, true),
                             QStringLiteral("color: #1F3F66;"), Qt::AlignLeft);
    cmdAnteprima = Crea<QPushButton>(p, "cmdAnteprima", 560, 566, 140, 36);
    cmdAnteprima->setText(QStringLiteral("Anteprima"));
    cmdStampa = Crea<QPushButton>(p, "cmdStampa", 704, 566, 140, 36);
    cmdStampa->setText(QStringLiteral("Stampa"));
    cmdChiudi = Crea<QPushButton>(p, "cmdChiudi", 848, 566, 140, 36);
    cmdChiudi->setText(QStringLiteral("Chiudi"));
    for (QPushButton *pulsante : {cmdAnteprima, cmdStampa, cmdChiudi})
        pulsante->setFont(Carattere("Verdana", 13));
}

void TfrmStorico::cboCampoChange()
{
    // An empty combo text, as when no entries were read, selects all fields.
    m_righe = StoricoScheda::Righe(
        m_voci, cboCampo->currentText().isEmpty() ? StoricoScheda::TuttiICampi : cboCampo->currentText());
    m_modello->imposta(&m_righe);
    // No entries and an empty label gives the "no changes" text. No entries with the read error
    // already shown keeps the error. Otherwise the label counts the filtered rows against all
    // entries.
    if (m_voci.isEmpty() && lblConteggio->text().isEmpty())
        lblConteggio->setText(QStringLiteral("Nessuna modifica registrata per questa scheda."));
    else if (!m_voci.isEmpty())
        lblConteggio->setText(StoricoScheda::TestoConteggio(m_righe.size(), m_voci.size()));
    // Preview and print are offered only when the filter leaves rows to list.
    cmdAnteprima->setEnabled(!m_righe.isEmpty());
    cmdStampa->setEnabled(!m_righe.isEmpty());
}

bool TfrmStorico::preparaReport()
{
    try {
        // The report uses the current filter and the rows shown, so it matches the table.
        RiempiReportLista(*m_report, StoricoScheda::Report(m_dipendente, m_scheda, cboCampo->currentText(), m_righe));
        m_report->prepara(Orvanta().orologio());
        return true;
    } catch (const ErroreReport &) {
        Orvanta().messaggi().avviso(QStringLiteral("Attenzione: la stampa non è andata a buon fine."));
        return false;
    }
}

void TfrmStorico::cmdAnteprimaClick()
{
    // Preview or print runs only when the report was prepared.
    if (preparaReport())
        Orvanta().report().anteprima(this, m_report->preparato());
}

void TfrmStorico::cmdStampaClick()
{
    if (preparaReport())
        Orvanta().report().stampa(this, m_report->preparato());
}
