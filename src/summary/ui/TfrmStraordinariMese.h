#pragma once
// The month's overtime of every employee, for the payroll office: a month
// (the one before today at first) or any period, the grid of every employee
// with entries in it, the warnings about what could not be read, print and
// preview of the grid or of one sheet per employee to be signed, and the
// export as an .xlsx workbook or a CSV file. The folder is read on a thread
// of its own (TLavoro); after half a second a progress bar and "Annulla"
// appear.

#include "reports/Report.h"
#include "summary/EsportaStraordinari.h"
#include "summary/StraordinariMese.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableView;
class QTimer;
class TLavoro;
class TPannello;

class TfrmStraordinariMese : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmStraordinariMese(QWidget *genitore);

    TPannello *panContainer = nullptr;
    QRadioButton *optMese = nullptr;
    QComboBox *cboMese = nullptr;
    QSpinBox *spnAnno = nullptr;
    QRadioButton *optPeriodo = nullptr;
    QDateEdit *dtpInizio = nullptr;
    QDateEdit *dtpFine = nullptr;
    QPushButton *cmdVisualizza = nullptr;
    QTableView *grdStraordinari = nullptr;
    QListWidget *lstAvvisi = nullptr;
    QLabel *lblTotali = nullptr;
    QProgressBar *prgCalcolo = nullptr;
    QPushButton *cmdAnnulla = nullptr;
    QCheckBox *chkFogliFirma = nullptr;
    QPushButton *cmdAnteprima = nullptr;
    QPushButton *cmdStampa = nullptr;
    QPushButton *cmdEsportaXlsx = nullptr;
    QPushButton *cmdEsportaCsv = nullptr;
    QPushButton *cmdEsci = nullptr;

    // True while the folder is being read.
    bool inCorso() const;
    // The last grid shown; null before the first.
    const StraordinariMese::Esito *esito() const { return m_esito.get(); }
    // The period the fields name; invalid when the end comes before the start.
    StraordinariMese::Periodo periodo() const;

Q_SIGNALS:
    // The reading ended, with a grid shown or cancelled.
    void calcoloFinito();

public Q_SLOTS:
    void cmdVisualizzaClick();
    void cmdAnnullaClick();
    void cmdAnteprimaClick();
    void cmdStampaClick();
    void cmdEsportaXlsxClick();
    void cmdEsportaCsvClick();
    void done(int risultato) override;

private:
    void creaControlli();
    void mostra(std::shared_ptr<StraordinariMese::Esito> esito);
    void calcoloTerminato();
    void abilita();
    // The prepared pages of the grid or of the sheets; false (the user told)
    // when there is nothing to print.
    bool preparaStampa(ReportPreparato &preparato);
    void esporta(StraordinariMese::Formato formato);

    std::shared_ptr<StraordinariMese::Esito> m_esito;
    std::shared_ptr<StraordinariMese::Esito> m_inArrivo;
    TLavoro *m_lavoro = nullptr;
    QTimer *m_attesa = nullptr;
};
