/*
 * Declares the login window, whose close handler ends the run.
 */
#pragma once

#include <QWidget>

class TfrmPassword : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmPassword(QWidget *genitore = nullptr);

protected:
    void closeEvent(QCloseEvent *evento) override;
};
