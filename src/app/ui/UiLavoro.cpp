/*
 * Runs one piece of work at a time on a QThread and brings its results back to the owner's thread.
 * avvia wraps the progress callback into a Passo that scales done over total to 0–1000 and posts
 * only changed values. The thread's finished signal is queued to concludi, which reaps the thread,
 * records whether cancellation was asked, calls fine and emits finito, the signal attendi's local
 * event loop waits for.
 */
#include "app/ui/UiLavoro.h"

#include <QEventLoop>
#include <QThread>

#include <algorithm>
#include <memory>

TLavoro::TLavoro(QObject *genitore) : QObject(genitore)
{}

TLavoro::~TLavoro()
{
    if (m_thread) {
        m_annulla = true;
        m_thread->wait();
        delete m_thread;
    }
}

void TLavoro::avvia(std::function<void(const Passo &)> lavoro, std::function<void(int)> progresso,
                    std::function<void()> fine)
{
    Q_ASSERT(!m_thread);
    m_annulla = false;
    m_annullato = false;
    m_fine = std::move(fine);
    // Progress goes to this object's thread, once per step of the scale.
    auto ultimo = std::make_shared<std::atomic<int>>(0);
    Passo passo = [this, ultimo, progresso = std::move(progresso)](qint64 fatti, qint64 totale) {
        if (!progresso)
            return;
        // 250 of 1000 gives 250; a total of zero gives 0.
        const int valore = totale > 0 ? static_cast<int>(std::clamp<qint64>(fatti * 1000 / totale, 0, 1000)) : 0;
        // The atomic exchange lets concurrent calls post each new value once.
        if (ultimo->exchange(valore) == valore)
            return;
        QMetaObject::invokeMethod(
            this, [progresso, valore] { progresso(valore); }, Qt::QueuedConnection);
    };
    m_thread = QThread::create([lavoro = std::move(lavoro), passo = std::move(passo)] { lavoro(passo); });
    connect(m_thread, &QThread::finished, this, &TLavoro::concludi, Qt::QueuedConnection);
    m_thread->start();
}

void TLavoro::concludi()
{
    if (!m_thread)
        return;
    m_thread->wait();
    m_thread->deleteLater();
    m_thread = nullptr;
    m_annullato = m_annulla.exchange(false);
    // fine is taken out of m_fine before the call, so fine may start a new work with its own end.
    const std::function<void()> fine = std::move(m_fine);
    m_fine = {};
    if (fine)
        fine();
    Q_EMIT finito();
}

void TLavoro::attendi()
{
    if (!m_thread)
        return;
    QEventLoop attesa;
    connect(this, &TLavoro::finito, &attesa, &QEventLoop::quit);
    if (m_thread)
        attesa.exec();
}
