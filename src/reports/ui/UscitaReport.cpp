/*
 * Paints prepared report pages onto any paint device, prints them through the print dialog, and
 * opens the preview. DipingiPagina maps each item's box from page units into the device rectangle
 * and hands text and pictures to two helpers. StampaPagine drives a paged device page by page: it
 * sets each sheet's layout, paints it with DipingiPagina and opens the next page.
 * UscitaReportQt::stampa and anteprima refuse an empty report. StampaReportLista fills a list
 * report, prepares it and prints it, turning an ErroreReport into a warning message.
 */
#include "reports/ui/UscitaReport.h"

#include "app/ui/UiApplicazione.h"
#include "reports/ReportLista.h"
#include "reports/ui/AnteprimaReport.h"

#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

namespace {

constexpr double MassimoPuntiPerPollice = 300;

QColor Colore(ColoreReport colore)
{
    // QRgb is 0xAARRGGBB, so OR-ing in a full alpha byte makes every report colour opaque whatever
    // the top byte of colore held.
    return QColor::fromRgb(static_cast<QRgb>(colore | 0xFF000000u));
}

void DipingiTesto(QPainter &painter, const VoceStampata &voce, const QRectF &area, double scala, double dpi)
{
    if (voce.riempimento)
        painter.fillRect(area, Colore(*voce.riempimento));
    if (voce.righe.isEmpty())
        return;
    // The font, pen and clip are set only when there is text; a box with lines but no fill still
    // paints its lines.
    QFont font(voce.carattere.famiglia);
    // A point size resolves through the device's resolution; the sheet may
    // be painted larger or smaller than it is.
    font.setPointSizeF(voce.carattere.punti * UnitaPerPollice * scala / dpi);
    font.setBold(voce.carattere.grassetto);
    painter.setFont(font);
    painter.setPen(Colore(voce.carattere.colore));
    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
    // With no row height the first line takes the whole box; any further lines start below the box
    // and are clipped away.
    const double riga = voce.altezzaRiga > 0 ? voce.altezzaRiga * scala : area.height();
    const int flag = static_cast<int>(voce.allineamento) | Qt::TextSingleLine;
    QRectF rigaArea(area.left(), area.top(), area.width(), riga);
    // Only the rows meeting the visible part of the clip are drawn. Rows are stacked downward, so
    // the first row below it ends the loop; in a long preview page only the rows on screen cost a
    // drawText.
    const QRectF visibile = painter.clipBoundingRect().isEmpty() ? area : painter.clipBoundingRect();
    for (const QString &testo : voce.righe) {
        if (rigaArea.top() > visibile.bottom())
            break;
        if (rigaArea.bottom() >= visibile.top())
            painter.drawText(rigaArea, flag, testo);
        rigaArea.translate(0, riga);
    }
    painter.restore();
}

void DipingiImmagine(QPainter &painter, const VoceStampata &voce, const QRectF &area, double scala)
{
    if (!voce.immagine || voce.immagine->isNull() || area.isEmpty())
        return;
    // Never more pixels than the device shows, nor than 300 dpi on paper: a
    // large photo is scaled down once, here, and the copy lives only while
    // it is drawn.
    const double perUnita = std::min(scala, MassimoPuntiPerPollice / UnitaPerPollice);
    // The minimum of 1 keeps a box narrower than one pixel from asking for a zero-sized image.
    const QSize bersaglio(std::max(1, qRound(area.width() / scala * perUnita)),
                          std::max(1, qRound(area.height() / scala * perUnita)));
    const QImage &immagine = *voce.immagine;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (immagine.width() > bersaglio.width() || immagine.height() > bersaglio.height())
        painter.drawImage(area, immagine.scaled(bersaglio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    else
        painter.drawImage(area, immagine);
    painter.restore();
}

} // namespace

void DipingiPagina(QPainter &painter, const PaginaStampata &pagina, const QRectF &carta)
{
    if (pagina.formato.isEmpty())
        return;
    // The scale comes from the width alone and serves both directions. Example: a sheet 1000 units
    // wide painted into 2000 device pixels gives scala 2, so an item 50 units tall covers 100
    // pixels.
    const double scala = carta.width() / pagina.formato.width();
    // A painter with no device has no resolution; UnitaPerPollice is used in its place.
    const double dpi = painter.device() ? painter.device()->logicalDpiY() : UnitaPerPollice;
    // Item areas are measured from the margin corner, not from the sheet's edge, so the margins,
    // scaled, are added to the origin once here.
    const QPointF origine = carta.topLeft() + QPointF(pagina.margini.left(), pagina.margini.top()) * scala;
    const auto mappa = [&](const QRectF &r) { return QRectF(origine + r.topLeft() * scala, r.size() * scala); };
    for (const VoceStampata &voce : pagina.voci) {
        const QRectF area = mappa(voce.area);
        switch (voce.tipo) {
        case TipoOggetto::Rettangolo:
            if (voce.riempimento)
                painter.fillRect(area, Colore(*voce.riempimento));
            if (voce.bordo) {
                painter.save();
                QPen penna(Colore(*voce.bordo));
                // A negative border thickness is clamped to 0, which QPen draws as a cosmetic
                // one-pixel line.
                penna.setWidthF(std::max(voce.spessoreBordo * scala, 0.0));
                penna.setJoinStyle(Qt::MiterJoin);
                painter.setPen(penna);
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(area);
                painter.restore();
            }
            break;
        case TipoOggetto::Testo:
            DipingiTesto(painter, voce, area, scala, dpi);
            break;
        case TipoOggetto::Immagine:
            // A picture is drawn in its own areaImmagine, not in the item's outer area, which may
            // also hold other space.
            DipingiImmagine(painter, voce, mappa(voce.areaImmagine), scala);
            break;
        // Bands carry no drawing of their own; their contents arrive as separate items.
        case TipoOggetto::Banda:
            break;
        }
    }
}

namespace {

QPageLayout Impaginazione(const PaginaStampata &pagina)
{
    const double mm = 25.4 / UnitaPerPollice;
    const QSizeF foglio = pagina.formato * mm;
    // QPageSize wants the portrait dimensions, so a wider sheet is turned and flagged Landscape.
    // Example: a 297 × 210 mm sheet becomes a 210 × 297 mm page in landscape.
    const bool orizzontale = foglio.width() > foglio.height();
    const QSizeF verticale = orizzontale ? foglio.transposed() : foglio;
    return QPageLayout(QPageSize(verticale, QPageSize::Millimeter),
                       orizzontale ? QPageLayout::Landscape : QPageLayout::Portrait, pagina.margini * mm,
                       QPageLayout::Millimeter);
}

} // namespace

int StampaPagine(QPagedPaintDevice &dispositivo, const ReportPreparato &report, const QPageRanges &scelte)
{
    QPainter painter;
    int dipinte = 0;
    for (qsizetype n = 0; n < report.pagine.size(); ++n) {
        // Pages in scelte are numbered from 1; an empty scelte lets every page through.
        if (!scelte.isEmpty() && !scelte.contains(static_cast<int>(n + 1)))
            continue;
        const PaginaStampata &pagina = report.pagine[n];
        const QPageLayout impaginazione = Impaginazione(pagina);
        if (dipinte == 0) {
            // The first page's layout must be set before begin(), since begin() opens the first
            // sheet with whatever layout the device then holds.
            dispositivo.setPageLayout(impaginazione);
            if (!painter.begin(&dispositivo))
                throw ErroreReport("impossibile disegnare sul dispositivo di stampa");
        } else {
            // The layout is changed before newPage() so the new sheet takes it, and only when it
            // differs from the current one.
            if (!dispositivo.pageLayout().isEquivalentTo(impaginazione))
                dispositivo.setPageLayout(impaginazione);
            if (!dispositivo.newPage())
                throw ErroreReport("impossibile aggiungere una pagina");
        }
        // The painter stands at the corner of the printable area, which the
        // device may have moved inward from the page's own margins.
        const int risoluzione = dispositivo.logicalDpiX();
        const QRect intero = dispositivo.pageLayout().fullRectPixels(risoluzione);
        const QRect stampabile = dispositivo.pageLayout().paintRectPixels(risoluzione);
        // The painter's origin is the corner of the printable area. Shifting the full page back by
        // that corner lets DipingiPagina place items against the sheet's edge. Example: printable
        // area starting at (50, 50) pixels gives carta at (-50, -50).
        DipingiPagina(painter, pagina, QRectF(intero).translated(-stampabile.topLeft()));
        ++dipinte;
    }
    // If no page was chosen, the painter never began and there is nothing to end; 0 is returned.
    if (painter.isActive() && !painter.end())
        throw ErroreReport("stampa non completata");
    return dipinte;
}

void StampaSuStampante(QPrinter &stampante, const ReportPreparato &report)
{
    // Only an explicit page range limits printing; every other print range prints all pages.
    const QPageRanges scelte = stampante.printRange() == QPrinter::PageRange ? stampante.pageRanges() : QPageRanges();
    StampaPagine(stampante, report, scelte);
    // Some printer failures surface only after painting ends, so the state is checked once
    // StampaPagine returns.
    if (stampante.printerState() == QPrinter::Error)
        throw ErroreReport("errore della stampante");
}

void UscitaReportQt::stampa(QWidget *genitore, const ReportPreparato &report)
{
    if (report.vuoto())
        throw ErroreReport("report senza pagine");
    // A printer made with no name is the system's default printer; with no
    // printer installed, the dialog still offers printing to a PDF file.
    QPrinter stampante(QPrinter::HighResolution);
    stampante.setDocName(report.nome);
    // The first page's layout is preset so the dialog opens showing that paper and orientation.
    stampante.setPageLayout(Impaginazione(report.pagine.first()));
    QPrintDialog dialogo(&stampante, genitore);
    dialogo.setOption(QAbstractPrintDialog::PrintPageRange);
    dialogo.setMinMax(1, static_cast<int>(report.pagine.size()));
    // A cancelled dialog prints nothing and is not an error.
    if (dialogo.exec() != QDialog::Accepted)
        return;
    StampaSuStampante(stampante, report);
}

void UscitaReportQt::anteprima(QWidget *genitore, const ReportPreparato &report)
{
    if (report.vuoto())
        throw ErroreReport("report senza pagine");
    AnteprimaReport finestra(
        report, [this](QWidget *w, const ReportPreparato &r) { stampa(w, r); }, genitore);
    finestra.setWindowState(finestra.windowState() | Qt::WindowMaximized);
    finestra.exec();
}

void StampaReportLista(QWidget *finestra, Report &frxReport, const ReportLista &lista)
{
    try {
        RiempiReportLista(frxReport, lista);
        Orvanta().report().stampa(finestra, frxReport.prepara(Orvanta().orologio()));
    } catch (const ErroreReport &) {
        Orvanta().messaggi().avviso(QStringLiteral("Attenzione: la stampa non è andata a buon fine."));
    }
}
