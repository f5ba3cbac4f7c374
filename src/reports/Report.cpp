/*
 * Lays a report's objects out on printed pages. Report::prepara splits its objects into free
 * objects, placed at their own coordinates on every page, and bands, sorted by print order.
 * Impaginatore then walks the bands top to bottom, keeping a running height m_y. It starts a page
 * when a band overflows, repeats the page headers met so far, and splits a main-data band's text
 * line by line across pages. Each placed object becomes a VoceStampata carrying its translated
 * area and what is needed to draw it.
 */
#include "reports/Report.h"

#include "app/Orologio.h"
#include "app/Proporzioni.h"

#include <algorithm>
#include <cmath>

namespace {

// Room left for a length that is meant to fit exactly: heights come as sums
// and products of decimal lengths.
constexpr double Tolleranza = 1e-6;

// Titles print first, then page headers, main data and data footers. The stable sort in prepara
// keeps the declared order within each type, and a value outside the switch sorts last.
int OrdineDiStampa(TipoBanda tipo)
{
    switch (tipo) {
    case TipoBanda::TitoloReport:
        return 0;
    case TipoBanda::TestataPagina:
        return 1;
    case TipoBanda::DatiPrincipali:
        return 2;
    case TipoBanda::PiedeDati:
        return 3;
    }
    return 4;
}

// The lines of a text that its box can show.
int RigheVisibili(const TestoReport &testo)
{
    // With no line height, every line counts as visible. Otherwise a 30-high box with 10-high
    // lines shows floor(3 + 1e-6) = 3, and a 29.9999999-high box still shows 3 thanks to the
    // tolerance. The result is clamped to the lines present.
    if (testo.altezzaRiga <= 0)
        return static_cast<int>(testo.righe.size());
    const int entrano = static_cast<int>(std::floor(testo.area.height() / testo.altezzaRiga + Tolleranza));
    return std::clamp(entrano, 0, static_cast<int>(testo.righe.size()));
}

class Impaginatore
{
public:
    Impaginatore(const Report &report, const std::vector<const OggettoReport *> &sullaPagina, const QDate &oggi)
        : m_formato(report.formatoStampato()), m_margini(report.margini),
          m_altezzaUtile(report.areaStampabile().height()), m_sullaPagina(sullaPagina),
          m_data(oggi.toString(u"dd/MM/yyyy"))
    {}

    QList<PaginaStampata> pagine;

    // Free objects are placed at their own coordinates, then every header band met so far is
    // repeated below them, which also sets m_inizioPagina.
    void nuovaPagina()
    {
        pagine.append(PaginaStampata {m_formato, m_margini, {}});
        m_y = 0;
        for (const OggettoReport *oggetto : m_sullaPagina)
            piazza(*oggetto, QPointF(0, 0));
        piazzaTestate();
    }

    void banda(const BandaReport &banda)
    {
        if (pagine.isEmpty())
            nuovaPagina();
        if (banda.tipoBanda == TipoBanda::TestataPagina) {
            // Below the title on the first page, then at the top of every new one.
            m_testate.push_back(&banda);
            piazzaBanda(banda, nullptr);
            m_y += banda.altezza();
            // A header is placed wherever it is met, with no fit check, and the bands after it
            // begin below it.
            m_inizioPagina = m_y;
            return;
        }
        const double altezza = banda.altezza();
        // A band fits when its bottom reaches at most the usable height. With 100 usable, a
        // 20-high band fits at m_y 80 but not at 80.5.
        if (m_y + altezza <= m_altezzaUtile + Tolleranza) {
            piazzaBanda(banda, nullptr);
            m_y += altezza;
            return;
        }
        // Only a main-data band holding a text with a line height and at least one visible line
        // may be split; any other overflowing band moves whole.
        const TestoReport *divisibile = banda.tipoBanda == TipoBanda::DatiPrincipali ? TestoDivisibile(banda) : nullptr;
        if (!divisibile) {
            // A band that does not fit goes whole on the next page; one taller
            // than a page is cut at the page's end.
            if (m_y > m_inizioPagina)
                nuovaPagina();
            piazzaBanda(banda, nullptr);
            m_y += altezza;
            return;
        }
        dividi(banda, *divisibile);
    }

private:
    // The first qualifying text in the band's order is the one split; any other text prints whole
    // with the band's first part.
    static const TestoReport *TestoDivisibile(const BandaReport &banda)
    {
        for (const auto &oggetto : banda.oggetti) {
            if (oggetto->tipo() != TipoOggetto::Testo)
                continue;
            const auto &testo = static_cast<const TestoReport &>(*oggetto);
            if (testo.altezzaRiga > 0 && RigheVisibili(testo) > 0)
                return &testo;
        }
        return nullptr;
    }

