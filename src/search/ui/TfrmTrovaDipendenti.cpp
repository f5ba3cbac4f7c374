/*
 * A modal search over the employee archive with two panels on one window. panAvvio holds ten
 * criterion edits; a search fills lstRecords and swaps it for panContainer, where rows can be
 * found by text and printed. A double-click on a row looks the card up again. It hands the card to
 * the registry form or to the overtime summary form, as the text of the hidden lblMemory says, and
 * the dialog always closes. closeEvent and done both run FormClose, so the list is emptied however
 * the dialog ends.
 */
#include "search/ui/TfrmTrovaDipendenti.h"

#include "app/Testo.h"
#include "app/ui/UiApplicazione.h"
#include "app/ui/UiConvenzioni.h"
#include "app/ui/UiForme.h"
#include "app/ui/UiListaRighe.h"
#include "archive/ErroreAccesso.h"
#include "registry/ui/TfrmDipendenti.h"
#include "reports/ReportLista.h"
#include "reports/ui/UscitaReport.h"
#include "search/Ricerca.h"
#include "summary/ui/TfrmMenuRiepStraordinari.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

using C = TSchedaDipendente;

namespace {

const QColor BluAcciaio(0x46, 0x82, 0xB4);
const QString Blu = QStringLiteral("color: #1F3F66;");

// The criteria in tab order: edit, caption, field, halo, column and row.
struct VoceCriterio {
    const char *edit;
    const char *nomeDidascalia;
    const char *didascalia; // UTF-8
    C::Campo campo;
    const char *alone;
    int colonna;
    int riga;
};

const std::array<VoceCriterio, 10> &Voci()
{
    static const std::array<VoceCriterio, 10> voci = {{
        {"txtDipendente", "lblCampo01", "Cognome e nome:", C::Dipendente, "effCampo01", 0, 0},
        {"txtDataNasc", "lblCampo02", "Data di nascita (gg/mm/aaaa):", C::DataNasc, "effCampo02", 1, 0},
        {"txtCittadinanza", "lblCampo09", "Cittadinanza:", C::Cittadinanza, "effCampo09", 0, 1},
        {"txtLuogoNasc", "lblCampo10", "Luogo di nascita:", C::LuogoNasc, "effCampo10", 1, 1},
        {"txtCodFisc", "lblCampo05", "Codice fiscale:", C::CodFisc, "effCampo05", 0, 2},
        {"txtDisponibilita", "lblCampo06", "Disponibilità:", C::Disponibilita, "effCampo06", 1, 2},
        {"txtQualifica", "lblCampo07", "Qualifica:", C::Qualifica, "effCampo07", 0, 3},
        {"txtReparto", "lblCampo08", "Reparto:", C::Reparto, "effCampo08", 1, 3},
        {"txtMansioni", "lblCampo03", "Mansioni:", C::Mansioni, "effCampo03", 0, 4},
        {"txtNote", "lblCampo04", "Note:", C::Note, "effCampo04", 1, 4},
    }};
    return voci;
}

QPushButton *Pulsante(QWidget *genitore, const char *nome, QRect area, const QString &testo)
{
    auto *pulsante = Crea<QPushButton>(genitore, nome, area.x(), area.y(), area.width(), area.height());
    pulsante->setText(testo);
    pulsante->setFont(Carattere("Verdana", 13, true));
    pulsante->setCursor(Qt::PointingHandCursor);
    return pulsante;
}

// A white box with a picture at its left and a text beside it.
QLabel *Riquadro(QWidget *genitore, const char *nomeBox, const char *nomeFigura, TImmagine *&figura,
                 const char *nomeTesto, QRect area, const QString &risorsa, const QString &testo)
{
    auto *box = Crea<TRettangolo>(genitore, nomeBox, area.x(), area.y(), area.width(), area.height());
    box->impostaRiempimento(Qt::white);
    box->impostaBordo(QColor(0x84, 0xAD, 0xD0));
    figura = Crea<TImmagine>(genitore, nomeFigura, area.x() + 10, area.y() + (area.height() - 40) / 2, 40, 40);
    figura->caricaRisorsa(risorsa);
    QLabel *etichetta = Etichetta(genitore, nomeTesto, area.adjusted(60, 4, -8, -4), testo,
                                  Carattere("Verdana", 13, true), Blu, Qt::AlignLeft);
    etichetta->setWordWrap(true);
    return etichetta;
}

} // namespace

