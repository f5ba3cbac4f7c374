/*
 * The constructor connects the three button slots. An event filter on txtPassword sends key
 * presses to txtPasswordKeyDown and key releases to txtPasswordChange. showEvent centres the
 * window and focuses the field, and closeEvent ends the run.
 */
#pragma once
// The login window, the program's main window: asks for the password and
// hands over to the launcher.

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class TConvenzioniInput;
class TImmagine;
class TPannello;
class TRettangolo;

class TfrmPassword : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmPassword(QWidget *genitore = nullptr);

    TPannello *panContainer = nullptr;
    TRettangolo *shpSfondo = nullptr;
    TImmagine *imgLogo = nullptr;
    TRettangolo *shpTitolo = nullptr;
    QLabel *lblRigo05 = nullptr;
    TRettangolo *effPassword = nullptr;
    QLineEdit *txtPassword = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdEsci = nullptr;
    QPushButton *btnCambiaPassword = nullptr;

public Q_SLOTS:
    void cmdOKClick();
    void cmdEsciClick();
    void btnCambiaPasswordClick();

protected:
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    bool eventFilter(QObject *oggetto, QEvent *evento) override;

private:
    void txtPasswordChange();
    bool txtPasswordKeyDown(int tasto);

    // Input helper created in the constructor with this window as parent; it sets the buttons'
    // Enter handling and the field's frame.
    TConvenzioniInput *m_convenzioni = nullptr;
};
