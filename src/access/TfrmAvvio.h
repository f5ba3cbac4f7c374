/*
 * Declares the launcher window whose close ends the whole run.
 */
#pragma once

#include <QWidget>

class TfrmAvvio : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmAvvio(QWidget *genitore = nullptr);

protected:
    void closeEvent(QCloseEvent *evento) override;
};
