/*
 * Shows one employee's work log as two panels that take turns in the same dialog: a list of entry
 * rows with find, print and a total, and an entry panel that adds or changes one entry. Each shown
 * opening fills the title, the hidden file path in lblFile and the list, then starts a timer that
 * runs ControllaAltrove. Modifica loads the entry behind the selected row, puts its record number
 * in the hidden lblPosizione and keeps it in m_letto. Salva checks the five edits and writes with
 * m_letto as the version it expects on disk, asking the user to choose when another copy has
 * changed it. Closing stops the timer and empties the list.
 */
#include "register/ui/TfrmLavori_Svolti.h"

#include "app/Testo.h"
#include "app/ui/TfrmConflitto.h"
#include "app/ui/UiApplicazione.h"
#include "app/ui/UiConvenzioni.h"
#include "app/ui/UiForme.h"
#include "app/ui/UiListaRighe.h"
#include "archive/ErroreAccesso.h"
#include "archive/TArchivioLavori.h"
#include "register/Registro.h"
#include "registry/ui/TfrmDipendenti.h"
#include "reports/ReportLista.h"
#include "reports/ui/UscitaReport.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {

// A button over area, in the bold Verdana 13 that every button of the window uses.
QPushButton *Pulsante(QWidget *genitore, const char *nome, QRect area, const QString &testo)
{
    auto *pulsante = Crea<QPushButton>(genitore, nome, area.x(), area.y(), area.width(), area.height());
    pulsante->setText(testo);
    pulsante->setFont(Carattere("Verdana", 13, true));
    return pulsante;
}

// An image over area, drawn from the resource path given.
TImmagine *Immagine(QWidget *genitore, const char *nome, QRect area, const char *risorsa)
{
    auto *immagine = Crea<TImmagine>(genitore, nome, area.x(), area.y(), area.width(), area.height());
    immagine->caricaRisorsa(QString::fromLatin1(risorsa));
    return immagine;
}

// The registry window, reached through Orvanta(): its name and tax-code edits pick the employee
// whose log is shown.
TfrmDipendenti &FinestraAnagrafica()
{
    return *Orvanta().frmDipendenti();
}

// How often the window looks whether the work log was saved elsewhere.
constexpr int SorveglianzaMs = 2000;

// The instruction bar's usual text. mostraLavoro and a save put it back after ControllaAltrove has
// replaced it with IstruzioniAltrove.
const QString Istruzioni = QStringLiteral("Immettere i dati nei campi sottostanti e premere Salva.");
const QString IstruzioniAltrove =
    QStringLiteral("Voce modificata da un'altra postazione: al salvataggio si potrà scegliere quale tenere.");

} // namespace

// Both panels are built before configuraInput, which needs their edits and buttons. The timer is
// only created here: FormShow starts it, and FormClose stops it.
TfrmLavori_Svolti::TfrmLavori_Svolti(QWidget *genitore) : QDialog(genitore)
{
    setObjectName(QStringLiteral("frmLavori_Svolti"));
    setWindowTitle(QStringLiteral(" Registro Straordinari"));
    FinestraFissa(this, 863, 616);
    SfondoGradiente(this, QColor(0x42, 0x7A, 0xA8), Qt::white);
    creaPannelloElenco();
    creaPannelloScheda();
    configuraInput();
    connect(btnTrova, &QPushButton::clicked, this, &TfrmLavori_Svolti::btnTrovaClick);
    connect(btnAggiungi, &QPushButton::clicked, this, &TfrmLavori_Svolti::btnAggiungiClick);
    connect(btnModifica, &QPushButton::clicked, this, &TfrmLavori_Svolti::btnModificaClick);
    connect(btnStampa, &QPushButton::clicked, this, &TfrmLavori_Svolti::btnStampaClick);
    connect(btnChiudi, &QPushButton::clicked, this, &QWidget::close);
    connect(btnSalva, &QPushButton::clicked, this, &TfrmLavori_Svolti::btnSalvaClick);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(impOggi, &TImmagine::clicked, this, &TfrmLavori_Svolti::impOggiClick);
    m_sorveglianza = new QTimer(this);
    m_sorveglianza->setInterval(SorveglianzaMs);
    connect(m_sorveglianza, &QTimer::timeout, this, &TfrmLavori_Svolti::ControllaAltrove);
}

