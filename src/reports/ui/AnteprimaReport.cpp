/*
 * Shows prepared pages in a scrollable, zoomable dialog and hands them to a print callback.
 * TPagineAnteprima is a widget as tall as all the pages stacked with grey gaps. It resizes itself
 * on each zoom change and paints only the pages the exposed area reaches. AnteprimaReport puts it
 * in a scroll area under a button bar and fits the first page to the view on show and on resize
 * until a zoom button is pressed. Every zoom change is followed by aggiornaZoom, so the label and
 * buttons stay in step.
 */
#include "reports/ui/AnteprimaReport.h"

#include "app/ui/UiApplicazione.h"
#include "reports/ui/UscitaReport.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace {

constexpr int Spazio = 16; // grey ground around and between the pages
const QColor Grigio(0x80, 0x80, 0x80);
// The steps must stay ascending: the zoom buttons search this list forwards and backwards for the
// next step.
constexpr std::array<double, 9> Zoom {0.25, 0.5, 0.75, 1, 1.25, 1.5, 2, 3, 4};

QSize DimensionePagina(const PaginaStampata &pagina, double zoom)
{
    // Pixels are units times zoom, rounded: at zoom 1 an A4 landscape page of 1122.52 × 793.70
    // units becomes 1123 × 794 pixels.
    return (pagina.formato * zoom).toSize();
}

} // namespace

TPagineAnteprima::TPagineAnteprima(const ReportPreparato &report, QWidget *genitore)
    : QWidget(genitore), m_report(report)
{
    impostaZoom(1);
}

void TPagineAnteprima::impostaZoom(double zoom)
{
    m_zoom = zoom;
    int larghezza = 0;
    int altezza = Spazio;
    for (const PaginaStampata &pagina : m_report.pagine) {
        const QSize dimensione = DimensionePagina(pagina, zoom);
        larghezza = std::max(larghezza, dimensione.width());
        altezza += dimensione.height() + Spazio;
    }
    // Two such pages at zoom 1 make the widget 1123 + 32 = 1155 wide and 16 + 2 × (794 + 16) =
    // 1636 high; the scroll area scrolls over it.
    setFixedSize(larghezza + 2 * Spazio, altezza);
    update();
}

// n must be a valid page index; y is rebuilt by summing the pages above, stacked the same way
// paintEvent stacks them.
QRect TPagineAnteprima::areaPagina(int n) const
{
    int y = Spazio;
    for (int i = 0; i < n; ++i)
        y += DimensionePagina(m_report.pagine[i], m_zoom).height() + Spazio;
    const QSize dimensione = DimensionePagina(m_report.pagine[n], m_zoom);
    return {(width() - dimensione.width()) / 2, y, dimensione.width(), dimensione.height()};
}

void TPagineAnteprima::paintEvent(QPaintEvent *evento)
{
    QPainter painter(this);
    painter.fillRect(evento->rect(), Grigio);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    int y = Spazio;
    for (const PaginaStampata &pagina : m_report.pagine) {
        const QSize dimensione = DimensionePagina(pagina, m_zoom);
        const QRect area((width() - dimensione.width()) / 2, y, dimensione.width(), dimensione.height());
        y += dimensione.height() + Spazio;
        // Pages are stacked downwards, so once one starts below the exposed area no later page can
        // show.
        if (area.top() > evento->rect().bottom())
            break;
        if (!area.intersects(evento->rect()))
            continue;
        painter.fillRect(area, Qt::white);
        // Saving around the clip keeps one page's clip from cutting off the next page.
        painter.save();
        painter.setClipRect(area);
        DipingiPagina(painter, pagina, area);
        painter.restore();
    }
}