    // The band's text goes on line by line over as many pages as it needs;
    // the other objects print with its first part, and the space the band
    // keeps below the text follows its last line.
    void dividi(const BandaReport &banda, const TestoReport &testo)
    {
        // With 100 usable height, m_y 80, the text 5 below the band's top, 5-high lines and 10
        // lines, the first pass fits floor((100−80−5)/5) = 3 lines, ends at m_y 100 and opens a
        // page. Later passes have sopra 0, so a page whose headers end at 20 could take 16 lines
        // and here takes the remaining 7.
        const int totale = RigheVisibili(testo);
        const double riga = testo.altezzaRiga;
        double sopra = testo.area.top();
        bool prima = true;
        int fatte = 0;
        while (fatte < totale) {
            int qui = static_cast<int>(std::floor((m_altezzaUtile - m_y - sopra) / riga + Tolleranza));
            qui = std::min(qui, totale - fatte);
            // With no room left, a page already holding bands is ended and the pass retried. On a
            // page with only headers one line prints regardless, so the loop always advances.
            if (qui <= 0) {
                if (m_y > m_inizioPagina) {
                    nuovaPagina();
                    continue;
                }
                qui = 1; // not one line fits on a whole page: it prints cut
            }
            // The band's other objects are placed once, at the band's top on the page that takes
            // the first lines.
            if (prima)
                piazzaBanda(banda, &testo);
            // Voce already keeps only the visible lines, with [DATE] filled in. The area is moved
            // to this part's top and cut to its lines, and mid keeps lines fatte to fatte+qui−1.
            VoceStampata voce = Voce(testo, QPointF(banda.area.left(), m_y));
            voce.area.moveTop(m_y + sopra);
            voce.area.setHeight(qui * riga);
            voce.righe = voce.righe.mid(fatte, qui);
            pagine.last().voci.append(std::move(voce));
            fatte += qui;
            m_y += sopra + qui * riga;
            prima = false;
            sopra = 0;
            if (fatte < totale)
                nuovaPagina();
        }
        // After the last part, m_y moves past the space the band keeps below its text; a text
        // reaching past the band's bottom adds nothing.
        m_y += std::max(0.0, banda.altezza() - testo.area.bottom());
    }

    void piazzaTestate()
    {
        for (const BandaReport *testata : m_testate) {
            piazzaBanda(*testata, nullptr);
            m_y += testata->altezza();
        }
        // Bands start here, so a page holding only headers is never ended for a band too tall to
        // fit, which would loop forever.
        m_inizioPagina = m_y;
    }

    void piazzaBanda(const BandaReport &banda, const TestoReport *salvo)
    {
        // salvo is the text being split, which dividi places part by part instead.
        for (const auto &oggetto : banda.oggetti)
            if (oggetto.get() != salvo)
                piazza(*oggetto, QPointF(banda.area.left(), m_y));
    }

    void piazza(const OggettoReport &oggetto, const QPointF &origine)
    {
        // A band found among a band's objects is skipped, along with everything it holds.
        if (oggetto.tipo() == TipoOggetto::Banda)
            return;
        pagine.last().voci.append(Voce(oggetto, origine));
    }

    VoceStampata Voce(const OggettoReport &oggetto, const QPointF &origine) const
    {
        VoceStampata voce;
        voce.tipo = oggetto.tipo();
        voce.nome = oggetto.nome;
        // The object's area is shifted by the band's left edge and the current m_y, or by nothing
        // for free objects.
        voce.area = oggetto.area.translated(origine);
        switch (oggetto.tipo()) {
        case TipoOggetto::Testo: {
            const auto &testo = static_cast<const TestoReport &>(oggetto);
            voce.righe = testo.righe.mid(0, RigheVisibili(testo));
            // Only texts marked variabili get [DATE] replaced, in every visible line, by the date
            // formatted dd/MM/yyyy when the Impaginatore was built.
            if (testo.variabili)
                for (QString &riga : voce.righe)
                    riga.replace(QStringLiteral("[DATE]"), m_data);
            voce.carattere = testo.carattere;
            voce.allineamento = testo.allineamento;
            voce.altezzaRiga = testo.altezzaRiga;
            voce.riempimento = testo.riempimento;
            break;
        }
        case TipoOggetto::Rettangolo: {
            const auto &rettangolo = static_cast<const RettangoloReport &>(oggetto);
            voce.riempimento = rettangolo.riempimento;
            voce.bordo = rettangolo.bordo;
            voce.spessoreBordo = rettangolo.spessoreBordo;
            break;
        }
        case TipoOggetto::Immagine: {
            const auto &immagine = static_cast<const ImmagineReport &>(oggetto);
            voce.immagine = immagine.immagine();
            voce.areaImmagine = AdattaProporzioni(QSizeF(immagine.dimensione()), voce.area);
            break;
        }
        case TipoOggetto::Banda:
            break;
        }
        return voce;
    }

