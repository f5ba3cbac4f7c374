#pragma once
// The card's preview window: fills the card layout from the registry window
// and shows it in the report preview window.

#include "reports/Report.h"

#include <QDialog>

#include <memory>

class QPushButton;
class TFotoScheda;
class TImmagine;

class TfrmAnteprimaDipendenti : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmAnteprimaDipendenti(QWidget *genitore);
    ~TfrmAnteprimaDipendenti() override;

    QWidget *panIstruzioni = nullptr;
    TImmagine *imgIstruzioni = nullptr;
    QPushButton *btnAnnulla = nullptr;
    QPushButton *btnStampa = nullptr;
    // The registry's photo when shown, or the stock picture of imgTemp.
    TFotoScheda *imgLogo = nullptr;
    TImmagine *imgTemp = nullptr;

    std::unique_ptr<Report> repDocumento;

public Q_SLOTS:
    void FormShow();
    void btnStampaClick();

protected:
    void showEvent(QShowEvent *evento) override;
};
