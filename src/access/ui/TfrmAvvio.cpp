/*
 * The launcher window is a fixed panel of images on a blue-to-white gradient. The two large images
 * and their buttons open the two applications and hide the launcher. The small icons open the
 * information, credits and guide dialogs, open the web site, or end the run, and a centred link or
 * Ctrl+M opens the month's overtime. Dialogs are built on the stack and shown through the shared
 * application object, and closing the launcher ends the run.
 */
#include "access/ui/TfrmAvvio.h"

#include "access/Accesso.h"
#include "access/ui/TfrmGuida.h"
#include "access/ui/TfrmInfo.h"
#include "access/ui/TfrmSplash.h"
#include "access/ui/UiAccesso.h"
#include "app/ui/UiApplicazione.h"
#include "app/ui/UiForme.h"
#include "registry/ui/TfrmDipendenti.h"
#include "summary/ui/TfrmMenuRiepStraordinari.h"
#include "summary/ui/TfrmStraordinariMese.h"

#include <QCloseEvent>
#include <QShortcut>

TfrmAvvio::TfrmAvvio(QWidget *genitore) : QWidget(genitore)
{
    setObjectName(QStringLiteral("frmAvvio"));
    setWindowTitle(QStringLiteral(" Orvanta"));
    resize(1016, 713);
    SfondoGradiente(this, QColor(0x46, 0x82, 0xB4), Qt::white);

    // The lambda reads panContainer when called, not when defined, so every call must come after
    // the panel is created below. Each image takes its picture from the :/access/ resources and is
    // marked clickable by clic.
    auto immagine = [this](const char *nome, int x, int y, int w, int h, const char *risorsa, bool clic) {
        auto *img = Crea<TImmagine>(panContainer, nome, x, y, w, h);
        img->caricaRisorsa(u":/access/" + QString::fromLatin1(risorsa));
        img->impostaCliccabile(clic);
        return img;
    };

    // A 995 by 692 panel inside the 1016 by 713 window; every other element is placed on it.
    panContainer = new TPannello(this, 995, 692);
    shpTop = Crea<TRettangolo>(panContainer, "shpTop", 4, 4, 986, 114);
    imgInfo = immagine("imgInfo", 14, 14, 30, 30, "info.svg", true);
    icoTitolo01 = immagine("icoTitolo01", 82, 24, 833, 54, "titolo.svg", false);
    imgGuida = immagine("imgGuida", 952, 16, 29, 28, "guida.svg", true);
    imgSottotitolo = immagine("imgSottotitolo", 17, 82, 961, 22, "sottotitolo.svg", false);
    shpApp01 = Crea<TRettangolo>(panContainer, "shpApp01", 4, 124, 490, 478);
    imgApp01 = immagine("imgApp01", 64, 152, 368, 368, "app01.svg", true);
    btnApp01 = immagine("btnApp01", 52, 530, 395, 53, "btnapp01.svg", true);
    shpApp02 = Crea<TRettangolo>(panContainer, "shpApp02", 500, 124, 490, 478);
    imgApp02 = immagine("imgApp02", 560, 152, 368, 368, "app02.svg", true);
    btnApp02 = immagine("btnApp02", 548, 530, 395, 53, "btnapp02.svg", true);
    shpBottom = Crea<TRettangolo>(panContainer, "shpBottom", 4, 608, 986, 80);
    imgSito = immagine("imgSito", 17, 628, 961, 22, "sito.svg", true);
    imgCopyright = immagine("imgCopyright", 16, 660, 23, 22, "copyright.svg", true);
    imgEsci = immagine("imgEsci", 960, 662, 17, 18, "esci.svg", true);
    // The link is placed at x 0 first, because its width is known only after the text is set and
    // adjustSize runs.
    lnkStraordinariMese = Crea<TLinkTesto>(panContainer, "lnkStraordinariMese", 0, 660);
    lnkStraordinariMese->setText(QStringLiteral("Straordinari del mese (Ctrl+M)"));
    lnkStraordinariMese->adjustSize();
    // Centred across the panel: a link 215 wide would sit at (995 - 215) / 2 = 390.
    lnkStraordinariMese->move((panContainer->width() - lnkStraordinariMese->width()) / 2, 660);

    // The picture and the button under it lead to the same slot, as do the pair below.
    connect(imgApp01, &TImmagine::clicked, this, &TfrmAvvio::imgApp01Click);
    connect(btnApp01, &TImmagine::clicked, this, &TfrmAvvio::imgApp01Click);
    connect(imgApp02, &TImmagine::clicked, this, &TfrmAvvio::imgApp02Click);
    connect(btnApp02, &TImmagine::clicked, this, &TfrmAvvio::imgApp02Click);
    connect(imgInfo, &TImmagine::clicked, this, &TfrmAvvio::imgInfoClick);
    connect(imgCopyright, &TImmagine::clicked, this, &TfrmAvvio::imgCopyrightClick);
    connect(imgGuida, &TImmagine::clicked, this, &TfrmAvvio::imgGuidaClick);
    connect(imgSito, &TImmagine::clicked, this, &TfrmAvvio::imgSitoClick);
    connect(imgEsci, &TImmagine::clicked, this, &TfrmAvvio::imgEsciClick);
    connect(lnkStraordinariMese, &TLinkTesto::clicked, this, &TfrmAvvio::lnkStraordinariMeseClick);
    // The shortcut is parented to the launcher, so it works while the launcher's window is active.
    auto *scorciatoia = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_M), this);
    connect(scorciatoia, &QShortcut::activated, this, &TfrmAvvio::lnkStraordinariMeseClick);
}

void TfrmAvvio::imgApp01Click()
{
    // The launcher is hidden, not closed, since closing it would end the run.
    Orvanta().frmDipendenti()->showMaximized();
    hide();
}

void TfrmAvvio::imgApp02Click()
{
    Orvanta().frmMenuRiepStraordinari()->showMaximized();
    hide();
}

void TfrmAvvio::imgInfoClick()
{
    TfrmInfo finestra(this);
    Orvanta().ApriModale(finestra);
}

void TfrmAvvio::imgCopyrightClick()
{
    TfrmSplash finestra(this);
    Orvanta().ApriModale(finestra);
}

void TfrmAvvio::imgGuidaClick()
{
    TfrmGuida::Mostra(this, Accesso::TitoloGuidaAvvio, Accesso::TestoGuidaAvvio());
}

void TfrmAvvio::imgSitoClick()
{
    Orvanta().shell().apri(Accesso::SitoWeb);
}

void TfrmAvvio::imgEsciClick()
{
    Orvanta().Termina();
}

void TfrmAvvio::lnkStraordinariMeseClick()
{
    TfrmStraordinariMese finestra(this);
    Orvanta().ApriModale(finestra);
}

void TfrmAvvio::closeEvent(QCloseEvent *evento)
{
    // Closing the launcher ends the run, though the login window still exists.
    evento->accept();
    Orvanta().Termina();
}