TfrmTrovaDipendenti::TfrmTrovaDipendenti(QWidget *genitore) : QDialog(genitore)
{
    setObjectName(QStringLiteral("frmTrovaDipendenti"));
    setWindowTitle(QStringLiteral(" Trova schede dipendenti in archivio"));
    FinestraFissa(this, 862, 560);
    SfondoGradiente(this, BluAcciaio, Qt::white);
    // configuraInput links widgets of both panels, so it must run after both are built.
    creaCriteri();
    creaRisultati();
    configuraInput();
    connect(btnCerca, &QPushButton::clicked, this, &TfrmTrovaDipendenti::btnCercaClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &QWidget::close);
    connect(btnTrova, &QPushButton::clicked, this, &TfrmTrovaDipendenti::btnTrovaClick);
    connect(btnStampa, &QPushButton::clicked, this, &TfrmTrovaDipendenti::btnStampaClick);
    connect(btnChiudi, &QPushButton::clicked, this, &QWidget::close);
}

void TfrmTrovaDipendenti::creaCriteri()
{
    panAvvio = new TPannello(this, 833, 529);
    panAvvio->setObjectName(QStringLiteral("panAvvio"));
    QWidget *p = panAvvio;
    lblIstruzioni = Riquadro(p, "shpIstruzioni", "imgIstruzioni", imgIstruzioni, "lblIstruzioni", QRect(8, 8, 817, 84),
                             QStringLiteral(":/overtime/persona.svg"),
                             QStringLiteral("Digitare nei campi prescelti una o più parole consecutive presenti nelle "
                                            "schede da trovare e premere il pulsante \"Cerca\". Lasciare vuoti gli "
                                            "altri campi. In una stessa ricerca si possono usare più campi."));

    auto *sfondo = Crea<TRettangolo>(p, "shpCriteri", 124, 104, 704, 356);
    sfondo->impostaRiempimento(QColor(0xF0, 0xF8, 0xFF));
    sfondo->impostaBordo(QColor(0x84, 0xAD, 0xD0));
    auto *lente = Crea<TImmagine>(p, "imgTrova", 40, 240, 48, 48);
    lente->caricaRisorsa(QStringLiteral(":/overtime/lente.svg"));

    const QFont caption = Carattere("Verdana", 12);
    const QFont campo = Carattere("Verdana", 12, true);
    for (std::size_t i = 0; i < Voci().size(); ++i) {
        const VoceCriterio &v = Voci()[i];
        const int x = v.colonna == 0 ? 144 : 488;
        // Rows are 70 pixels apart, with the caption 20 above its edit and the halo 4 pixels
        // around it. Example: row 4 puts the edit at y 421 and its caption at 401.
        const int y = 141 + 70 * v.riga;
        Etichetta(p, v.nomeDidascalia, QRect(x, y - 20, 320, 18), QString::fromUtf8(v.didascalia), caption, Blu,
                  Qt::AlignLeft);
        m_aloni[i] = Crea<TRettangolo>(p, v.alone, x - 4, y - 4, 328, 30);
        m_criteri[i] = Crea<QLineEdit>(p, v.edit, x, y, 320, 22);
        m_criteri[i]->setFont(campo);
    }
    // The named members alias the array entries; the halo names follow Voci, not the order of
    // their numbers.
    txtDipendente = m_criteri[0];
    txtDataNasc = m_criteri[1];
    txtCittadinanza = m_criteri[2];
    txtLuogoNasc = m_criteri[3];
    txtCodFisc = m_criteri[4];
    txtDisponibilita = m_criteri[5];
    txtQualifica = m_criteri[6];
    txtReparto = m_criteri[7];
    txtMansioni = m_criteri[8];
    txtNote = m_criteri[9];
    effCampo01 = m_aloni[0];
    effCampo02 = m_aloni[1];
    effCampo09 = m_aloni[2];
    effCampo10 = m_aloni[3];
    effCampo05 = m_aloni[4];
    effCampo06 = m_aloni[5];
    effCampo07 = m_aloni[6];
    effCampo08 = m_aloni[7];
    effCampo03 = m_aloni[8];
    effCampo04 = m_aloni[9];

    lblAttendere =
        Etichetta(p, "lblAttendere", QRect(8, 478, 460, 30), QStringLiteral("Ricerca schede in corso. Attendere..."),
                  Carattere("Verdana", 14, true), QStringLiteral("color: #008B8B;"), Qt::AlignLeft);
    lblAttendere->hide();
    btnCerca = Pulsante(p, "btnCerca", QRect(488, 474, 155, 38), QStringLiteral("Cerca"));
    btnAnnulla = Pulsante(p, "btnAnnulla", QRect(653, 474, 155, 38), QStringLiteral("Chiudi"));

    // lblMemory is never shown; its text is the marker lstRecordsDblClick reads to decide where a
    // picked card goes.
    lblMemory = Etichetta(p, "lblMemory", QRect(0, 0, 80, 16), QStringLiteral("lblMemory"));
    lblMemory->hide();
    // lblConta is hidden and holds the number of given criteria, written by each search.
    lblConta = Etichetta(p, "lblConta", QRect(0, 0, 80, 16), QStringLiteral("0"));
    lblConta->hide();
}

