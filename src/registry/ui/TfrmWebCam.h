#pragma once
// Takes an employee's photo with the computer's camera: the live picture,
// a still frame captured from it, saved to a JPEG file or imported into the
// registry window's photo box.

#include <QDialog>

class QKeyEvent;
class QLabel;
class QPushButton;
class QShowEvent;
class TImmagine;
class TPassaggioFotogrammi;
class TRettangolo;

class TfrmWebCam : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmWebCam(QWidget *genitore);
    ~TfrmWebCam() override;

    TRettangolo *panCamera = nullptr;
    TImmagine *imgCamera = nullptr;
    // The opener's mark; "euro_01" for the registry window.
    QLabel *lblMemory = nullptr;
    TRettangolo *panTarget = nullptr;
    TImmagine *imgTarget = nullptr;
    // The camera placeholder, shown before the first frame.
    TImmagine *imgBianco = nullptr;
    QPushButton *btnAccendi = nullptr;
    QPushButton *btnSpegni = nullptr;
    QPushButton *btnCattura = nullptr;
    QPushButton *btnSalvaFotogramma = nullptr;
    QPushButton *btnImportaFoto = nullptr;
    QPushButton *btnClose = nullptr;

public Q_SLOTS:
    void btnAccendiClick();
    void btnSpegniClick();
    void btnCatturaClick();
    void btnSalvaFotogrammaClick();
    void btnImportaFotoClick();
    void btnCloseClick();

protected:
    void showEvent(QShowEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    TPassaggioFotogrammi *m_passaggio = nullptr;
    bool m_fotogramma = false; // imgCamera shows a frame of the camera
};
