#pragma once
// Reads back what a PDF file says, with pdftotext (poppler-utils, installed
// by the scripts), keeping the layout of the lines; and counts its pages.

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

// The text of the PDF file percorso, pages parted by form feeds; empty when
// pdftotext is missing or fails.
inline QString TestoPdf(const QString &percorso)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), percorso, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(60000) || pdftotext.exitStatus() != QProcess::NormalExit
        || pdftotext.exitCode() != 0)
        return {};
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

// The pages of the text of TestoPdf, each line with its runs of blanks
// made one: pdftotext places words by their position, not by the blanks
// between them.
inline QStringList PaginePdf(const QString &percorso)
{
    QStringList pagine = TestoPdf(percorso).split(u'\f');
    if (!pagine.isEmpty() && pagine.last().trimmed().isEmpty())
        pagine.removeLast();
    for (QString &pagina : pagine) {
        QStringList righe = pagina.split(u'\n');
        for (QString &riga : righe)
            riga = riga.simplified();
        pagina = righe.join(u'\n');
    }
    return pagine;
}
