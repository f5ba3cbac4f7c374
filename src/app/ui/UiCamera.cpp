#include "app/ui/UiCamera.h"

#include <QCamera>
#include <QCameraDevice>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QThread>
#include <QVideoFrame>
#include <QVideoSink>

struct CameraQt::Sessione {
    // Destroyed in reverse order: the session lets go of camera and sink first.
    QVideoSink sink;
    QCamera camera;
    QMediaCaptureSession cattura;

    explicit Sessione(const QCameraDevice &dispositivo) : camera(dispositivo) {}
};

CameraQt::CameraQt() = default;

CameraQt::~CameraQt()
{
    disattiva();
}

bool CameraQt::attiva(Ricevi ricevi)
{
    disattiva();
    const QCameraDevice dispositivo = QMediaDevices::defaultVideoInput();
    if (dispositivo.isNull())
        return false;
    m_sessione = std::make_unique<Sessione>(dispositivo);
    m_sessione->cattura.setCamera(&m_sessione->camera);
    m_sessione->cattura.setVideoSink(&m_sessione->sink);
    // Direct: the frame is turned into a picture on the thread that delivers
    // it, and the report runs there.
    QObject::connect(
        &m_sessione->sink, &QVideoSink::videoFrameChanged, &m_sessione->sink,
        [ricevi = std::move(ricevi)](const QVideoFrame &fotogramma) {
            const QImage immagine = fotogramma.toImage();
            if (!immagine.isNull())
                ricevi(immagine);
        },
        Qt::DirectConnection);
    m_sessione->camera.start();
    return true;
}

void CameraQt::disattiva()
{
    if (!m_sessione)
        return;
    m_sessione->camera.stop();
    m_sessione.reset();
}

TPassaggioFotogrammi::TPassaggioFotogrammi(std::function<void(const QImage &)> mostra, QObject *genitore)
    : QObject(genitore), m_mostra(std::move(mostra))
{}

TPassaggioFotogrammi::~TPassaggioFotogrammi()
{
    chiudi();
}

void TPassaggioFotogrammi::apri()
{
    std::lock_guard blocco(m_mutex);
    m_aperto = true;
}

void TPassaggioFotogrammi::chiudi()
{
    {
        std::lock_guard blocco(m_mutex);
        m_aperto = false;
        ++m_apertura;
    }
    m_fatto.notify_all();
}

void TPassaggioFotogrammi::consegna(const QImage &fotogramma)
{
    if (QThread::currentThread() == thread()) {
        // Delivered on the user-interface thread itself: waiting would never end.
        bool aperto;
        {
            std::lock_guard blocco(m_mutex);
            aperto = m_aperto;
        }
        if (aperto)
            m_mostra(fotogramma);
        return;
    }
    std::unique_lock blocco(m_mutex);
    if (!m_aperto)
        return;
    const quint64 numero = ++m_consegnati;
    const quint64 apertura = m_apertura;
    QMetaObject::invokeMethod(
        this, [this, fotogramma, numero, apertura] { esegui(fotogramma, numero, apertura); }, Qt::QueuedConnection);
    // Woken when the frame has been shown, or when the passage is closed
    // (and perhaps opened again) meanwhile.
    m_fatto.wait(blocco, [&] { return m_apertura != apertura || m_mostrati >= numero; });
}

void TPassaggioFotogrammi::esegui(const QImage &fotogramma, quint64 numero, quint64 apertura)
{
    {
        std::lock_guard blocco(m_mutex);
        if (!m_aperto || m_apertura != apertura)
            return; // on its way when the camera was switched off
    }
    m_mostra(fotogramma);
    {
        std::lock_guard blocco(m_mutex);
        m_mostrati = numero;
    }
    m_fatto.notify_all();
}