void TfrmTrovaDipendenti::creaRisultati()
{
    panContainer = new TPannello(this, 833, 529);
    QWidget *p = panContainer;
    imgBanner = Crea<TImmagine>(p, "imgBanner", 8, 8, 817, 32);
    imgBanner->caricaRisorsa(QStringLiteral(":/search/banner.svg"));
    imgBanner->impostaAdattaTutto(true);
    lblRigo01 = Riquadro(p, "shpIstruzioniTrova", "imgLente", imgLente, "lblRigo01", QRect(8, 46, 817, 58),
                         QStringLiteral(":/overtime/lente.svg"),
                         QStringLiteral("Digitare una o più parole consecutive presenti nella voce da cercare e "
                                        "premere il pulsante \"Trova\". Premere di nuovo \"Trova\" per passare alla "
                                        "voce successiva che contiene lo stesso testo."));
    txtTrova = Crea<QLineEdit>(p, "txtTrova", 8, 114, 644, 30);
    txtTrova->setFont(Carattere("Verdana", 12, true));
    btnTrova = Pulsante(p, "btnTrova", QRect(662, 112, 163, 34), QStringLiteral("Trova"));

    lstRecords = Crea<QListWidget>(p, "lstRecords", 8, 154, 817, 290);
    PreparaListaRighe(lstRecords);
    lstRecords->viewport()->installEventFilter(this);

    lblRigo03 = Etichetta(p, "lblRigo03", QRect(8, 450, 817, 20),
                          QStringLiteral("Fare doppio clic sulla voce in elenco per richiamare la scheda"),
                          Carattere("Verdana", 13, true), QStringLiteral("color: #DC143C;"), Qt::AlignHCenter);
    lblTrovate = Etichetta(p, "lblTrovate", QRect(8, 472, 817, 20), QString(), Carattere("Verdana", 13, true),
                           QStringLiteral("color: #008B8B;"), Qt::AlignHCenter);
    btnStampa = Pulsante(p, "btnStampa", QRect(488, 494, 155, 32), QStringLiteral("Stampa"));
    btnChiudi = Pulsante(p, "btnChiudi", QRect(653, 494, 155, 32), QStringLiteral("Chiudi"));
    // The results panel stays hidden until a search succeeds.
    panContainer->hide();
}

void TfrmTrovaDipendenti::configuraInput()
{
    m_convenzioni = new TConvenzioniInput(this);
    for (std::size_t i = 0; i < m_criteri.size(); ++i) {
        m_convenzioni->alone(m_criteri[i], m_aloni[i]);
        // Enter moves to the next criterion, and the modulo sends it from the last edit (Note)
        // back to the first.
        m_convenzioni->invio(m_criteri[i], m_criteri[(i + 1) % m_criteri.size()]);
        if (i > 0)
            setTabOrder(m_criteri[i - 1], m_criteri[i]);
    }
    setTabOrder(txtNote, btnCerca);
    setTabOrder(btnCerca, btnAnnulla);
    // The wait notice appears on a press of Cerca; the event filter installed next hides it again
    // when the press is released off the button.
    m_convenzioni->avvisoAttesa(btnCerca, lblAttendere);
    btnCerca->installEventFilter(this);
    m_convenzioni->invio(txtTrova, btnTrova);
    setTabOrder(txtTrova, btnTrova);
    setTabOrder(btnTrova, lstRecords);
    setTabOrder(lstRecords, btnStampa);
    setTabOrder(btnStampa, btnChiudi);
    for (QPushButton *pulsante : {btnCerca, btnAnnulla, btnTrova, btnStampa, btnChiudi})
        m_convenzioni->pulsante(pulsante);
}

