#pragma once
// The employee registry: one card at a time in 25 edits beside its photo,
// moved through the archive card by card, entered, saved and duplicated. The
// controls are the working copy of the card; lblPosizione names the card
// shown, empty for a card not yet in the archive.

#include "app/FileSicuro.h"
#include "registry/ui/FinestraAnagrafica.h"

#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class TConvenzioniInput;
class TFotoDipendente;
class TImmagine;
class TPannello;
class QTimer;

class TfrmDipendenti : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmDipendenti(QWidget *genitore = nullptr);

    // The display step: the fields into the 25 edits and the six attachment
    // labels. Nothing else changes.
    void MostraValori(const Anagrafica::Valori &valori);
    // Card numero as navigation shows it: fields, number, then its photo.
    // The search window shows its pick through here.
    void MostraScheda(int numero, const TSchedaDipendente &scheda);
    // The working copy: the texts of the 25 edits and the six labels.
    Anagrafica::Valori ValoriScheda() const;

    // The empty card: edits and labels emptied, the placeholder, no number,
    // the focus in txtDipendente.
    void subPulisciScheda();
    // The photo file of the card shown into imgFoto, or the placeholder.
    void subLeggiFoto();
    // imgFoto into the photo file of the card shown, when the user changed
    // the picture since the card was shown; the placeholder when that fails.
    void subArchiviaFoto();
    // A copy of the placeholder of imgBianco into imgFoto.
    void subMostraSegnaposto();

    QLineEdit *edit(TSchedaDipendente::Campo campo) const { return m_edits.at(campo); }

    // True while the card shown differs from what was read or last saved:
    // a field, an applied attachment or the photo. Salva then glows and
    // lblModificata shows beside the card number.
    bool modificata() const;
    // Looks whether the card shown was saved elsewhere since it was read:
    // a card not being edited is shown anew, an edited one keeps the user's
    // texts and lblAltrove says so. The window runs it every few seconds.
    void ControllaAltrove();

    TPannello *panContainer = nullptr;

    TImmagine *cmdNuovo = nullptr;
    TImmagine *cmdDuplica = nullptr;
    TImmagine *cmdSalva = nullptr;
    TImmagine *cmdTrova = nullptr;
    TImmagine *cmdFile = nullptr;
    TImmagine *cmdAnteprima = nullptr;
    TImmagine *cmdStampa = nullptr;
    TImmagine *cmdPrimo = nullptr;
    TImmagine *cmdIndietro = nullptr;
    QLabel *lblPosizione = nullptr;
    // The mark of unsaved changes, above the card number.
    QLabel *lblModificata = nullptr;
    TImmagine *cmdAvanti = nullptr;
    TImmagine *cmdUltimo = nullptr;
    TImmagine *cmdSlideshow = nullptr;
    TImmagine *cmdGuida = nullptr;
    TImmagine *cmdEsci = nullptr;

    // imgFoto offers the picture at full size through immagine() and takes a
    // new one through impostaImmagine().
    TFotoDipendente *imgFoto = nullptr;
    TImmagine *imgBianco = nullptr;
    TImmagine *btnCaricaFoto = nullptr;
    TImmagine *btnWebcam = nullptr;
    TImmagine *btnSalvaFoto = nullptr;
    TImmagine *btnCancFoto = nullptr;
    TImmagine *btnZoomFoto = nullptr;

    QLineEdit *txtDipendente = nullptr;
    QLineEdit *txtSesso = nullptr;
    QLineEdit *txtDataNasc = nullptr;
    QLineEdit *txtCittadinanza = nullptr;
    QLineEdit *txtLuogoNasc = nullptr;
    QLineEdit *txtIndirizzo = nullptr;
    QLineEdit *txtCitta = nullptr;
    QLineEdit *txtCap = nullptr;
    QLineEdit *txtNazione = nullptr;
    QLineEdit *txtCodFisc = nullptr;
    QLineEdit *txtCivile = nullptr;
    QLineEdit *txtPartitaIva = nullptr;
    QLineEdit *txtStudio = nullptr;
    QLineEdit *txtLingue = nullptr;
    QLineEdit *txtEmail = nullptr;
    QLineEdit *txtTel = nullptr;
    QLineEdit *txtCel = nullptr;
    QLineEdit *txtQualifica = nullptr;
    QLineEdit *txtReparto = nullptr;
    QLineEdit *txtDisponibilita = nullptr;
    QLineEdit *txtMansioni = nullptr;
    QLineEdit *txtIban = nullptr;
    QLineEdit *txtDataAss = nullptr;
    QLineEdit *txtRetribuzione = nullptr;
    QLineEdit *txtNote = nullptr;

    TImmagine *btnCodFisc = nullptr;
    TImmagine *btnPartitaIva = nullptr;
    TImmagine *btnEmail = nullptr;
    TImmagine *btnIban = nullptr;
    TImmagine *btnLavori = nullptr;

    QLabel *panInfo = nullptr;
    // Says that the card shown was saved by another workstation meanwhile.
    QLabel *lblAltrove = nullptr;

    QLabel *lblFile01 = nullptr;
    QLabel *lblFile02 = nullptr;
    QLabel *lblFile03 = nullptr;
    QLabel *lblDesc01 = nullptr;
    QLabel *lblDesc02 = nullptr;
    QLabel *lblDesc03 = nullptr;

    QPushButton *btnFocus = nullptr;

