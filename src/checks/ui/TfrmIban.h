#pragma once
// The IBAN check: tells whether an IBAN passes the test of its two check
// digits, remainder 1 modulo 97.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TImmagine;
class TPannello;

class TfrmIban : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmIban(QWidget *genitore);

    TPannello *panContainer = nullptr;
    TImmagine *imgLogo = nullptr;
    QLabel *lblTitolo = nullptr;
    QLineEdit *txtIban = nullptr;
    QPushButton *btnControlla = nullptr;
    QPushButton *btnChiudi = nullptr;

public Q_SLOTS:
    void btnControllaClick();

protected:
    void showEvent(QShowEvent *evento) override;
};
