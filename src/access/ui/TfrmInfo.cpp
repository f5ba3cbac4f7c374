/*
 * Builds the information dialog. A panel drawn on a white-to-blue gradient holds the logo, a fixed
 * rich-text description, a line listing the workstations now present in the program folder and a
 * line listing recent IBAN changes. The close button and a mail link sit on the window itself,
 * below the panel. Both data lines are computed once, in the constructor, and nothing refreshes
 * them while the window stays open. A read failure in the change history is caught and shown as a
 * red note, so the window still opens.
 */
#include "access/ui/TfrmInfo.h"

#include "access/Accesso.h"
#include "access/ui/UiAccesso.h"
#include "app/ComandoShell.h"
#include "app/Postazioni.h"
#include "app/ui/UiApplicazione.h"
#include "app/ui/UiForme.h"
#include "archive/ErroreAccesso.h"
#include "archive/Storico.h"

#include <QLabel>
#include <QPushButton>

namespace {

const QString TestoInformazioni =
    QStringLiteral("<p style='color:#2B5F8E; font-size:16px;'><b>Orvanta</b> &nbsp;versione 1.0</p>"
                   "<p><b>Anagrafica dei dipendenti e registro dei lavori straordinari.</b></p>"
                   "<p>Orvanta archivia le schede anagrafiche dei dipendenti, con foto e documenti allegati, "
                   "registra i lavori straordinari svolti da ciascuno di essi e calcola in automatico il totale "
                   "delle ore in qualsiasi intervallo di tempo. Controlla inoltre codici fiscali, partite IVA e IBAN "
                   "e stampa schede, registri e riepiloghi.</p>"
                   "<p>Tutti gli archivi risiedono nella cartella del programma: per farne una copia di sicurezza, "
                   "o per portare il programma con sé, basta copiare l'intera cartella su un disco esterno o su una "
                   "chiavetta USB.</p>"
                   "<p>L'accesso è protetto da una password, che si cambia dalla finestra di autenticazione con il "
                   "pulsante Cambia password.</p>"
                   "<p>Per informazioni e assistenza scrivere all'indirizzo qui sotto o visitare il sito "
                   "www.orvanta.it.</p>"
                   "<p style='color:#555555;'>© Orvanta Software. Tutti i diritti riservati.</p>");

const QColor BordoAzzurro(0x84, 0xAD, 0xD0);

// Each workstation is described alone by passing Postazioni::Descrivi a one-element list. The
// result is HTML-escaped because the label renders rich text, and the caller's own station gets "
// – questa". An empty list gives the header followed by "nessuna"; two stations give the header
// and two lines joined by <br>.
QString TestoPostazioni(const QList<Postazioni::Postazione> &presenti)
{
    QString testo = QStringLiteral("<b style='color:#2B5F8E;'>Postazioni collegate ora alla cartella:</b><br>");
    if (presenti.isEmpty())
        return testo + QStringLiteral("nessuna");
    QStringList righe;
    for (const Postazioni::Postazione &p : presenti) {
        QString riga = Postazioni::Descrivi({p}).toHtmlEscaped();
        if (p.propria)
            riga += QStringLiteral(" &ndash; questa");
        righe << riga;
    }
    return testo + righe.join(QStringLiteral("<br>"));
}

// The IBAN changes of the last 30 days, in a line or two: how many, and the
// cards of the newest ones.
QString TestoCambiIban(const QList<Storico::Voce> &cambi)
{
    QString testo = QStringLiteral("<b style='color:#2B5F8E;'>IBAN cambiati negli ultimi 30 giorni:</b> ");
    if (cambi.isEmpty())
        return testo + QStringLiteral("nessuno");
    QStringList schede;
    // Only the first two entries are named, each escaped for the rich-text label. With 5 entries
    // the text reads "5 – scheda …, scheda …, altri 3 nello storico delle schede". With 1 entry it
    // reads "1 – scheda …".
    for (qsizetype i = 0; i < cambi.size() && i < 2; ++i)
        schede << QStringLiteral("scheda n. %1 %2 (%3)")
                      .arg(cambi[i].scheda)
                      .arg(cambi[i].dipendente, cambi[i].quando.toLocalTime().toString(QStringLiteral("dd/MM/yyyy")))
                      .toHtmlEscaped();
    if (cambi.size() > 2)
        schede << QStringLiteral("altri %1 nello storico delle schede").arg(cambi.size() - 2);
    return testo + QString::number(cambi.size()) + QStringLiteral(" &ndash; ") + schede.join(QStringLiteral(", "));
}

} // namespace

