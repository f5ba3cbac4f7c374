#pragma once
// Faults that stop root too, for tests of the file layer: a file-size limit
// (writes past it fail with EFBIG, the way a full disk stops them part way)
// and the immutable attribute (no write, rename or create).

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>

#include <csignal>
#include <sys/resource.h>

// The environment of a child run under strace: a leak checker cannot work
// under ptrace and would turn the child's exit status into a failure.
inline QProcessEnvironment AmbienteSottoStrace(QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment())
{
    const QString asan = ambiente.value(QStringLiteral("ASAN_OPTIONS"));
    ambiente.insert(QStringLiteral("ASAN_OPTIONS"),
                    asan + (asan.isEmpty() ? QString() : QStringLiteral(":")) + QStringLiteral("detect_leaks=0"));
    return ambiente;
}

// While alive, no write of this process may reach past limite bytes of any file.
class LimiteDimensioneFile
{
public:
    explicit LimiteDimensioneFile(rlim_t limite)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_prima);
        rlimit nuovo = m_prima;
        nuovo.rlim_cur = limite;
        m_attivo = setrlimit(RLIMIT_FSIZE, &nuovo) == 0;
    }
    ~LimiteDimensioneFile() { setrlimit(RLIMIT_FSIZE, &m_prima); }
    bool attivo() const { return m_attivo; }

private:
    rlimit m_prima {};
    bool m_attivo = false;
};

// chattr +i on a file or folder while alive; attivo() is false where the
// file system or the machine refuses it.
class Immutabile
{
public:
    explicit Immutabile(const QString &percorso) : m_percorso(percorso)
    {
        m_attivo = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), percorso}) == 0;
    }
    ~Immutabile()
    {
        if (m_attivo)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), m_percorso});
    }
    bool attivo() const { return m_attivo; }

private:
    QString m_percorso;
    bool m_attivo = false;
};

inline QByteArray LeggiTutto(const QString &percorso)
{
    QFile file(percorso);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool ScriviTutto(const QString &percorso, const QByteArray &dati)
{
    QFile file(percorso);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(dati) == dati.size();
}

// Names of the entries of a folder, to show that nothing was left behind.
inline QStringList Contenuto(const QString &cartella)
{
    return QDir(cartella).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}
