#include "reports/ui/UscitaReport.h"

#include "app/ui/UiApplicazione.h"
#include "reports/ReportLista.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace {

QFont Carattere(const QString &famiglia, double punti, bool grassetto)
{
    QFont font(famiglia);
    font.setPointSizeF(punti);
    font.setBold(grassetto);
    return font;
}

// A slate grey bar with a white, bold, centred text.
void Barra(QPainter &painter, const QRectF &area, const QString &testo, double punti)
{
    painter.fillRect(area, QColor(0x70, 0x80, 0x90));
    painter.setPen(Qt::white);
    painter.setFont(Carattere(QStringLiteral("Verdana"), punti, true));
    painter.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, testo);
}

} // namespace

int DipingiReportLista(QPagedPaintDevice &dispositivo, const ReportLista &report, const QDate &oggi, int daPagina,
                       int aPagina)
{
    using namespace ReportListaLayout;
    dispositivo.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10),
                                          QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&dispositivo))
        return 0;
    // Report units (1/96 inch) to device pixels, inside the margins.
    const double k = dispositivo.logicalDpiX() / 96.0;
    const auto area = [k](double x, double y, double w, double h) { return QRectF(x * k, y * k, w * k, h * k); };

    const QList<PaginaReport> pagine = ImpaginaReportLista(static_cast<int>(report.righe.size()));
    const QFont corpo = Carattere(QStringLiteral("Courier New"), 8, false);
    int dipinte = 0;
    for (qsizetype n = 0; n < pagine.size(); ++n) {
        if ((daPagina > 0 && n + 1 < daPagina) || (aPagina > 0 && n + 1 > aPagina))
            continue;
        const PaginaReport &pagina = pagine[n];
        if (dipinte++ > 0)
            dispositivo.newPage();
        double y = 0;
        if (pagina.titolo) {
            Barra(painter, area(7.55906, 3.77953, 1031.81169, 18.89765), report.titolo, 9);
            y += AltezzaTitolo;
        }
        painter.setPen(Qt::black);
        painter.setFont(corpo);
        painter.save();
        painter.setClipRect(area(11.33859, y, 1031.81169, AltezzaUtile - y));
        for (int i = 0; i < pagina.righe; ++i) {
            painter.drawText(area(11.33859, y, 1031.81169, AltezzaRiga), Qt::AlignLeft | Qt::AlignVCenter,
                             report.righe[pagina.primaRiga + i]);
            y += AltezzaRiga;
        }
        painter.restore();
        if (pagina.piede) {
            if (pagina.righe > 0 || pagina.titolo)
                y += SpazioCorpo;
            Barra(painter, area(11.33859, y + 7.55906, 1028.03216, 18.89765),
                  u"Stampa eseguita in data " + oggi.toString(u"dd/MM/yyyy"), 8);
        }
    }
    painter.end();
    return dipinte;
}

void UscitaReportQt::stampa(QWidget *genitore, const ReportLista &report)
{
    QPrinter stampante(QPrinter::HighResolution);
    stampante.setDocName(QStringLiteral("Riepilogo dati"));
    stampante.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10),
                                        QPageLayout::Millimeter));
    QPrintDialog dialogo(&stampante, genitore);
    dialogo.setMinMax(1, static_cast<int>(ImpaginaReportLista(static_cast<int>(report.righe.size())).size()));
    if (dialogo.exec() != QDialog::Accepted)
        return;
    const bool intervallo = stampante.printRange() == QPrinter::PageRange;
    DipingiReportLista(stampante, report, m_orologio.oggi(), intervallo ? stampante.fromPage() : 0,
                       intervallo ? stampante.toPage() : 0);
}
