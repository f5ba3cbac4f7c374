#pragma once
// The window of the maintenance program: the password check of the main
// program, then four commands on the program folder, each with its progress
// bar, the setting of the automatic copy taken when the main program ends,
// and the list of what the commands found or did. A command runs on a
// thread of its own, so the window keeps answering; while a check, a copy
// or an export runs, its button turns into "Annulla".
#include "manutenzione/Verifica.h"

#include <QString>
#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class TImmagine;
class TLavoro;
class TRettangolo;

class TfrmManutenzione : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmManutenzione(QWidget *genitore = nullptr);
    ~TfrmManutenzione() override;

    TRettangolo *shpLogo = nullptr;
    TImmagine *imgLogo = nullptr;
    QLabel *lblPassword = nullptr;
    QLineEdit *txtPassword = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdVerifica = nullptr;
    QProgressBar *prgVerifica = nullptr;
    QPushButton *cmdCopia = nullptr;
    QProgressBar *prgCopia = nullptr;
    QPushButton *cmdRipristina = nullptr;
    QProgressBar *prgRipristina = nullptr;
    QPushButton *cmdEsporta = nullptr;
    QProgressBar *prgEsporta = nullptr;
    QCheckBox *chkCopiaAutomatica = nullptr;
    QLabel *lblCopie = nullptr;
    QSpinBox *spnCopie = nullptr;
    QLineEdit *txtCartellaCopie = nullptr;
    QPushButton *cmdCartellaCopie = nullptr;
    QPlainTextEdit *lstRisultati = nullptr;
    QPushButton *cmdEsci = nullptr;

    // True while a command runs on its thread.
    bool inCorso() const;

public Q_SLOTS:
    void cmdOKClick();
    void cmdVerificaClick();
    void cmdCopiaClick();
    void cmdRipristinaClick();
    void cmdEsportaClick();
    void chkCopiaAutomaticaClick();
    void spnCopieChange();
    void cmdCartellaCopieClick();
    void cmdEsciClick();

protected:
    void closeEvent(QCloseEvent *evento) override;

private:
    // Runs lavoro on a thread of its own (m_lavoro), its progress shown on
    // barra; fine is then called on the window's thread. With annullabile,
    // the button cmd reads "Annulla" meanwhile and stops the command when
    // pressed; the other commands wait.
    void avvia(QPushButton *cmd, QProgressBar *barra, bool annullabile,
               std::function<void(const Manutenzione::Avanzamento &)> lavoro, std::function<void()> fine);
    void lavoroFinito(const std::function<void()> &fine);
    // The cancel flag the command under way looks at.
    Manutenzione::Annullamento *annullamento();
    // Takes up a restore that was interrupted; false (the user told) when
    // the old data could not be put back, and nothing must run.
    bool cartellaPronta();
    void abilitaComandi(bool abilitati);
    void mostraImpostazioni();
    void salvaImpostazioni();
    // False, the user told why, when cartella cannot take the automatic copies.
    bool cartellaCopieAdatta(const QString &cartella);
    void mostra(const QStringList &righe);
    void mostraEsito(bool riuscita, const QString &messaggio);

    bool m_accesso = false;
    TLavoro *m_lavoro = nullptr;
    QPushButton *m_cmdInCorso = nullptr;
    QString m_testoInCorso;
    bool m_annullabile = false;
    bool m_annullato = false; // the last command was stopped through Annulla
    bool m_chiudiAllaFine = false;
};