// Builds the list panel. Its Aggiungi and Modifica buttons switch to the entry panel through
// mostraScheda.
void TfrmLavori_Svolti::creaPannelloElenco()
{
    panContainer = new TPannello(this, 833, 585);
    QWidget *p = panContainer;
    // The style of the black bars with white text, shared by the title and the total bar.
    const QString bianco = QStringLiteral("background-color: black; color: white; padding: 0 12px;");

    lblTitolo = Etichetta(p, "lblTitolo", QRect(0, 0, 833, 44), QStringLiteral("Registro straordinari del dipendente"),
                          Carattere("Verdana", 18), bianco, Qt::AlignHCenter);
    lblRigo01 = Etichetta(p, "lblRigo01", QRect(4, 52, 825, 22),
                          QStringLiteral("Immettere una o più parole consecutive presenti nella scheda in elenco da "
                                         "cercare e premere il pulsante Trova."),
                          Carattere("Verdana", 12), QStringLiteral("color: black;"), Qt::AlignLeft);
    Immagine(p, "imgLente", QRect(4, 82, 28, 28), ":/overtime/lente.svg");
    txtTrova = Crea<QLineEdit>(p, "txtTrova", 38, 80, 620, 32);
    txtTrova->setFont(Carattere("Verdana", 12, true));
    btnTrova = Pulsante(p, "btnTrova", QRect(668, 79, 161, 34), QStringLiteral("Trova"));

    lstRecords = Crea<QListWidget>(p, "lstRecords", 4, 122, 825, 330);
    PreparaListaRighe(lstRecords);
    lblRigo03 = Etichetta(p, "lblRigo03", QRect(4, 456, 825, 22),
                          QStringLiteral("Per modificare una scheda in elenco, selezionarla con un clic e premere il "
                                         "pulsante Modifica attività."),
                          Carattere("Verdana", 12, true), QStringLiteral("color: #DC143C;"), Qt::AlignHCenter);

    // lblTotale shows the number of list rows, right-aligned. Its caption is a child label on the
    // same bar, so the two share one strip.
    lblTotale = Etichetta(p, "lblTotale", QRect(4, 484, 825, 34), QStringLiteral("0"), Carattere("Verdana", 16, true),
                          bianco, Qt::AlignRight);
    // The caption of the total, in yellow capitals at the bar's left.
    Etichetta(lblTotale, "lblDidaTotale", QRect(12, 0, 400, 34), QStringLiteral("TOTALE LAVORI SVOLTI :"),
              Carattere("Verdana", 16, true), QStringLiteral("color: #FFD700; background: transparent;"),
              Qt::AlignLeft);

    btnChiudi = Pulsante(p, "btnChiudi", QRect(4, 534, 140, 44), QStringLiteral("Chiudi"));
    Immagine(p, "imgManoAggiungi", QRect(160, 540, 40, 32), ":/overtime/mano.svg");
    btnAggiungi = Pulsante(p, "btnAggiungi", QRect(204, 534, 190, 44), QStringLiteral("Aggiungi attività"));
    Immagine(p, "imgManoModifica", QRect(410, 540, 40, 32), ":/overtime/mano.svg");
    btnModifica = Pulsante(p, "btnModifica", QRect(454, 534, 190, 44), QStringLiteral("Modifica attività"));
    btnStampa = Pulsante(p, "btnStampa", QRect(660, 534, 169, 44), QStringLiteral("Stampa riepilogo"));

    // The tab order runs from the find edit to the list, then across the buttons.
    setTabOrder(txtTrova, lstRecords);
    setTabOrder(lstRecords, btnStampa);
    setTabOrder(btnStampa, btnTrova);
    setTabOrder(btnTrova, btnChiudi);
    setTabOrder(btnChiudi, btnModifica);
    setTabOrder(btnModifica, btnAggiungi);
}