TfrmInfo::TfrmInfo(QWidget *genitore) : QDialog(genitore)
{
    setObjectName(QStringLiteral("frmInfo"));
    setWindowTitle(QStringLiteral(" Informazioni su Orvanta"));
    FinestraFissa(this, 473, 579);
    SfondoGradiente(this, QColor(0x46, 0x82, 0xB4), Qt::white);

    // Children of panContainer are placed relative to the panel, which sits 15, 15 inside the
    // window.
    panContainer = Crea<QWidget>(this, "panContainer", 15, 15, 442, 490);
    shpSfondo = Crea<TRettangolo>(panContainer, "shpSfondo", 8, 8, 425, 72);
    shpSfondo->impostaRiempimento(Qt::white);
    shpSfondo->impostaBordo(BordoAzzurro);
    imgLogo = Crea<TImmagine>(panContainer, "imgLogo", 24, 16, 392, 54);
    imgLogo->caricaRisorsa(QStringLiteral(":/access/logo_esteso.svg"));
    shpInfo = Crea<TRettangolo>(panContainer, "shpInfo", 8, 94, 425, 385);
    shpInfo->impostaRiempimento(Qt::white);
    shpInfo->impostaBordo(BordoAzzurro);
    // The three labels stack inside shpInfo, which runs from 94 to 479. lblInfo covers 100–406,
    // lblPostazioni covers 408–444 and lblCambiIban covers 444–476.
    lblInfo = Crea<QLabel>(panContainer, "lblInfo", 22, 100, 397, 306);
    lblInfo->setFont(Carattere("Verdana", 11));
    lblInfo->setWordWrap(true);
    lblInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblInfo->setTextFormat(Qt::RichText);
    lblInfo->setText(TestoInformazioni);
    lblPostazioni = Crea<QLabel>(panContainer, "lblPostazioni", 22, 408, 397, 36);
    lblPostazioni->setFont(Carattere("Verdana", 11));
    lblPostazioni->setWordWrap(true);
    lblPostazioni->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblPostazioni->setTextFormat(Qt::RichText);
    lblPostazioni->setText(TestoPostazioni(Postazioni::Presenti(Orvanta().cartellaProgramma())));
    lblCambiIban = Crea<QLabel>(panContainer, "lblCambiIban", 22, 444, 397, 32);
    lblCambiIban->setFont(Carattere("Verdana", 11));
    lblCambiIban->setWordWrap(true);
    lblCambiIban->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblCambiIban->setTextFormat(Qt::RichText);
    // Storico::CambiIban can throw ErroreAccesso. Catching it here keeps an unreadable history
    // from aborting the dialog's construction.
    try {
        lblCambiIban->setText(
            TestoCambiIban(Storico::CambiIban(Orvanta().cartellaProgramma(), QDateTime::currentDateTime())));
    } catch (const ErroreAccesso &) {
        lblCambiIban->setText(QStringLiteral("<span style='color:#A52A2A;'>Lo storico delle modifiche non si può "
                                             "leggere.</span>"));
    }
    // The panel is narrower than the button's place, so the button stands on
    // the window at the panel's 280, 504.
    btnChiudi = Crea<QPushButton>(this, "btnChiudi", 15 + 280, 15 + 504, 161, 41);
    btnChiudi->setFont(Carattere("Verdana", 12));
    btnChiudi->setText(QStringLiteral("Chiudi"));
    btnChiudi->setCursor(Qt::PointingHandCursor);
    imgEmail = Crea<TImmagine>(this, "imgEmail", 15, 531, 23, 16);
    imgEmail->caricaRisorsa(QStringLiteral(":/access/email.svg"));
    // At x 46 the link starts right of imgEmail, which ends at 15 + 23 = 38. Its target is the
    // quoted "mailto:" command from ComandoEmail, which the shell object opens. associaIcona makes
    // a click on the envelope icon open the same target.
    lnkWeb = Crea<TLinkTesto>(this, "lnkWeb", 46, 528);
    lnkWeb->setText(Accesso::Email);
    lnkWeb->adjustSize();
    lnkWeb->impostaDestinazione(Orvanta().shell(), ComandoEmail(Accesso::Email));
    lnkWeb->associaIcona(imgEmail);

    connect(btnChiudi, &QPushButton::clicked, this, &TfrmInfo::btnChiudiClick);
    CentraSulloSchermo(this);
}

// close() on a QDialog goes through its close handling, which rejects the dialog, so a modal
// exec() returns here.
void TfrmInfo::btnChiudiClick()
{
    close();
}
