#pragma once
// The summary result: the entries of one employee's work log within the
// period chosen in the summary period window, their count and total hours.

#include "reports/ReportLista.h"

#include <QDialog>

#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TImmagine;
class TPannello;

class TfrmRiepStraordinari : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmRiepStraordinari(QWidget *genitore);

    // The help topic of the summary.
    static QString TestoGuida();

    TPannello *panContainer = nullptr;
    QLabel *lblTipologia = nullptr;
    QLabel *titTipologia = nullptr;
    TImmagine *imgGuida = nullptr;
    QLineEdit *txtTrova = nullptr;
    QPushButton *btnTrova = nullptr;
    QListWidget *lstRecords = nullptr;
    QLabel *lblIntervallo = nullptr;
    QLabel *lblTrovate = nullptr;
    QLabel *lblTotCosti = nullptr;
    QPushButton *btnStampa = nullptr;
    // The list layout its print command fills.
    std::unique_ptr<Report> frxReport = CreaReportLista();
    QPushButton *btnEsci = nullptr;

public Q_SLOTS:
    void done(int risultato) override;

private Q_SLOTS:
    void FormShow();
    void btnTrovaClick();
    void btnStampaClick();
    void imgGuidaClick();

protected:
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;

private:
    void creaControlli();
    void FormClose();
    void avvisaDopoApertura(const QString &testo);
};
