#pragma once
// The summary period window: the fiscal code of an employee and a period,
// checked and handed to the summary result window. Lives for the whole run.

#include <QWidget>

namespace Riepilogo {
struct EsitoPeriodo;
}

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TConvenzioniInput;
class TImmagine;
class TPannello;

class TfrmMenuRiepStraordinari : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmMenuRiepStraordinari(QWidget *genitore = nullptr);

    TPannello *panContainer = nullptr;
    QLabel *lblCampo01 = nullptr;
    QLineEdit *txtCliente = nullptr;
    TImmagine *btnCodFisc = nullptr;
    QLabel *lblCampo02 = nullptr;
    QLabel *lblCampo03 = nullptr;
    QGroupBox *grpDataInizio = nullptr;
    QComboBox *txtGiornoInizio = nullptr;
    QComboBox *txtMeseInizio = nullptr;
    QLineEdit *txtAnnoInizio = nullptr;
    QGroupBox *grpDataFine = nullptr;
    QComboBox *txtGiornoFine = nullptr;
    QComboBox *txtMeseFine = nullptr;
    QLineEdit *txtAnnoFine = nullptr;
    // The composed period, read by the result window.
    QLabel *lblDataInizio = nullptr;
    QLabel *lblDataFine = nullptr;
    QPushButton *btnVisualizza = nullptr;
    QPushButton *btnEsci = nullptr;
    QLabel *lblAttendere = nullptr;

    // The result windows' last find text. Result windows come and go, but
    // their find goes on from one opening to the next for the whole run, so
    // the text is kept by this window, which lives as long.
    QString ultimoTestoRiepilogo;

private Q_SLOTS:
    void FormShow();
    void btnCodFiscClick();
    void btnVisualizzaClick();
    void txtGiornoInizioExit();
    void txtGiornoFineExit();
    void txtMeseInizioExit();
    void txtMeseFineExit();

protected:
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    bool eventFilter(QObject *oggetto, QEvent *evento) override;

private:
    void creaControlli();
    void creaGruppo(QGroupBox *gruppo, QComboBox *&giorno, QComboBox *&mese, QLineEdit *&anno, const char *nomeGiorno,
                    const char *nomeMese, const char *nomeAnno);
    void configuraInput();
    // The message of a failed check, the focus to its field, the notice hidden.
    void segnalaPeriodo(const Riepilogo::EsitoPeriodo &esito);

    TConvenzioniInput *m_convenzioni = nullptr;
};
