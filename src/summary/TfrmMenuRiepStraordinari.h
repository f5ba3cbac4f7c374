/*
 * Declares the overtime summary window, whose closing brings back the launcher.
 */
#pragma once

#include <QWidget>

class TfrmMenuRiepStraordinari : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmMenuRiepStraordinari(QWidget *genitore = nullptr);

protected:
    void closeEvent(QCloseEvent *evento) override;
};
