#pragma once
// Test environment: a temporary program folder, fake seams that record what
// windows ask and answer from a script, and the application object.

#include "app/Orologio.h"
#include "app/ui/UiServizi.h"
#include "programma/Programma.h"
#include "reports/ReportLista.h"

#include <QDate>
#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <deque>
#include <memory>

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
    explicit Ambiente(bool finestre = false)
    {
        TApplicazione::Servizi servizi;
        auto messaggi = std::make_unique<MessaggiFinti>();
        auto shell = std::make_unique<ShellFinta>();
        auto dialoghi = std::make_unique<DialoghiFinti>();
        auto orologio = std::make_unique<OrologioFinto>();
        auto report = std::make_unique<UscitaReportFinta>();
        m_report = report.get();
        m_messaggi = messaggi.get();
        m_shell = shell.get();
        m_dialoghi = dialoghi.get();
        m_orologio = orologio.get();
        servizi.messaggi = std::move(messaggi);
        servizi.shell = std::move(shell);
        servizi.dialoghi = std::move(dialoghi);
        servizi.orologio = std::move(orologio);
        servizi.report = std::move(report);
        m_programma = std::make_unique<TProgramma>(cartella(), std::move(servizi));
        app().impostaTermina({});
        if (finestre)
            m_programma->CreaFinestre();
    }

    QString cartella() const { return m_dir.path(); }
    QString percorso(const QString &nome) const { return QDir(m_dir.path()).filePath(nome); }
    TApplicazione &app() { return m_programma->app(); }
    MessaggiFinti &messaggi() { return *m_messaggi; }
    ShellFinta &shell() { return *m_shell; }
    DialoghiFinti &dialoghi() { return *m_dialoghi; }
    OrologioFinto &orologio() { return *m_orologio; }
    UscitaReportFinta &report() { return *m_report; }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<TProgramma> m_programma;
    MessaggiFinti *m_messaggi = nullptr;
    ShellFinta *m_shell = nullptr;
    DialoghiFinti *m_dialoghi = nullptr;
    OrologioFinto *m_orologio = nullptr;
    UscitaReportFinta *m_report = nullptr;
};