void TfrmTrovaDipendenti::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // Spontaneous show events come from the window system, for instance on restoring a minimised
    // window; the reset runs only when the program itself shows the dialog.
    if (!evento->spontaneous())
        FormShow();
}

void TfrmTrovaDipendenti::FormShow()
{
    CentraSulloSchermo(this);
    // Clearing the last searched text makes the next Trova start from the beginning of the list.
    m_ultimoTesto.clear();
    txtTrova->clear();
    txtDipendente->setFocus(Qt::OtherFocusReason);
}

void TfrmTrovaDipendenti::btnCercaClick()
{
    QList<Ricerca::Criterio> criteri;
    for (std::size_t i = 0; i < m_criteri.size(); ++i)
        criteri.append({Voci()[i].campo, m_criteri[i]->text()});
    const Ricerca::Criteri ricerca(criteri);
    lblConta->setText(QString::number(ricerca.dati()));
    QStringList righe;
    try {
        righe = Ricerca::Cerca(Orvanta().cartellaProgramma(), ricerca);
    } catch (const ErroreAccesso &) {
        // The criteria stay for another try; nothing is being searched now.
        lblAttendere->hide();
        lstRecords->clear();
        Orvanta().messaggi().messaggio(MessaggioAccessoArchivio);
        return;
    }
    RiempiListaRighe(lstRecords, righe);
    // The count is taken from the list after filling, so it is the number of rows shown.
    lblTrovate->setText(u"Il presente riepilogo contiene " + QString::number(lstRecords->count()) + u" schede");
    panContainer->show();
    panAvvio->hide();
    txtTrova->clear();
    txtTrova->setFocus(Qt::OtherFocusReason);
}

void TfrmTrovaDipendenti::btnTrovaClick()
{
    // m_ultimoTesto is passed so the call can keep state between presses, letting a repeated Trova
    // carry on from the previous find.
    TrovaNellaLista(lstRecords, txtTrova->text(), m_ultimoTesto, Orvanta().messaggi());
}

void TfrmTrovaDipendenti::btnStampaClick()
{
    StampaReportLista(this, *frxReport, ReportRicerca(RigheDellaLista(lstRecords)));
}

void TfrmTrovaDipendenti::lstRecordsDblClick()
{
    const int selezionata = RigaSelezionata(lstRecords);
    if (selezionata >= 0) {
        const Ricerca::Scelta scelta =
            Ricerca::SchedaDellaRiga(Orvanta().cartellaProgramma(), lstRecords->item(selezionata)->text());
        // numero stays 0 when no card's row matches; then nothing is opened.
        if (scelta.numero > 0) {
            const QString marcatore = Testo::Rifila(lblMemory->text());
            // Any marker other than the two known ones opens nothing; the dialog still closes.
            if (marcatore == MarcatoreAnagrafica)
                Orvanta().frmDipendenti()->MostraScheda(scelta.numero, scelta.scheda);
            else if (marcatore == MarcatoreRiepilogo)
                Orvanta().frmMenuRiepStraordinari()->txtCliente->setText(scelta.scheda.campo(C::CodFisc));
        }
    }
    close();
}

bool TfrmTrovaDipendenti::eventFilter(QObject *oggetto, QEvent *evento)
{
    // Also on the list's empty part: with no row selected, it only closes.
    if (oggetto == lstRecords->viewport() && evento->type() == QEvent::MouseButtonDblClick) {
        lstRecordsDblClick();
        // Returning true consumes the double-click, so the list does not handle it too.
        return true;
    }
    // A press on "Cerca" released off the button searches nothing: the wait
    // notice shown by the press goes away again.
    if (oggetto == btnCerca && evento->type() == QEvent::MouseButtonRelease
        && !btnCerca->rect().contains(static_cast<QMouseEvent *>(evento)->position().toPoint()))
        lblAttendere->hide();
    return QDialog::eventFilter(oggetto, evento);
}

void TfrmTrovaDipendenti::closeEvent(QCloseEvent *evento)
{
    FormClose();
    QDialog::closeEvent(evento);
}

// Escape or reject ends a dialog through done without a close event, so FormClose is run here as
// well; when both paths run, the second call only clears and hides again.
void TfrmTrovaDipendenti::done(int risultato)
{
    FormClose();
    QDialog::done(risultato);
}

void TfrmTrovaDipendenti::FormClose()
{
    lstRecords->clear();
    lblAttendere->hide();
}
