#pragma once
// The employee search: up to ten criteria, the list of the cards that match
// them, find and print in that list, and the card picked by a double-click
// handed back to the window that opened the search, as its marker says.

#include "reports/ReportLista.h"

#include <QDialog>
#include <QString>

#include <array>
#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TConvenzioniInput;
class TImmagine;
class TPannello;
class TRettangolo;

class TfrmTrovaDipendenti : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmTrovaDipendenti(QWidget *genitore);

    // The markers of the two openers.
    static inline const QString MarcatoreAnagrafica = QStringLiteral("dipendenti");
    static inline const QString MarcatoreRiepilogo = QStringLiteral("riepstraordinari");

    // The list report of the rows as they stand.
    std::unique_ptr<Report> frxReport = CreaReportLista();

    // Criteria.
    TPannello *panAvvio = nullptr;
    TImmagine *imgIstruzioni = nullptr;
    QLabel *lblIstruzioni = nullptr;
    TRettangolo *effCampo01 = nullptr;
    QLineEdit *txtDipendente = nullptr;
    TRettangolo *effCampo02 = nullptr;
    QLineEdit *txtDataNasc = nullptr;
    TRettangolo *effCampo09 = nullptr;
    QLineEdit *txtCittadinanza = nullptr;
    TRettangolo *effCampo10 = nullptr;
    QLineEdit *txtLuogoNasc = nullptr;
    TRettangolo *effCampo05 = nullptr;
    QLineEdit *txtCodFisc = nullptr;
    TRettangolo *effCampo06 = nullptr;
    QLineEdit *txtDisponibilita = nullptr;
    TRettangolo *effCampo07 = nullptr;
    QLineEdit *txtQualifica = nullptr;
    TRettangolo *effCampo08 = nullptr;
    QLineEdit *txtReparto = nullptr;
    TRettangolo *effCampo03 = nullptr;
    QLineEdit *txtMansioni = nullptr;
    TRettangolo *effCampo04 = nullptr;
    QLineEdit *txtNote = nullptr;
    QPushButton *btnCerca = nullptr;
    QPushButton *btnAnnulla = nullptr;
    QLabel *lblAttendere = nullptr;
    // The opener's marker, and the number of criteria of the last search.
    QLabel *lblMemory = nullptr;
    QLabel *lblConta = nullptr;

    // Results.
    TPannello *panContainer = nullptr;
    TImmagine *imgBanner = nullptr;
    TImmagine *imgLente = nullptr;
    QLabel *lblRigo01 = nullptr;
    QLineEdit *txtTrova = nullptr;
    QPushButton *btnTrova = nullptr;
    QListWidget *lstRecords = nullptr;
    QLabel *lblRigo03 = nullptr;
    QLabel *lblTrovate = nullptr;
    QPushButton *btnStampa = nullptr;
    QPushButton *btnChiudi = nullptr;

    // The criteria edits in tab order.
    const std::array<QLineEdit *, 10> &criteri() const { return m_criteri; }

public Q_SLOTS:
    void done(int risultato) override;
    void btnCercaClick();
    void btnTrovaClick();
    void btnStampaClick();
    void lstRecordsDblClick();

protected:
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    bool eventFilter(QObject *oggetto, QEvent *evento) override;

private:
    void creaCriteri();
    void creaRisultati();
    void configuraInput();
    void FormShow();
    void FormClose();

    std::array<QLineEdit *, 10> m_criteri {};
    std::array<TRettangolo *, 10> m_aloni {};
    TConvenzioniInput *m_convenzioni = nullptr;
    // The text of the last find in the results.
    QString m_ultimoTesto;
};
