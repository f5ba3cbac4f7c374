#pragma once
// The overtime register of the employee shown in the registry window: the
// list of the entries of the employee's work log, find and print, and one
// entry added or changed per opening.

#include "app/FileSicuro.h"
#include "archive/TSchedaLavoro.h"
#include "reports/ReportLista.h"

#include <QDialog>

#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;
class TImmagine;
class TPannello;

class TfrmLavori_Svolti : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmLavori_Svolti(QWidget *genitore);

    // List panel.
    TPannello *panContainer = nullptr;
    QLabel *lblTitolo = nullptr;
    QLabel *lblRigo01 = nullptr;
    QLineEdit *txtTrova = nullptr;
    QPushButton *btnTrova = nullptr;
    QListWidget *lstRecords = nullptr;
    QLabel *lblRigo03 = nullptr;
    QLabel *lblTotale = nullptr;
    QPushButton *btnChiudi = nullptr;
    QPushButton *btnAggiungi = nullptr;
    QPushButton *btnModifica = nullptr;
    QPushButton *btnStampa = nullptr;
    // The list layout its print command fills.
    std::unique_ptr<Report> frxReport = CreaReportLista();

    // Entry panel.
    TPannello *panCosti = nullptr;
    QLabel *titIstruzioni = nullptr;
    QLineEdit *txtData = nullptr;
    QLineEdit *txtAttivita = nullptr;
    QLineEdit *txtLuogo = nullptr;
    QLineEdit *txtOrario = nullptr;
    QLineEdit *txtTotOre = nullptr;
    TImmagine *impOggi = nullptr;
    QPushButton *btnSalva = nullptr;
    QPushButton *cmdClose = nullptr;

    // Hidden: the work-log file, and the record number of the entry in the
    // entry panel (empty for a new one).
    QLabel *lblFile = nullptr;
    QLabel *lblPosizione = nullptr;

public Q_SLOTS:
    void done(int risultato) override;
    // Looks whether the work log was saved elsewhere since it was read: the
    // list is read again, and an entry on the entry panel is shown anew when
    // it is not being edited; an edited one keeps the user's texts and the
    // instruction bar says so. The window runs it every few seconds.
    void ControllaAltrove();

private Q_SLOTS:
    void FormShow();
    void btnTrovaClick();
    void btnAggiungiClick();
    void btnModificaClick();
    void btnStampaClick();
    void btnSalvaClick();
    void impOggiClick();

protected:
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    void creaPannelloElenco();
    void creaPannelloScheda();
    void configuraInput();
    void mostraScheda();
    void FormClose();
    Lavoro campi() const;
    void mostraLavoro(const Lavoro &lavoro);
    void aggiornaElenco();

    // The lower-cased text of the latest find of this opening.
    QString m_ultimoTesto;
    // The entry on the entry panel as it was read (or last saved), and the
    // mark of the work log when it was last read.
    Lavoro m_letto;
    FileSicuro::Impronta m_fileVisto;
    QTimer *m_sorveglianza = nullptr;
};
