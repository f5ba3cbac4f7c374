#pragma once
// The window of the maintenance program: the password check of the main
// program, then four commands on the program folder, each with its progress
// bar, and the list of what they found or did.
#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class TImmagine;
class TRettangolo;

class TfrmManutenzione : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmManutenzione(QWidget *genitore = nullptr);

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
    QPlainTextEdit *lstRisultati = nullptr;
    QPushButton *cmdEsci = nullptr;

public Q_SLOTS:
    void cmdOKClick();
    void cmdVerificaClick();
    void cmdCopiaClick();
    void cmdRipristinaClick();
    void cmdEsportaClick();
    void cmdEsciClick();

private:
    void abilitaComandi(bool abilitati);
    void mostra(const QStringList &righe);
};
