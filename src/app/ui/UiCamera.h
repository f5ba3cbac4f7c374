#pragma once
// The camera seam: the system's default video input started and stopped,
// its frames reported on a thread of the camera's own. The program uses Qt
// Multimedia; tests feed frames from a thread of their own. A window shows
// the frames through TPassaggioFotogrammi, which hands each one to the
// user-interface thread.

#include <QImage>
#include <QObject>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

class ICamera
{
public:
    // Called for every new frame, possibly on another thread.
    using Ricevi = std::function<void(const QImage &fotogramma)>;

    virtual ~ICamera() = default;
    // Starts capturing from the system's default video input and reports
    // every frame to ricevi. False when the system has no camera: nothing
    // happens and nothing is reported. A camera that cannot start reports
    // nothing either.
    virtual bool attiva(Ricevi ricevi) = 0;
    // Stops capturing; once it returns no frame is reported. Harmless when
    // the camera is not active. It waits for a report in progress, so the
    // report must not be waiting for the caller's thread (see
    // TPassaggioFotogrammi::chiudi).
    virtual void disattiva() = 0;
};

// Qt Multimedia: the default video input through a capture session and a
// video sink. Nothing is loaded until the camera is first switched on.
class CameraQt : public ICamera
{
public:
    CameraQt();
    ~CameraQt() override;
    bool attiva(Ricevi ricevi) override;
    void disattiva() override;

private:
    struct Sessione;
    std::unique_ptr<Sessione> m_sessione;
};

// Frames from the camera's thread to the user-interface thread, one at a
// time and in order: consegna() waits until the frame has been shown there.
// chiudi() releases a waiting consegna() and drops every frame still on its
// way, so that stopping the camera afterwards cannot deadlock. The camera
// must be stopped before the passage is destroyed.
class TPassaggioFotogrammi : public QObject
{
    Q_OBJECT
public:
    // mostra runs on the thread of this object, the user-interface thread.
    TPassaggioFotogrammi(std::function<void(const QImage &)> mostra, QObject *genitore);
    ~TPassaggioFotogrammi() override;

    void apri();
    void chiudi();
    // Any thread.
    void consegna(const QImage &fotogramma);

private:
    void esegui(const QImage &fotogramma, quint64 numero, quint64 apertura);

    std::function<void(const QImage &)> m_mostra;
    std::mutex m_mutex;
    std::condition_variable m_fatto;
    bool m_aperto = false;
    quint64 m_consegnati = 0;
    quint64 m_mostrati = 0;
    quint64 m_apertura = 0; // counts the closings; frames of an earlier opening are dropped
};
