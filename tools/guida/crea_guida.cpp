// Renders the user guide: an HTML source with the program's logo on its
// first page, laid out on A4 pages with their numbers, written as a PDF. A
// heading never stays alone at the foot of a page, and a page break never
// cuts through a row of a table.

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgRenderer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextStream>
#include <QTextTable>
#include <QUrl>

namespace {

// A4 in the document's units (1/96 inch), and the margin inside it.
constexpr qreal LarghezzaPagina = 210 / 25.4 * 96;
constexpr qreal AltezzaPagina = 297 / 25.4 * 96;
constexpr qreal Margine = 20 / 25.4 * 96;

QImage Logo(const QString &percorso)
{
    QSvgRenderer svg(percorso);
    if (!svg.isValid())
        return {};
    // Drawn at a high resolution so that it stays sharp when printed.
    QImage immagine(svg.defaultSize() * 3, QImage::Format_ARGB32_Premultiplied);
    immagine.fill(Qt::transparent);
    QPainter pittore(&immagine);
    pittore.setRenderHint(QPainter::Antialiasing);
    svg.render(&pittore);
    return immagine;
}

// The page (from 0) on which the block's first line stands, or its last. A
// line that does not fit at the foot of a page is moved down to the next
// page inside its block, so the block's own top does not tell.
int Pagina(const QTextDocument &documento, const QTextBlock &blocco, bool ultima = false)
{
    const qreal inizio = documento.documentLayout()->blockBoundingRect(blocco).top();
    const QTextLayout *disposizione = blocco.layout();
    if (!disposizione || disposizione->lineCount() == 0)
        return int(inizio / AltezzaPagina);
    const QTextLine riga = disposizione->lineAt(ultima ? disposizione->lineCount() - 1 : 0);
    const qreal y = inizio + riga.y() + (ultima ? riga.height() - 1 : 0);
    return int(y / AltezzaPagina);
}

// True when a page break cuts through one of the table's rows.
bool RigaTagliata(const QTextDocument &documento, QTextTable *tabella)
{
    for (int riga = 0; riga < tabella->rows(); ++riga) {
        int prima = INT_MAX;
        int ultima = -1;
        for (int colonna = 0; colonna < tabella->columns(); ++colonna) {
            const QTextTableCell cella = tabella->cellAt(riga, colonna);
            prima = qMin(prima, Pagina(documento, documento.findBlock(cella.firstPosition())));
            ultima = qMax(ultima, Pagina(documento, documento.findBlock(cella.lastPosition()), true));
        }
        if (ultima > prima)
            return true;
    }
    return false;
}

// The first block that must begin a new page: a heading whose text follows
// on the next page, or the block that introduces a table cut through a row;
// an invalid block when there is none.
QTextBlock DaPortareAPaginaNuova(const QTextDocument &documento)
{
    // The layout goes on lazily after a change: finish it before measuring.
    documento.documentLayout()->documentSize();
    for (QTextBlock blocco = documento.begin(); blocco.isValid(); blocco = blocco.next()) {
        const QTextBlock seguente = blocco.next();
        if (blocco.blockFormat().headingLevel() > 0 && seguente.isValid()
            && Pagina(documento, seguente) > Pagina(documento, blocco))
            return blocco;
        QTextTable *tabella = QTextCursor(blocco).currentTable();
        const bool inizioTabella =
            tabella && blocco.previous().isValid() && QTextCursor(blocco.previous()).currentTable() != tabella;
        if (inizioTabella && RigaTagliata(documento, tabella))
            return blocco.previous();
    }
    return {};
}

// Lays the document out on A4 pages, moving headings and tables to the next
// page where they would be cut.
void Impagina(QTextDocument &documento)
{
    QTextFrameFormat cornice = documento.rootFrame()->frameFormat();
    cornice.setMargin(Margine);
    documento.rootFrame()->setFrameFormat(cornice);
    documento.setPageSize(QSizeF(LarghezzaPagina, AltezzaPagina));
    QTextBlockFormat aCapo;
    aCapo.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    for (;;) {
        const QTextBlock blocco = DaPortareAPaginaNuova(documento);
        // A block that already begins a page cannot be helped: stop there.
        if (!blocco.isValid() || (blocco.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore))
            return;
        QTextCursor(blocco).mergeBlockFormat(aCapo);
    }
}

// Paints every page, with its number at the foot, on a PDF of A4 pages.
bool Stampa(const QTextDocument &documento, const QString &destinazione)
{
    QPdfWriter pdf(destinazione);
    pdf.setTitle(QStringLiteral("Orvanta - Guida all'utilizzo del software"));
    pdf.setCreator(QStringLiteral("Orvanta Software"));
    pdf.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    pdf.setResolution(300);
    QPainter pittore;
    if (!pittore.begin(&pdf))
        return false;
    pittore.scale(pdf.width() / LarghezzaPagina, pdf.height() / AltezzaPagina);
    for (int pagina = 0; pagina < documento.pageCount(); ++pagina) {
        if (pagina > 0 && !pdf.newPage())
            return false;
        const QRectF vista(0, pagina * AltezzaPagina, LarghezzaPagina, AltezzaPagina);
        pittore.save();
        pittore.translate(0, -vista.top());
        pittore.setClipRect(vista);
        QAbstractTextDocumentLayout::PaintContext contesto;
        contesto.clip = vista;
        contesto.palette.setColor(QPalette::Text, Qt::black);
        documento.documentLayout()->draw(&pittore, contesto);
        pittore.restore();
        // The painter's units are those of the document, 1/96 inch: a font
        // sized in points would grow with the PDF's resolution.
        QFont carattere = documento.defaultFont();
        carattere.setPixelSize(qRound(carattere.pointSizeF() * 96 / 72));
        pittore.setFont(carattere);
        const QString numero = QString::number(pagina + 1);
        pittore.drawText(QPointF(LarghezzaPagina - Margine - pittore.fontMetrics().horizontalAdvance(numero),
                                 AltezzaPagina - Margine / 2),
                         numero);
    }
    return pittore.end();
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication applicazione(argc, argv);
    QTextStream errori(stderr);
    if (argc != 4) {
        errori << "uso: orv_crea_guida <Guida.html> <logo.svg> <Guida.pdf>\n";
        return 2;
    }
    const QString sorgente = QString::fromLocal8Bit(argv[1]);
    const QString logo = QString::fromLocal8Bit(argv[2]);
    const QString destinazione = QString::fromLocal8Bit(argv[3]);

    QFile file(sorgente);
    if (!file.open(QIODevice::ReadOnly)) {
        errori << "impossibile leggere " << sorgente << '\n';
        return 1;
    }
    const QString html = QString::fromUtf8(file.readAll());

    QTextDocument documento;
    QFont carattere(QStringLiteral("DejaVu Sans"));
    carattere.setPointSizeF(10);
    documento.setDefaultFont(carattere);
    const QImage immagine = Logo(logo);
    if (immagine.isNull()) {
        errori << "logo non valido: " << logo << '\n';
        return 1;
    }
    documento.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("logo.png")), immagine);
    documento.setHtml(html);
    Impagina(documento);

    if (!Stampa(documento, destinazione) || !QFile::exists(destinazione) || QFile(destinazione).size() == 0) {
        errori << "impossibile scrivere " << destinazione << '\n';
        return 1;
    }
    return 0;
}