// Builds the entry panel, hidden until mostraScheda shows it, along with the two hidden labels
// that carry the window's state.
void TfrmLavori_Svolti::creaPannelloScheda()
{
    panCosti = new TPannello(this, 833, 585);
    panCosti->setObjectName(QStringLiteral("panCosti"));
    QWidget *p = panCosti;
    const QFont grassetto = Carattere("Verdana", 12, true);

    Etichetta(p, "lblTitoloScheda", QRect(4, 20, 560, 90), QStringLiteral("RIEPILOGO LAVORI SVOLTI"),
              Carattere("Verdana", 30, true),
              QStringLiteral("color: white; background-color: rgba(31, 63, 102, 160); "
                             "border: 2px solid white; border-radius: 6px;"),
              Qt::AlignHCenter);
    Immagine(p, "imgFotoLavoro", QRect(580, 4, 249, 147), ":/overtime/foto_lavoro.svg")->impostaAdattaTutto(true);
    titIstruzioni = Etichetta(p, "titIstruzioni", QRect(4, 164, 825, 34), Istruzioni, grassetto,
                              QStringLiteral("background-color: black; color: white; padding: 0 12px;"), Qt::AlignLeft);

    // edit is a reference to the member pointer, so that the loop's assignment fills txtData and
    // the other edit members themselves.
    struct Riga {
        QLineEdit *&edit;
        const char *nome;
        const char16_t *didascalia;
        int larghezza;
        int limite;
    };
    // Each row gives a caption, the edit's width and its typing limit. For example, the date's
    // limit of 10 fits dd/mm/yyyy exactly.
    const Riga righe[] = {{txtData, "txtData", u"Data:", 122, 10},
                          {txtAttivita, "txtAttivita", u"Attività svolta:", 492, 46},
                          {txtLuogo, "txtLuogo", u"Luogo:", 250, 28},
                          {txtOrario, "txtOrario", u"Orario:", 250, 26},
                          {txtTotOre, "txtTotOre", u"Totale ore:", 122, 3}};
    // The rows start at y 220 and step 46, which places them at 220, 266, 312, 358 and 404.
    int y = 220;
    for (const Riga &riga : righe) {
        // The caption's name is the edit's name without its first three letters, after "lblDida":
        // "txtData" gives "lblDidaData".
        const QByteArray didascalia = QByteArray("lblDida") + QByteArray(riga.nome + 3);
        Etichetta(p, didascalia.constData(), QRect(4, y, 200, 30), QString::fromUtf16(riga.didascalia), grassetto,
                  QStringLiteral("color: black;"), Qt::AlignRight);
        riga.edit = Crea<QLineEdit>(p, riga.nome, 214, y, riga.larghezza, 30);
        riga.edit->setFont(grassetto);
        riga.edit->setMaxLength(riga.limite);
        y += 46;
    }
    // The calendar icon sits just right of the date edit, which ends at x 214 + 122 = 336, and
    // inside its row.
    impOggi = Immagine(p, "impOggi", QRect(344, 224, 22, 22), ":/overtime/calendario.svg");
    impOggi->impostaCliccabile(true);
    impOggi->setToolTip(QStringLiteral("Data di oggi"));

    Immagine(p, "imgPenna", QRect(642, 462, 64, 64), ":/overtime/penna.svg");
    btnSalva = Pulsante(p, "btnSalva", QRect(520, 534, 150, 44), QStringLiteral("Salva"));
    cmdClose = Pulsante(p, "cmdClose", QRect(679, 534, 150, 44), QStringLiteral("Chiudi"));
    panCosti->hide();

    // Labels that are never shown: their text is the state that the slots read and write.
    lblFile = Crea<QLabel>(this, "lblFile", 0, 0, 10, 10);
    lblFile->hide();
    lblPosizione = Crea<QLabel>(this, "lblPosizione", 0, 0, 10, 10);
    lblPosizione->hide();

    setTabOrder(txtData, txtAttivita);
    setTabOrder(txtAttivita, txtLuogo);
    setTabOrder(txtLuogo, txtOrario);
    setTabOrder(txtOrario, txtTotOre);
    setTabOrder(txtTotOre, btnSalva);
    setTabOrder(btnSalva, cmdClose);
}

