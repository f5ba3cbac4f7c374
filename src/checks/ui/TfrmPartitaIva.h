#pragma once
// The VAT number check: tells whether the 11th digit of a VAT number is the
// check digit of the first ten, and which VAT office issued it.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TImmagine;
class TPannello;

class TfrmPartitaIva : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmPartitaIva(QWidget *genitore);

    TPannello *panContainer = nullptr;
    TImmagine *imgLogo = nullptr;
    QLabel *lblTitolo = nullptr;
    QLineEdit *txtPartitaIva = nullptr;
    QPushButton *btnControlla = nullptr;
    QPushButton *btnChiudi = nullptr;

public Q_SLOTS:
    void btnControllaClick();

protected:
    void showEvent(QShowEvent *evento) override;
};
