#pragma once
// The information window: what the program is, who works on the program
// folder now, and the maker's mail address.

#include <QDialog>

class QLabel;
class QPushButton;
class TImmagine;
class TLinkTesto;
class TRettangolo;

class TfrmInfo : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmInfo(QWidget *genitore);

    QWidget *panContainer = nullptr;
    TRettangolo *shpSfondo = nullptr;
    TImmagine *imgLogo = nullptr;
    TRettangolo *shpInfo = nullptr;
    QLabel *lblInfo = nullptr;
    // The workstations working on the program folder now.
    QLabel *lblPostazioni = nullptr;
    QPushButton *btnChiudi = nullptr;
    TImmagine *imgEmail = nullptr;
    TLinkTesto *lnkWeb = nullptr;

public Q_SLOTS:
    void btnChiudiClick();
};
