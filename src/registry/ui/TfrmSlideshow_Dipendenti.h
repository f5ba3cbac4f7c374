#pragma once
// The photos of every card of the employee archive, one every six seconds,
// starting again from the first after the last. The archive is read at each
// step, so cards saved meanwhile join the show. A click on the photo or
// around it closes the window.

#include "registry/ui/UiDecodificaFoto.h"

#include <QDialog>

class QImage;
class QLabel;
class QShowEvent;
class QTimer;
class TImmagine;
class TPannello;

class TfrmSlideshow_Dipendenti : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSlideshow_Dipendenti(QWidget *genitore);
    ~TfrmSlideshow_Dipendenti() override;

    // True while the photo of the latest step is decoded in the background.
    bool inDecodifica() const { return m_decodifica.inCorso(); }

    TPannello *panContainer = nullptr;
    TImmagine *imgFoto = nullptr;
    // The placeholder shown while no photo is available.
    TImmagine *imgBianco = nullptr;
    // The record number of the photo last shown; "0" before the first again;
    // empty before the first step.
    QLabel *lblPosizione = nullptr;
    QTimer *Timer = nullptr;

public Q_SLOTS:
    // One step of the show.
    void TimerTimer();

protected:
    void showEvent(QShowEvent *evento) override;

private:
    // The photo of the card in lblPosizione, or the placeholder.
    void mostraFoto();
    void mostraSegnaposto();
    void concludi(const QImage &foto);
    void annullaDecodifica();

    TDecodificaInSottofondo m_decodifica;
};
