/*
 * Declares the registry window, with a close handler that returns to the launcher.
 */
#pragma once

#include <QWidget>

class TfrmDipendenti : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmDipendenti(QWidget *genitore = nullptr);

protected:
    void closeEvent(QCloseEvent *evento) override;
};
