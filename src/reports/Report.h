#pragma once
// The report engine's plain side: a layout (one page with its size,
// orientation and margins, objects placed on it directly and bands printed
// in order) and its preparation into pages of positioned items. The items
// are data: tests read them, and one renderer paints them on any device.
//
// Lengths are in report units of 1/96 inch; ReportMm converts millimetres.
// A picture object carries its image behind a shared pointer: the engine
// only needs its size, the renderer draws it, and the picture is shared,
// never copied, from layout to prepared page.

#include <QDate>
#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

class IOrologio;
class QImage;

constexpr double UnitaPerPollice = 96;
constexpr double ReportMm(double mm)
{
    return mm * UnitaPerPollice / 25.4;
}

// A failure while filling, preparing, printing or previewing a report.
class ErroreReport : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

using ColoreReport = quint32; // 0xRRGGBB

struct CarattereReport {
    QString famiglia = QStringLiteral("Arial");
    double punti = 10;
    bool grassetto = false;
    ColoreReport colore = 0x000000;
    bool operator==(const CarattereReport &) const = default;
};

enum class TipoOggetto { Testo, Rettangolo, Immagine, Banda };

class OggettoReport
{
public:
    OggettoReport(TipoOggetto tipo, const QString &nome, const QRectF &area) : m_tipo(tipo), nome(nome), area(area) {}
    virtual ~OggettoReport() = default;
    TipoOggetto tipo() const { return m_tipo; }

private:
    TipoOggetto m_tipo;

public:
    QString nome;
    // Position on its band (or on the printable area of the page) and size.
    QRectF area;
};

// A text object, or memo: lines printed in one font, each on one line with
// no word wrap; what does not fit is cut at the object's edge. Square
// brackets print as typed; only an object with variabili set replaces
// "[DATE]" with the date of preparation.
class TestoReport : public OggettoReport
{
public:
    TestoReport(const QString &nome, const QRectF &area) : OggettoReport(TipoOggetto::Testo, nome, area) {}

    QString testo() const { return righe.join(u'\n'); }
    // The whole text; line feeds part its lines.
    void impostaTesto(const QString &testo) { righe = testo.split(u'\n'); }

    QStringList righe;
    CarattereReport carattere;
    std::optional<ColoreReport> riempimento;
    Qt::Alignment allineamento = Qt::AlignLeft | Qt::AlignVCenter;
    // Height of one line; 0 prints the text as one line as high as the box.
    // With a line height, a text on a band that runs over the page goes on
    // line by line on the next pages.
    double altezzaRiga = 0;
    bool variabili = false;
};

class RettangoloReport : public OggettoReport
{
public:
    RettangoloReport(const QString &nome, const QRectF &area) : OggettoReport(TipoOggetto::Rettangolo, nome, area) {}
    std::optional<ColoreReport> riempimento;
    std::optional<ColoreReport> bordo;
    double spessoreBordo = 1;
};

// A picture, scaled into the object's box with its proportions kept and
// centred in it.
class ImmagineReport : public OggettoReport
{
public:
    ImmagineReport(const QString &nome, const QRectF &area) : OggettoReport(TipoOggetto::Immagine, nome, area) {}
    // dimensione is the picture's size in pixels.
    void impostaImmagine(std::shared_ptr<const QImage> immagine, const QSize &dimensione)
    {
        m_immagine = std::move(immagine);
        m_dimensione = m_immagine ? dimensione : QSize();
    }
    const std::shared_ptr<const QImage> &immagine() const { return m_immagine; }
    QSize dimensione() const { return m_dimensione; }

private:
    std::shared_ptr<const QImage> m_immagine;
    QSize m_dimensione;
};

enum class TipoBanda { TitoloReport, TestataPagina, DatiPrincipali, PiedeDati };

