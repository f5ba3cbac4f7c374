#pragma once
// A long piece of work on a thread of its own, so that the windows keep
// answering: the helper owns the thread, hands the progress to the
// user-interface thread at most once per step of a scale of 1000, holds the
// cancel flag the work looks at, and calls its end on the user-interface
// thread once the work is over.

#include <QObject>

#include <atomic>
#include <functional>

class QThread;

class TLavoro : public QObject
{
    Q_OBJECT
public:
    // What the work calls now and then with the work done and the work to do.
    using Passo = std::function<void(qint64 fatti, qint64 totale)>;

    explicit TLavoro(QObject *genitore = nullptr);
    // A work still running is asked to stop and waited for.
    ~TLavoro() override;

    // Runs lavoro on a thread of its own. progresso receives the value from 0
    // to 1000 on this object's thread whenever it changes; fine is called
    // there once the work has ended. Only one work at a time.
    void avvia(std::function<void(const Passo &passo)> lavoro, std::function<void(int valore)> progresso,
               std::function<void()> fine);
    // Waits for the end of the work under way, the events of the windows
    // still served meanwhile; fine has been called when it returns.
    void attendi();

    bool inCorso() const { return m_thread != nullptr; }
    // The flag the work looks at to stop as soon as it can.
    std::atomic<bool> &annullamento() { return m_annulla; }
    void annulla() { m_annulla = true; }
    // True when the last work was asked to stop.
    bool annullato() const { return m_annullato; }

Q_SIGNALS:
    void finito();

private:
    void concludi();

    QThread *m_thread = nullptr;
    std::atomic<bool> m_annulla {false};
    bool m_annullato = false;
    std::function<void()> m_fine;
};