public Q_SLOTS:
    void cmdNuovoClick();
    void cmdDuplicaClick();
    void cmdSalvaClick();
    void cmdPrimoClick();
    void cmdIndietroClick();
    void cmdAvantiClick();
    void cmdUltimoClick();
    void cmdEsciClick();
    void btnCaricaFotoClick();
    void btnSalvaFotoClick();
    void btnCancFotoClick();
    void btnFocusClick();

    // Commands that open other windows (TfrmDipendentiAperture.cpp).
    void cmdTrovaClick();
    void cmdFileClick();
    void cmdAnteprimaClick();
    void cmdStampaClick();
    void cmdSlideshowClick();
    void cmdGuidaClick();
    void btnWebcamClick();
    void btnZoomFotoClick();
    void btnCodFiscClick();
    void btnPartitaIvaClick();
    void btnIbanClick();
    void btnEmailClick();
    void btnLavoriClick();

protected:
    void showEvent(QShowEvent *evento) override;
    void hideEvent(QHideEvent *evento) override;
    bool eventFilter(QObject *oggetto, QEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;

private:
    // Layout (TfrmDipendentiLayout.cpp).
    void costruisci();
    void applicaConvenzioni();
    void collega();

    void naviga(Anagrafica::Comando comando);
    // Rewrites card numero with scheda unless someone else saved it since it
    // was read; then the user chooses. True when the card was written.
    bool riscrivi(int numero, const TSchedaDipendente &scheda);
    // Notes the card as read (or written) now: what a later save compares.
    void annotaLetta(const TSchedaDipendente &scheda);
    void apriControlloCodFisc(const QString &codice);
    void apriControlloPartitaIva(const QString &partitaIva);
    void apriControlloIban(const QString &iban);
    // What the card shown holds in the archive: set when a card is shown,
    // emptied or saved. Duplicating makes a card the archive does not hold.
    void ricordaLetti(const Anagrafica::Valori &letti);
    void aggiornaSegnoModifiche();

    std::array<QLineEdit *, Anagrafica::NumeroEdit> m_edits {};
    std::array<QLabel *, 6> m_allegati {};
    TConvenzioniInput *m_convenzioni = nullptr;
    Anagrafica::Valori m_letti {};
    bool m_fotoCambiata = false; // by the user's photo commands since m_letti

    // The card shown, as it was read from the archive (the base a rewrite
    // is checked against), and the marks of its photo file and of the
    // archive at that time.
    TSchedaDipendente m_letta;
    FileSicuro::Impronta m_fotoLetta;
    FileSicuro::Impronta m_archivioVisto;
    QTimer *m_sorveglianza = nullptr;
};
