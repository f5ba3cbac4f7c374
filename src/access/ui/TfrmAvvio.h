#pragma once
// The launcher: offers the two applications and the small commands around
// them (information, guide, web site, credits, exit).

#include <QWidget>

class TImmagine;
class TLinkTesto;
class TPannello;
class TRettangolo;

class TfrmAvvio : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmAvvio(QWidget *genitore = nullptr);

    TPannello *panContainer = nullptr;
    TRettangolo *shpTop = nullptr;
    TImmagine *imgInfo = nullptr;
    TImmagine *icoTitolo01 = nullptr;
    TImmagine *imgGuida = nullptr;
    TImmagine *imgSottotitolo = nullptr;
    TRettangolo *shpApp01 = nullptr;
    TImmagine *imgApp01 = nullptr;
    TImmagine *btnApp01 = nullptr;
    TRettangolo *shpApp02 = nullptr;
    TImmagine *imgApp02 = nullptr;
    TImmagine *btnApp02 = nullptr;
    TRettangolo *shpBottom = nullptr;
    TImmagine *imgSito = nullptr;
    TImmagine *imgCopyright = nullptr;
    TImmagine *imgEsci = nullptr;
    // The month's overtime of every employee: a link text in the bottom
    // strip, between the credits and the exit icons, and Ctrl+M.
    TLinkTesto *lnkStraordinariMese = nullptr;

public Q_SLOTS:
    void imgApp01Click();
    void imgApp02Click();
    void imgInfoClick();
    void imgCopyrightClick();
    void imgGuidaClick();
    void imgSitoClick();
    void imgEsciClick();
    void lnkStraordinariMeseClick();

protected:
    void closeEvent(QCloseEvent *evento) override;
};
