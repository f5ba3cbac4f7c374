/*
 * Builds the credits dialog: a full-size credits image, a close button and a web link with an
 * icon. The link's text and its target are the same site address, opened through the shell. Tying
 * the icon to the link makes a click on the icon open the site too.
 */
#include "access/ui/TfrmSplash.h"

#include "access/Accesso.h"
#include "access/ui/UiAccesso.h"
#include "app/ui/UiApplicazione.h"
#include "app/ui/UiForme.h"

#include <QPushButton>

TfrmSplash::TfrmSplash(QWidget *genitore) : QDialog(genitore)
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(u" Orvanta - " + Accesso::Crediti);
    FinestraFissa(this, 661, 467);
    SfondoGradiente(this, Qt::white, QColor(0x35, 0x25, 0x25));

    panContainer = new TPannello(this, 642, 448);
    imgLogo = Crea<TImmagine>(panContainer, "imgLogo", 8, 8, 625, 380);
    imgLogo->caricaRisorsa(QStringLiteral(":/access/crediti.svg"));
    // The button and the link row share the band below the image, which ends at 8 + 380 = 388.
    btnChiudi = Crea<QPushButton>(panContainer, "btnChiudi", 473, 402, 160, 34);
    btnChiudi->setFont(Carattere("Verdana", 12));
    btnChiudi->setText(QStringLiteral("Chiudi"));
    btnChiudi->setCursor(Qt::PointingHandCursor);
    imgWeb = Crea<TImmagine>(panContainer, "imgWeb", 8, 400, 39, 36);
    imgWeb->caricaRisorsa(QStringLiteral(":/access/web.svg"));
    lnkWeb = Crea<TLinkTesto>(panContainer, "lnkWeb", 54, 409);
    lnkWeb->setText(Accesso::SitoWeb);
    lnkWeb->adjustSize();
    lnkWeb->impostaDestinazione(Orvanta().shell(), Accesso::SitoWeb);
    lnkWeb->associaIcona(imgWeb);

    connect(btnChiudi, &QPushButton::clicked, this, &TfrmSplash::btnChiudiClick);
    // Qt's own placement of a dialog guesses the frame of a maximised owner
    // and puts it well above the middle.
    CentraSu(this, genitore);
}

void TfrmSplash::btnChiudiClick()
{
    close();
}
