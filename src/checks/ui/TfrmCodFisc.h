#pragma once
// The fiscal code check: tells whether the 16th character of a fiscal code
// is the check character of the first 15.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TImmagine;
class TPannello;

class TfrmCodFisc : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmCodFisc(QWidget *genitore);

    TPannello *panContainer = nullptr;
    TImmagine *imgLogo = nullptr;
    QLabel *lblTitolo = nullptr;
    QLineEdit *txtCodFisc = nullptr;
    QPushButton *btnControlla = nullptr;
    QPushButton *btnChiudi = nullptr;

public Q_SLOTS:
    void btnControllaClick();

protected:
    void showEvent(QShowEvent *evento) override;
};
