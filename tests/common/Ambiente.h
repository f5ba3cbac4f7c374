#pragma once
// Test environment: a temporary program folder, fake seams that record what
// windows ask and answer from a script, and the application object.

#include "app/Orologio.h"
#include "app/ui/UiCamera.h"
#include "app/ui/UiServizi.h"
#include "programma/Programma.h"
#include "reports/ReportLista.h"

#include <QColor>
#include <QDate>
#include <QDir>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <deque>
#include <memory>
#include <thread>

// Every message box shown, as "kind: text".
class MessaggiFinti : public IMessaggi
{
public:
    QStringList mostrati;
    std::deque<bool> risposte; // answers to confirmations, in order; Yes when empty

    void avviso(const QString &t) override { mostrati << u"avviso: " + t; }
    void errore(const QString &t) override { mostrati << u"errore: " + t; }
    void informazione(const QString &t) override { mostrati << u"informazione: " + t; }
    bool conferma(const QString &t) override
    {
        mostrati << u"conferma: " + t;
        if (risposte.empty())
            return true;
        const bool r = risposte.front();
        risposte.pop_front();
        return r;
    }
    void messaggio(const QString &t) override { mostrati << u"messaggio: " + t; }
};

class ShellFinta : public IShell
{
public:
    QStringList aperti;
    void apri(const QString &comando) override { aperti << comando; }
};

class DialoghiFinti : public IDialoghiFile
{
public:
    struct Richiesta {
        QString tipo, titolo;
        QList<FiltroFile> filtri;
        QString nomeProposto;
    };
    QList<Richiesta> richieste;
    std::deque<QString> risposte; // chosen files, in order; "" (cancel) when empty

    QString apri(QWidget *, const QString &titolo, const QList<FiltroFile> &filtri) override
    {
        richieste.append({QStringLiteral("apri"), titolo, filtri, {}});
        return prossima();
    }
    QString salva(QWidget *, const QString &titolo, const QList<FiltroFile> &filtri, const QString &nome) override
    {
        richieste.append({QStringLiteral("salva"), titolo, filtri, nome});
        return prossima();
    }
    QString cartella(QWidget *, const QString &titolo, const QString &iniziale) override
    {
        richieste.append({QStringLiteral("cartella"), titolo, {}, iniziale});
        return prossima();
    }

private:
    QString prossima()
    {
        if (risposte.empty())
            return {};
        QString r = risposte.front();
        risposte.pop_front();
        return r;
    }
};

// Every prepared report sent to the printer or to the preview window.
class UscitaReportFinta : public IUscitaReport
{
public:
    QList<ReportPreparato> stampati;
    QList<ReportPreparato> anteprime;
    bool guasto = false; // printing and previewing throw, as a broken printer would

    void stampa(QWidget *, const ReportPreparato &report) override
    {
        if (guasto)
            throw ErroreReport("stampante guasta");
        stampati << report;
    }
    void anteprima(QWidget *, const ReportPreparato &report) override
    {
        if (guasto)
            throw ErroreReport("anteprima guasta");
        anteprime << report;
    }

    // The list reports printed, read back from their pages: the title bar's
    // text and the body lines of every page in order.
    QList<ReportLista> liste() const
    {
        QList<ReportLista> lette;
        for (const ReportPreparato &report : stampati) {
            ReportLista lista;
            for (const PaginaStampata &pagina : report.pagine) {
                for (const VoceStampata *voce : pagina.vociDi(QStringLiteral("txtTitolo")))
                    lista.titolo = voce->righe.join(u'\n');
                for (const VoceStampata *voce : pagina.vociDi(QStringLiteral("txtRiepilogo")))
                    lista.righe << voce->righe;
            }
            lette << lista;
        }
        return lette;
    }
};

// A camera that delivers numbered frames from a thread of its own, each
// waiting for its report like the real one, until it is switched off.
class CameraFinta : public ICamera
{
public:
    bool presente = true; // false: no camera at all
    std::atomic<int> attivazioni {0};

    ~CameraFinta() override { disattiva(); }
    bool attiva(Ricevi ricevi) override
    {
        disattiva();
        if (!presente)
            return false;
        ++attivazioni;
        m_ferma = false;
        m_thread = std::thread([this, ricevi = std::move(ricevi)] {
            for (int n = 0; !m_ferma; ++n) {
                ricevi(Fotogramma(n));
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
        return true;
    }
    void disattiva() override
    {
        m_ferma = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    bool accesa() const { return m_thread.joinable() && !m_ferma; }

    // Frame n: 64 × 48, its number in its colour.
    static QImage Fotogramma(int n)
    {
        QImage immagine(64, 48, QImage::Format_RGB32);
        immagine.fill(QColor(n % 256, (n / 256) % 256, 200));
        return immagine;
    }
    // The number of a frame, -1 for anything else.
    static int Numero(const QImage &immagine)
    {
        if (immagine.size() != QSize(64, 48))
            return -1;
        const QColor c = immagine.pixelColor(32, 24);
        return c.blue() == 200 ? c.red() + 256 * c.green() : -1;
    }

private:
    std::atomic<bool> m_ferma {true};
    std::thread m_thread;
};

class OrologioFinto : public IOrologio
{
public:
    QDate data {2024, 6, 15};
    QDate oggi() const override { return data; }
};

// One temporary program folder and one application object with fake seams.
// With finestre, the five long-lived windows are created too.
class Ambiente
{
public:
    // camera: the camera seam to install instead of the fake one.
    explicit Ambiente(bool finestre = false, std::unique_ptr<ICamera> camera = nullptr)
    {
        TApplicazione::Servizi servizi;
        auto messaggi = std::make_unique<MessaggiFinti>();
        auto shell = std::make_unique<ShellFinta>();
        auto dialoghi = std::make_unique<DialoghiFinti>();
        auto orologio = std::make_unique<OrologioFinto>();
        auto report = std::make_unique<UscitaReportFinta>();
        auto finta = std::make_unique<CameraFinta>();
        m_report = report.get();
        m_camera = finta.get();
        m_messaggi = messaggi.get();
        m_shell = shell.get();
        m_dialoghi = dialoghi.get();
        m_orologio = orologio.get();
        servizi.messaggi = std::move(messaggi);
        servizi.shell = std::move(shell);
        servizi.dialoghi = std::move(dialoghi);
        servizi.orologio = std::move(orologio);
        servizi.report = std::move(report);
        if (camera)
            m_camera = nullptr;
        servizi.camera = camera ? std::move(camera) : std::move(finta);
        m_programma = std::make_unique<TProgramma>(cartella(), std::move(servizi));
        app().impostaTermina({});
        if (finestre)
            m_programma->CreaFinestre();
    }

    QString cartella() const { return m_dir.path(); }
    QString percorso(const QString &nome) const { return QDir(m_dir.path()).filePath(nome); }
    TApplicazione &app() { return m_programma->app(); }
    TProgramma &programma() { return *m_programma; }
    MessaggiFinti &messaggi() { return *m_messaggi; }
    ShellFinta &shell() { return *m_shell; }
    DialoghiFinti &dialoghi() { return *m_dialoghi; }
    OrologioFinto &orologio() { return *m_orologio; }
    UscitaReportFinta &report() { return *m_report; }
    CameraFinta &camera() { return *m_camera; }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<TProgramma> m_programma;
    MessaggiFinti *m_messaggi = nullptr;
    ShellFinta *m_shell = nullptr;
    DialoghiFinti *m_dialoghi = nullptr;
    OrologioFinto *m_orologio = nullptr;
    UscitaReportFinta *m_report = nullptr;
    CameraFinta *m_camera = nullptr;
};