// Each of the five entry edits gets the sfondo convention and an Enter that moves to the next
// edit. The modulo wraps the last one round: at i = 4, (4 + 1) % 5 = 0 sends txtTotOre back to
// txtData.
void TfrmLavori_Svolti::configuraInput()
{
    auto *convenzioni = new TConvenzioniInput(this);
    const QList<QLineEdit *> giro {txtData, txtAttivita, txtLuogo, txtOrario, txtTotOre};
    for (qsizetype i = 0; i < giro.size(); ++i) {
        convenzioni->sfondo(giro[i]);
        convenzioni->invio(giro[i], giro[(i + 1) % giro.size()]);
    }
    convenzioni->soloCifre(txtTotOre);
    convenzioni->invio(txtTrova, btnTrova);
    for (QPushButton *pulsante : {btnTrova, btnChiudi, btnAggiungi, btnModifica, btnStampa, btnSalva, cmdClose})
        convenzioni->pulsante(pulsante);
}

void TfrmLavori_Svolti::keyPressEvent(QKeyEvent *evento)
{
    // The window closes through its two "Chiudi" buttons only: Escape would
    // throw away an entry being typed.
    if (evento->key() == Qt::Key_Escape) {
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

// Shows that come from the window system, such as a restore, are skipped. Only a show by the
// program re-centres the window and reloads it, so restoring does not wipe the list or the find
// text.
void TfrmLavori_Svolti::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (evento->spontaneous())
        return;
    CentraSulloSchermo(this);
    FormShow();
}

// Every opening starts afresh: the find history, the find text and the total are reset before the
// list is read.
void TfrmLavori_Svolti::FormShow()
{
    m_ultimoTesto.clear();
    txtTrova->clear();
    lblTotale->setText(QStringLiteral("0"));
    lblTitolo->setText(u"Registro straordinari di " + Testo::Rifila(FinestraAnagrafica().txtDipendente->text()));
    // The log's path comes from the program folder and the employee's tax code, trimmed.
    lblFile->setText(TArchivioLavori::PercorsoLavori(Orvanta().cartellaProgramma(),
                                                     Testo::Rifila(FinestraAnagrafica().txtCodFisc->text())));
    // The list is read, and so m_fileVisto set, before the timer starts, so that the first tick
    // compares against this reading.
    aggiornaElenco();
    txtTrova->setFocus();
    m_sorveglianza->start();
}

// Refills the list from the file and sets the total to the number of rows.
void TfrmLavori_Svolti::aggiornaElenco()
{
    // The mark is taken before the file is read. A save that lands between the two leaves a
    // different mark on disk, so the next tick reads the list again instead of missing that save.
    m_fileVisto = FileSicuro::ImprontaFile(lblFile->text());
    // A file that cannot be read lists what was read before, silently.
    RiempiListaRighe(lstRecords, Registro::Elenca(lblFile->text()).righe);
    lblTotale->setText(QString::number(lstRecords->count()));
}

void TfrmLavori_Svolti::ControllaAltrove()
{
    // Not under a question or a message box of its own.
    if (const QWidget *modale = QApplication::activeModalWidget(); modale && modale != this)
        return;
    // Nothing is done when the mark equals the one last seen and Recente does not hold for it. A
    // mark for which Recente holds is checked again even when it is unchanged.
    const FileSicuro::Impronta impronta = FileSicuro::ImprontaFile(lblFile->text());
    if (impronta == m_fileVisto && !FileSicuro::Recente(impronta))
        return;
    // aggiornaElenco records the new mark itself.
    if (panContainer->isVisible()) {
        // The list read again, the selected row kept when it is still there.
        const int selezionata = RigaSelezionata(lstRecords);
        const QString riga = selezionata >= 0 ? lstRecords->item(selezionata)->text() : QString();
        aggiornaElenco();
        // Of equal rows, the last one is selected, matching CercaPerRiga, which takes the last
        // entry with that row.
        const QList<QListWidgetItem *> uguali = lstRecords->findItems(riga, Qt::MatchExactly);
        if (!riga.isEmpty() && !uguali.isEmpty())
            lstRecords->setCurrentItem(uguali.constLast());
        return;
    }
    // On the entry panel only the mark is recorded, because the list is not read again until the
    // list panel returns.
    m_fileVisto = impronta;
    // An empty lblPosizione reads as 0: a new entry has nothing on disk to compare with.
    const int numero = Testo::Rifila(lblPosizione->text()).toInt();
    if (numero <= 0)
        return;
    const std::optional<Lavoro> suDisco = Registro::Leggi(lblFile->text(), numero);
    // An entry that is unreadable, or unchanged since it was read, leaves the panel alone.
    if (!suDisco || *suDisco == m_letto)
        return;
    // The typed fields, passed through TSchedaLavoro the way a save would store them, are compared
    // with the version read. If they still equal it, the user has changed nothing, so the disk
    // version replaces it. Otherwise the typed texts stay and the bar warns the user.
    if (TSchedaLavoro(campi()).lavoro() == m_letto)
        mostraLavoro(*suDisco);
    else
        titIstruzioni->setText(IstruzioniAltrove);
}

// The edits' texts, untrimmed, in the order in which btnSalvaClick's edit array is indexed by
// TSchedaLavoro::Campo.
Lavoro TfrmLavori_Svolti::campi() const
{
    return {txtData->text(), txtAttivita->text(), txtLuogo->text(), txtOrario->text(), txtTotOre->text()};
}

// Besides filling the edits, makes lavoro the version that ControllaAltrove and the next save
// compare against, and restores the usual instructions.
void TfrmLavori_Svolti::mostraLavoro(const Lavoro &lavoro)
{
    // A stored field may be longer than what can be typed (the file has
    // room for 50 characters of activity, 28 of time and hours): the edit
    // takes it whole, so that saving the entry does not cut it short.
    TestoIntero(txtData, lavoro.data);
    TestoIntero(txtAttivita, lavoro.attivita);
    TestoIntero(txtLuogo, lavoro.luogo);
    TestoIntero(txtOrario, lavoro.orario);
    TestoIntero(txtTotOre, lavoro.totOre);
    m_letto = lavoro;
    titIstruzioni->setText(Istruzioni);
}

// m_ultimoTesto carries the previous find across clicks within one opening.
void TfrmLavori_Svolti::btnTrovaClick()
{
    TrovaNellaLista(lstRecords, txtTrova->text(), m_ultimoTesto, Orvanta().messaggi());
}

void TfrmLavori_Svolti::mostraScheda()
{
    panCosti->show();
    panContainer->hide();
    txtData->setFocus();
}

// An empty lblPosizione makes the next save append, and an empty m_letto means nothing was read.
void TfrmLavori_Svolti::btnAggiungiClick()
{
    for (QLineEdit *edit : {txtData, txtAttivita, txtLuogo, txtOrario, txtTotOre})
        edit->clear();
    lblPosizione->clear();
    m_letto = {};
    mostraScheda();
}

void TfrmLavori_Svolti::btnModificaClick()
{
    if (lstRecords->count() == 0) {
        Orvanta().messaggi().informazione(
            QStringLiteral("Modifica non applicabile: la lista non contiene nessuna voce."));
        return;
    }
    // No message is shown when the list is empty, a case handled before this.
    const int selezionata = RigaSelezionata(lstRecords);
    if (selezionata < 0) {
        Orvanta().messaggi().avviso(
            QStringLiteral("Attenzione: selezionare una voce dall'elenco prima di premere il pulsante di modifica."));
        return;
    }
    std::optional<Registro::Voce> voce;
    try {
        // A failure to reach the file closes the window; no message is given here.
        voce = Registro::CercaPerRiga(lblFile->text(), lstRecords->item(selezionata)->text());
    } catch (const ErroreAccesso &) {
        close();
        return;
    }
    if (voce) {
        mostraLavoro(voce->lavoro);
        lblPosizione->setText(QString::number(voce->numero));
    }
    mostraScheda();
}

// Checks the edits, completes the date, then writes. When the entry changed on disk since it was
// read, the user is shown both versions in a loop until a write succeeds or the user gives up.
void TfrmLavori_Svolti::btnSalvaClick()
{
    const int anno = Orvanta().annoCorrente();
    const Lavoro scritti = campi();
    const Registro::EsitoControllo esito = Registro::Controlla(scritti, anno);
    if (!esito.valido) {
        if (esito.tipo == Registro::TipoMessaggio::Avviso)
            Orvanta().messaggi().avviso(esito.testo);
        else
            Orvanta().messaggi().messaggio(esito.testo);
        // Focus goes to the edit that the first failed check names.
        QLineEdit *const edit[] = {txtData, txtAttivita, txtLuogo, txtOrario, txtTotOre};
        edit[esito.fuoco]->setFocus();
        return;
    }
    Lavoro lavoro = scritti;
    // A date without a year, or with a short one, is stored whole as dd/mm/yyyy.
    lavoro.data = Registro::DataDaSalvare(scritti.data, anno);
    const bool modifica = !Testo::Rifila(lblPosizione->text()).isEmpty();
    // letto is a local copy: a Sovrascrivi choice moves it to the disk version, so the retry
    // expects what the user has just seen.
    Lavoro letto = m_letto;
    try {
        for (;;) {
            const Registro::EsitoSalva salvato = Registro::Salva(
                lblFile->text(), modifica ? Testo::Rifila(lblPosizione->text()).toInt() : 0, lavoro, letto);
            if (!salvato.loro) {
                // After an append, the new record number is kept, so a second Salva in the same
                // opening overwrites this entry instead of adding another.
                lblPosizione->setText(QString::number(salvato.numero));
                break;
            }
            // Someone saved the entry meanwhile: nothing is written until the
            // user has seen both versions and chosen.
            const Lavoro tuo = TSchedaLavoro(lavoro).lavoro();
            const Lavoro &loro = *salvato.loro;
            QList<TfrmConflitto::Differenza> differenze;
            const auto confronta = [&](const char16_t *campo, const QString &a, const QString &b) {
                if (a != b)
                    differenze.append({QString::fromUtf16(campo), a, b});
            };
            confronta(u"Data", tuo.data, loro.data);
            confronta(u"Attività svolta", tuo.attivita, loro.attivita);
            confronta(u"Luogo", tuo.luogo, loro.luogo);
            confronta(u"Orario", tuo.orario, loro.orario);
            confronta(u"Totale ore", tuo.totOre, loro.totOre);
            const TfrmConflitto::Scelta scelta =
                TfrmConflitto::Chiedi(this, QString::fromUtf16(SpiegazioneVoce), differenze);
            // If the entry changes again before the retry, Salva reports a new conflict and the
            // loop asks again.
            if (scelta == TfrmConflitto::Sovrascrivi) {
                letto = loro;
                continue;
            }
            // UsaLaLoro loads the disk version into the edits, and with it m_letto. Any other
            // choice leaves the typed text, and in every case nothing is written.
            if (scelta == TfrmConflitto::UsaLaLoro)
                mostraLavoro(loro);
            return;
        }
    } catch (const ErroreAccesso &errore) {
        // lblPosizione and m_letto are left as they were, so a retry saves the same way.
        Orvanta().messaggi().avviso(MessaggioAccesso(errore));
        return;
    }
    // The stored version becomes the one read, and the mark is refreshed, so that ControllaAltrove
    // does not take this window's own write for one made elsewhere.
    m_letto = TSchedaLavoro(lavoro).lavoro();
    m_fileVisto = FileSicuro::ImprontaFile(lblFile->text());
    titIstruzioni->setText(Istruzioni);
    // A date completed with its year shows as it was stored.
    if (lavoro.data != Testo::Rifila(scritti.data))
        txtData->setText(lavoro.data);
    Orvanta().messaggi().informazione(
        modifica ? QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.")
                 : QStringLiteral("La scheda corrente è stata inserita in archivio."));
}

// Prints the employee's name, the list's rows and the total as they are shown.
void TfrmLavori_Svolti::btnStampaClick()
{
    StampaReportLista(
        this, *frxReport,
        ReportRegistro(FinestraAnagrafica().txtDipendente->text(), RigheDellaLista(lstRecords), lblTotale->text()));
}

void TfrmLavori_Svolti::impOggiClick()
{
    // dd/MM/yyyy gives 10 characters, the date edit's limit.
    txtData->setText(Orvanta().orologio().oggi().toString(u"dd/MM/yyyy"));
}

// Both the close event and done run FormClose. Running it twice only stops a stopped timer and
// clears an empty list.
void TfrmLavori_Svolti::closeEvent(QCloseEvent *evento)
{
    FormClose();
    QDialog::closeEvent(evento);
}

void TfrmLavori_Svolti::done(int risultato)
{
    FormClose();
    QDialog::done(risultato);
}

// Stopping the timer keeps the hidden window from polling the file until the next FormShow starts
// it.
void TfrmLavori_Svolti::FormClose()
{
    m_sorveglianza->stop();
    lstRecords->clear();
}
