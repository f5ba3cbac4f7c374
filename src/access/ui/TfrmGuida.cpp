/*
 * The help dialog is a fixed window with a logo, a crimson title, a read-only wrapping text area,
 * a link that opens the PDF guide of the program folder, and a Chiudi button. Other windows use it
 * only through Mostra, which builds it on the stack, fills the title and text, and opens it
 * modally.
 */
#include "access/ui/TfrmGuida.h"

#include "access/Accesso.h"
#include "access/ui/UiAccesso.h"
#include "app/ui/UiApplicazione.h"
#include "app/ui/UiForme.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

TfrmGuida::TfrmGuida(QWidget *genitore) : QDialog(genitore)
{
    setObjectName(QStringLiteral("frmGuida"));
    setWindowTitle(QStringLiteral(" Guida all'utilizzo del software"));
    FinestraFissa(this, 670, 572);
    // A white-to-pale-blue gradient, the reverse of the other windows' blue-to-white.
    SfondoGradiente(this, Qt::white, QColor(0xBF, 0xD8, 0xEF));

    panContainer = new TPannello(this, 642, 540);
    shpSfondo = Crea<TRettangolo>(panContainer, "shpSfondo", 8, 8, 625, 89);
    shpSfondo->impostaRiempimento(Qt::white);
    shpSfondo->impostaBordo(QColor(0xF5, 0xDE, 0xB3));
    imgLogo = Crea<TImmagine>(panContainer, "imgLogo", 24, 16, 587, 69);
    imgLogo->caricaRisorsa(QStringLiteral(":/access/logo_esteso.svg"));
    lblTitolo = Crea<QLabel>(panContainer, "lblTitolo", 8, 104, 625, 22);
    lblTitolo->setFont(Carattere("Arial", 16, true));
    QPalette cremisi = lblTitolo->palette();
    cremisi.setColor(QPalette::WindowText, QColor(0xDC, 0x14, 0x3C));
    lblTitolo->setPalette(cremisi);
    lblTitolo->setText(QStringLiteral("Argomento della guida."));
    txtGuida = Crea<QPlainTextEdit>(panContainer, "txtGuida", 8, 128, 625, 350);
    txtGuida->setReadOnly(true);
    txtGuida->setFont(Carattere("Verdana", 12, true));
    // Long paragraphs wrap at the widget's edge instead of scrolling sideways.
    txtGuida->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    imgPDF = Crea<TImmagine>(panContainer, "imgPDF", 8, 496, 27, 27);
    imgPDF->caricaRisorsa(QStringLiteral(":/access/pdf.svg"));
    lnkWeb = Crea<TLinkTesto>(panContainer, "lnkWeb", 44, 500);
    lnkWeb->setText(QStringLiteral("Visualizza guida in formato PDF"));
    lnkWeb->adjustSize();
    // The link runs the quoted guide path through the shell rather than a web address.
    lnkWeb->impostaDestinazione(Orvanta().shell(), Accesso::ComandoGuidaPdf(Orvanta().cartellaProgramma()));
    lnkWeb->associaIcona(imgPDF);
    btnChiudi = Crea<QPushButton>(panContainer, "btnChiudi", 472, 490, 161, 38);
    btnChiudi->setFont(Carattere("Verdana", 12));
    btnChiudi->setText(QStringLiteral("Chiudi"));
    btnChiudi->setCursor(Qt::PointingHandCursor);

    connect(btnChiudi, &QPushButton::clicked, this, &TfrmGuida::btnChiudiClick);
    // The dialog is centred once, at construction; each Mostra builds a new dialog, so it is
    // centred each time.
    CentraSulloSchermo(this);
}

void TfrmGuida::btnChiudiClick()
{
    close();
}

void TfrmGuida::Mostra(QWidget *genitore, const QString &titolo, const QString &testo)
{
    // The dialog is a local, so it exists only for the length of this call.
    TfrmGuida finestra(genitore);
    finestra.lblTitolo->setText(titolo);
    // A CR LF pair is one line break; a lone CR would otherwise count as one more.
    finestra.txtGuida->setPlainText(QString(testo).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    Orvanta().ApriModale(finestra);
}