    QSizeF m_formato;
    QMarginsF m_margini;
    double m_altezzaUtile;
    // Refers to the vector built in prepara, which outlives the Impaginatore.
    const std::vector<const OggettoReport *> &m_sullaPagina;
    QString m_data;
    double m_y = 0;
    // Where the bands of the page begin, below its headers.
    double m_inizioPagina = 0;
    // Headers met so far, in order, repeated on each new page; they point into bands owned by the
    // report.
    std::vector<const BandaReport *> m_testate;
};

} // namespace

// Names match case-insensitively. The pointers lead into voci and stay valid only while this
// page's list is unchanged.
QList<const VoceStampata *> PaginaStampata::vociDi(const QString &nome) const
{
    QList<const VoceStampata *> trovate;
    for (const VoceStampata &voce : voci)
        if (voce.nome.compare(nome, Qt::CaseInsensitive) == 0)
            trovate << &voce;
    return trovate;
}

// Checks each top-level object and, if it is a band, its direct children before moving on. The
// first case-insensitive match wins, and objects deeper than that are not searched.
OggettoReport *Report::trova(const QString &nome) const
{
    for (const auto &oggetto : m_oggetti) {
        if (oggetto->nome.compare(nome, Qt::CaseInsensitive) == 0)
            return oggetto.get();
        if (oggetto->tipo() != TipoOggetto::Banda)
            continue;
        for (const auto &figlio : static_cast<const BandaReport &>(*oggetto).oggetti)
            if (figlio->nome.compare(nome, Qt::CaseInsensitive) == 0)
                return figlio.get();
    }
    return nullptr;
}

QSizeF Report::formatoStampato() const
{
    // A 210×297 format asked for as Orizzontale is not wide, so it is transposed to 297×210. A
    // format already matching its orientation is kept as it is.
    const bool largo = formato.width() > formato.height();
    const bool orizzontale = orientamento == Orientamento::Orizzontale;
    return largo == orizzontale ? formato : formato.transposed();
}

QSizeF Report::areaStampabile() const
{
    const QSizeF foglio = formatoStampato();
    // Margins larger than the sheet give an empty or negative size, which prepara refuses.
    return {foglio.width() - margini.left() - margini.right(), foglio.height() - margini.top() - margini.bottom()};
}

const ReportPreparato &Report::prepara(const IOrologio &orologio)
{
    // Cleared first, so a throw below leaves no pages from an earlier run.
    m_preparato = {};
    if (areaStampabile().isEmpty())
        throw ErroreReport("pagina del report senza area stampabile");
    std::vector<const OggettoReport *> sullaPagina;
    std::vector<const BandaReport *> bande;
    for (const auto &oggetto : m_oggetti) {
        if (oggetto->tipo() == TipoOggetto::Banda)
            bande.push_back(static_cast<const BandaReport *>(oggetto.get()));
        else
            sullaPagina.push_back(oggetto.get());
    }
    std::stable_sort(bande.begin(), bande.end(), [](const BandaReport *a, const BandaReport *b) {
        return OrdineDiStampa(a->tipoBanda) < OrdineDiStampa(b->tipoBanda);
    });
    Impaginatore impaginatore(*this, sullaPagina, orologio.oggi());
    // The first page opens before any band, so a report with no bands still gives one page of its
    // free objects.
    impaginatore.nuovaPagina();
    for (const BandaReport *banda : bande)
        impaginatore.banda(*banda);
    // The returned reference stays valid until the next prepara replaces m_preparato.
    m_preparato = ReportPreparato {nome, std::move(impaginatore.pagine)};
    return m_preparato;
}
