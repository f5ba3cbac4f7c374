#pragma once
// The change-password window: checks the old password, takes the new one
// twice and stores it. It always hands back to the login window.

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class TConvenzioniInput;
class TImmagine;
class TPannello;
class TRettangolo;

class TfrmCambiaPassword : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmCambiaPassword(QWidget *genitore = nullptr);

    TPannello *panContainer = nullptr;
    TRettangolo *shpSfondo = nullptr;
    TImmagine *imgLogo = nullptr;
    QLabel *lblRigo05 = nullptr;
    TRettangolo *effPasswordOld = nullptr;
    QLineEdit *txtPasswordOld = nullptr;
    QLabel *lblRigo06 = nullptr;
    TRettangolo *effPasswordNew = nullptr;
    QLineEdit *txtPasswordNew = nullptr;
    QLabel *lblRigo07 = nullptr;
    TRettangolo *effConferma = nullptr;
    QLineEdit *txtConferma = nullptr;
    QPushButton *cmdEsci = nullptr;
    QPushButton *cmdOK = nullptr;

public Q_SLOTS:
    void cmdOKClick();
    void cmdEsciClick();

protected:
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;

private:
    void txtChange();

    TConvenzioniInput *m_convenzioni = nullptr;
};
