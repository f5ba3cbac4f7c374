#pragma once
// The credits window: the maker's credits and web site.

#include <QDialog>

class QPushButton;
class TImmagine;
class TLinkTesto;
class TPannello;

class TfrmSplash : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget *genitore);

    TPannello *panContainer = nullptr;
    TImmagine *imgLogo = nullptr;
    QPushButton *btnChiudi = nullptr;
    TImmagine *imgWeb = nullptr;
    TLinkTesto *lnkWeb = nullptr;

public Q_SLOTS:
    void btnChiudiClick();
};