AnteprimaReport::AnteprimaReport(const ReportPreparato &report, Stampa stampa, QWidget *genitore)
    : QDialog(genitore), m_report(report), m_stampa(std::move(stampa))
{
    setObjectName(QStringLiteral("AnteprimaReport"));
    setWindowTitle(QStringLiteral(" Anteprima di stampa"));
    setModal(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    auto *colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(0);
    auto *barra = new QWidget(this);
    barra->setObjectName(QStringLiteral("panComandi"));
    auto *riga = new QHBoxLayout(barra);
    const auto pulsante = [barra, riga](const char *nome, const QString &testo) {
        auto *p = new QPushButton(testo, barra);
        p->setObjectName(QString::fromLatin1(nome));
        // No button becomes the dialog's default on focus.
        p->setAutoDefault(false);
        riga->addWidget(p);
        return p;
    };
    btnStampa = pulsante("btnStampa", QStringLiteral("Stampa..."));
    riga->addSpacing(16);
    btnZoomMeno = pulsante("btnZoomMeno", QStringLiteral("Riduci"));
    lblZoom = new QLabel(barra);
    lblZoom->setObjectName(QStringLiteral("lblZoom"));
    lblZoom->setMinimumWidth(48);
    lblZoom->setAlignment(Qt::AlignCenter);
    riga->addWidget(lblZoom);
    btnZoomPiu = pulsante("btnZoomPiu", QStringLiteral("Ingrandisci"));
    riga->addSpacing(16);
    btnSchermoIntero = pulsante("btnSchermoIntero", QStringLiteral("Schermo intero"));
    btnSchermoIntero->setCheckable(true);
    riga->addStretch(1);
    btnChiudi = pulsante("btnChiudi", QStringLiteral("Chiudi"));
    colonna->addWidget(barra);

    panScorrimento = new QScrollArea(this);
    panScorrimento->setObjectName(QStringLiteral("panScorrimento"));
    panScorrimento->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QPalette sfondo = panScorrimento->palette();
    sfondo.setColor(QPalette::Dark, Grigio);
    panScorrimento->setPalette(sfondo);
    // The Dark role gets the same grey the pages widget paints, so the area beside a narrow page
    // matches the gaps.
    panScorrimento->setBackgroundRole(QPalette::Dark);
    panPagine = new TPagineAnteprima(m_report, panScorrimento);
    panPagine->setObjectName(QStringLiteral("panPagine"));
    panScorrimento->setWidget(panPagine);
    colonna->addWidget(panScorrimento, 1);
    aggiornaZoom();
    resize(1000, 700);

    connect(btnStampa, &QPushButton::clicked, this, &AnteprimaReport::btnStampaClick);
    connect(btnZoomMeno, &QPushButton::clicked, this, &AnteprimaReport::btnZoomMenoClick);
    connect(btnZoomPiu, &QPushButton::clicked, this, &AnteprimaReport::btnZoomPiuClick);
    connect(btnSchermoIntero, &QPushButton::clicked, this, &AnteprimaReport::btnSchermoInteroClick);
    connect(btnChiudi, &QPushButton::clicked, this, &QDialog::accept);
}

void AnteprimaReport::btnStampaClick()
{
    if (!m_stampa)
        return;
    try {
        m_stampa(this, m_report);
    } catch (const ErroreReport &) {
        Orvanta().messaggi().avviso(QStringLiteral("Attenzione: la stampa non è andata a buon fine."));
    }
}

void AnteprimaReport::btnZoomMenoClick()
{
    // Once this is set, showing or resizing the dialog no longer refits the page.
    m_zoomScelto = true;
    // Takes the largest step below the current zoom, so a fitted 0.779 goes to 0.75 and 1 goes to
    // 0.75. At 0.25 none is found and the zoom stays. The 1e-9 keeps a step from matching itself.
    const auto it = std::find_if(Zoom.rbegin(), Zoom.rend(), [this](double z) { return z < panPagine->zoom() - 1e-9; });
    if (it != Zoom.rend())
        panPagine->impostaZoom(*it);
    aggiornaZoom();
}

void AnteprimaReport::btnZoomPiuClick()
{
    m_zoomScelto = true;
    // The mirror image: the smallest step above, so 0.779 goes to 1, and at 4 nothing changes.
    const auto it = std::find_if(Zoom.begin(), Zoom.end(), [this](double z) { return z > panPagine->zoom() + 1e-9; });
    if (it != Zoom.end())
        panPagine->impostaZoom(*it);
    aggiornaZoom();
}

void AnteprimaReport::btnSchermoInteroClick()
{
    if (isFullScreen())
        setWindowState((windowState() & ~Qt::WindowFullScreen) | Qt::WindowMaximized);
    else
        setWindowState(windowState() | Qt::WindowFullScreen);
    btnSchermoIntero->setChecked(isFullScreen() || windowState().testFlag(Qt::WindowFullScreen));
}

void AnteprimaReport::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (!m_zoomScelto)
        adattaPagina();
}

void AnteprimaReport::resizeEvent(QResizeEvent *evento)
{
    QDialog::resizeEvent(evento);
    if (!m_zoomScelto && isVisible())
        adattaPagina();
}

void AnteprimaReport::adattaPagina()
{
    // Until the user picks a zoom, the first page is in view whole, however
    // large the window is; the zoom buttons then go on from the steps.
    if (m_report.pagine.isEmpty())
        return;
    const QSizeF pagina = m_report.pagine.front().formato;
    if (pagina.isEmpty())
        return;
    // The width of a vertical scrollbar is taken off up front, so the fit still holds when one
    // appears.
    const QSize vista = panScorrimento->maximumViewportSize()
        - QSize(panScorrimento->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, panScorrimento), 0);
    // The tighter fit wins, after a grey margin on each side. A 984 × 650 view and an A4 landscape
    // page give min(952 / 1122.52, 618 / 793.70) ≈ min(0.848, 0.779) = 0.779, then it is clamped
    // to 0.25–4.
    const double zoom =
        std::min((vista.width() - 2 * Spazio) / pagina.width(), (vista.height() - 2 * Spazio) / pagina.height());
    panPagine->impostaZoom(std::clamp(zoom, Zoom.front(), Zoom.back()));
    aggiornaZoom();
}

void AnteprimaReport::aggiornaZoom()
{
    // The label rounds, so 0.779 shows as "78%".
    lblZoom->setText(QString::number(qRound(panPagine->zoom() * 100)) + u'%');
    // The tolerance disables Riduci at exactly 0.25 and Ingrandisci at exactly 4, which a clamped
    // fit can reach.
    btnZoomMeno->setEnabled(panPagine->zoom() > Zoom.front() + 1e-9);
    btnZoomPiu->setEnabled(panPagine->zoom() < Zoom.back() - 1e-9);
}
