#pragma once
// The overtime register of the employee shown in the registry window.

#include <QDialog>

class TfrmLavori_Svolti : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmLavori_Svolti(QWidget *genitore);
};