// A band: a strip as wide as the printable area, holding objects placed on
// it. Only the left, top and height of its area matter; the title band
// prints once at the top of the first page, a page header below it and at
// the top of every later page, each master data band once in its order, the
// footer right after them.
class BandaReport : public OggettoReport
{
public:
    BandaReport(const QString &nome, TipoBanda tipoBanda, double altezza)
        : OggettoReport(TipoOggetto::Banda, nome, QRectF(0, 0, 0, altezza)), tipoBanda(tipoBanda)
    {}
    double altezza() const { return area.height(); }
    void impostaAltezza(double altezza) { area.setHeight(altezza); }

    template<typename T> T *aggiungi(std::unique_ptr<T> oggetto)
    {
        T *p = oggetto.get();
        oggetti.push_back(std::move(oggetto));
        return p;
    }

    TipoBanda tipoBanda;
    std::vector<std::unique_ptr<OggettoReport>> oggetti;
};

// One positioned item of a prepared page, in report units from the top-left
// corner of the printable area.
struct VoceStampata {
    TipoOggetto tipo = TipoOggetto::Testo;
    QString nome; // the layout object it comes from
    QRectF area;
    // Texts: the lines, one every altezzaRiga (the whole box when 0).
    QStringList righe;
    CarattereReport carattere;
    Qt::Alignment allineamento;
    double altezzaRiga = 0;
    // Texts and rectangles.
    std::optional<ColoreReport> riempimento;
    std::optional<ColoreReport> bordo;
    double spessoreBordo = 0;
    // Pictures: where the picture stands, fitted into area.
    std::shared_ptr<const QImage> immagine;
    QRectF areaImmagine;
};

struct PaginaStampata {
    QSizeF formato; // the sheet as printed (landscape when wider), units
    QMarginsF margini; // units
    QList<VoceStampata> voci;

    // The items made from the layout object nome (without regard to case).
    QList<const VoceStampata *> vociDi(const QString &nome) const;
};

struct ReportPreparato {
    QString nome;
    QList<PaginaStampata> pagine;
    bool vuoto() const { return pagine.isEmpty(); }
};

enum class Orientamento { Verticale, Orizzontale };

class Report
{
public:
    explicit Report(const QString &nome) : nome(nome) {}
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    // The page: paper size as given portrait (width × height), orientation
    // and margins, all in units.
    QSizeF formato {ReportMm(210), ReportMm(297)};
    Orientamento orientamento = Orientamento::Verticale;
    QMarginsF margini {ReportMm(10), ReportMm(10), ReportMm(10), ReportMm(10)};
    QString nome;
    QString nomePagina = QStringLiteral("Page1");

    template<typename T> T *aggiungi(std::unique_ptr<T> oggetto)
    {
        T *p = oggetto.get();
        m_oggetti.push_back(std::move(oggetto));
        return p;
    }

    // The object or band named nome, without regard to case; null when
    // there is none or it is of another kind.
    OggettoReport *trova(const QString &nome) const;
    template<typename T> T *trova(const QString &nome) const { return dynamic_cast<T *>(trova(nome)); }
    // The same, throwing ErroreReport when it is missing.
    template<typename T> T &oggetto(const QString &nome) const
    {
        T *o = trova<T>(nome);
        if (!o)
            throw ErroreReport("oggetto del report mancante: " + nome.toStdString());
        return *o;
    }

    // The sheet as printed, orientation applied.
    QSizeF formatoStampato() const;
    QSizeF areaStampabile() const;

    // Lays the report out on pages: the objects on the page, then the bands
    // in their print order, splitting a master data band over as many pages
    // as it needs and repeating the page headers on every new page. Earlier prepared pages are discarded; "[DATE]" in
    // texts with variables becomes orologio's today as dd/mm/yyyy.
    const ReportPreparato &prepara(const IOrologio &orologio);
    const ReportPreparato &preparato() const { return m_preparato; }

private:
    std::vector<std::unique_ptr<OggettoReport>> m_oggetti; // objects on the page, then bands
    ReportPreparato m_preparato;
};
