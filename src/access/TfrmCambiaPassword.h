/*
 * Declares the change-password window; its close handler reopens the login window.
 */
#pragma once

#include <QWidget>

class TfrmCambiaPassword : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmCambiaPassword(QWidget *genitore = nullptr);

protected:
    void closeEvent(QCloseEvent *evento) override;
};
