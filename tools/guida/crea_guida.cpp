// Renders the user guide: an HTML source with the program's logo on its
// first page, laid out on A4 pages with their numbers, written as a PDF.

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgRenderer>
#include <QTextDocument>
#include <QTextStream>
#include <QUrl>

namespace {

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

    QPdfWriter pdf(destinazione);
    pdf.setTitle(QStringLiteral("Orvanta - Guida all'utilizzo del software"));
    pdf.setCreator(QStringLiteral("Orvanta Software"));
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 18, 18, 18),
                                  QPageLayout::Millimeter));
    pdf.setResolution(300);
    documento.print(&pdf);
    if (!QFile::exists(destinazione) || QFile(destinazione).size() == 0) {
        errori << "impossibile scrivere " << destinazione << '\n';
        return 1;
    }
    return 0;
}
