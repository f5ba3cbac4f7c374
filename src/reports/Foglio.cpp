/*
 * Writes Foglio tables as CSV or as an .xlsx workbook. CSV text is built in memory, row by row
 * through RigaCsv and whole through TestoCsv, then handed to FileSicuro::SalvaAtomico. The
 * workbook goes through the libxlsxwriter functions that Xlsx() loads. It is built in a temporary
 * folder with three shared formats and one worksheet per Foglio, and is copied over the target
 * only after it closes without error. Either path reports a failure as an Italian sentence naming
 * the path with native separators.
 */
#include "reports/Foglio.h"

#include "app/FileSicuro.h"
#include "reports/BibliotecaXlsx.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <memory>

namespace {

bool Formula(const QString &testo)
{
    if (testo.isEmpty())
        return false;
    const QChar c = testo.front();
    return c == u'=' || c == u'+' || c == u'-' || c == u'@' || c == u'\t' || c == u'\r';
}

QString Scrivibile(const QString &cartellaOFile)
{
    return QDir::toNativeSeparators(cartellaOFile);
}

// The shaded fill of weekends and holidays, and the bold of headings and totals.
constexpr lxw_color_t GrigioChiaro = 0xDDDDDD;

struct ChiudiCartella {
    void operator()(lxw_workbook *cartella) const
    {
        // Only on failure: a workbook closed on success is already freed.
        Xlsx()->workbook_close(cartella);
    }
};

} // namespace

QByteArray RigaCsv(const QList<CellaFoglio> &celle)
{
    QByteArray riga;
    for (qsizetype i = 0; i < celle.size(); ++i) {
        // A separator goes before every field but the first, so n cells give n−1 semicolons and an
        // empty list gives an empty line.
        if (i)
            riga += ';';
        QString c = celle[i].testo;
        // Only text cells are guarded, so a number cell such as -3,5 keeps its leading minus. The
        // apostrophe comes before quoting: =A1 becomes '=A1, and a text a"b becomes "a""b".
        if (celle[i].tipo == CellaFoglio::Tipo::Testo && Formula(c))
            c.prepend(u'\'');
        if (c.contains(u';') || c.contains(u'"') || c.contains(u'\n') || c.contains(u'\r')) {
            c.replace(u'"', QStringLiteral("\"\""));
            riga += '"' + c.toUtf8() + '"';
        } else {
            riga += c.toUtf8();
        }
    }
    return riga;
}

QByteArray TestoCsv(const Foglio &foglio)
{
    QByteArray testo = "\xEF\xBB\xBF";
    for (const auto &riga : foglio.righe)
        testo += RigaCsv(riga) + "\r\n";
    return testo;
}

bool SalvaCsv(const QString &percorso, const Foglio &foglio, QString *errore)
{
    if (FileSicuro::SalvaAtomico(percorso, TestoCsv(foglio)))
        return true;
    if (errore)
        *errore = QStringLiteral("Il file %1 non si può scrivere (cartella mancante, permessi o disco pieno).")
                      .arg(Scrivibile(percorso));
    return false;
}

bool SalvaXlsx(const QString &percorso, const QList<Foglio> &fogli, QString *errore)
{
    // Sets the shared message and returns false, so each failing step can end with return
    // fallito().
    const auto fallito = [&] {
        if (errore)
            *errore = QStringLiteral("Il file %1 non si può scrivere (cartella mancante, permessi o disco pieno).")
                          .arg(Scrivibile(percorso));
        return false;
    };
    // The workbook is written in a folder of its own, then copied whole over
    // its place, so a failure part way never leaves half a file there.
    if (!Xlsx()) {
        if (errore)
            *errore = QStringLiteral("Il file %1 non si può scrivere: la libreria libxlsxwriter non è installata o non "
                                     "si può caricare.")
                          .arg(Scrivibile(percorso));
        return false;
    }
    // QTemporaryDir removes its folder, and the provisional workbook in it, when this function
    // returns, whether it succeeds or fails.
    QTemporaryDir temporanea;
    if (!temporanea.isValid())
        return fallito();
    const QString provvisorio = temporanea.filePath(QStringLiteral("foglio.xlsx"));
    const QByteArray nome = QFile::encodeName(provvisorio);
    // On any early return the deleter closes the workbook, and whatever that writes lies in the
    // temporary folder removed with it.
    std::unique_ptr<lxw_workbook, ChiudiCartella> cartella(Xlsx()->workbook_new(nome.constData()));
    if (!cartella)
        return fallito();
    lxw_format *grassetto = Xlsx()->workbook_add_format(cartella.get());
    Xlsx()->format_set_bold(grassetto);
    lxw_format *ombreggiata = Xlsx()->workbook_add_format(cartella.get());
    Xlsx()->format_set_bg_color(ombreggiata, GrigioChiaro);
    lxw_format *entrambi = Xlsx()->workbook_add_format(cartella.get());
    Xlsx()->format_set_bold(entrambi);
    Xlsx()->format_set_bg_color(entrambi, GrigioChiaro);
    // The bold and shade flags pick one of the three formats; a cell with neither gets nullptr,
    // the library's default format.
    const auto formato = [&](const CellaFoglio &c) -> lxw_format * {
        if (c.grassetto)
            return c.ombreggiata ? entrambi : grassetto;
        return c.ombreggiata ? ombreggiata : nullptr;
    };

    for (const Foglio &foglio : fogli) {
        // Tab names are cut to 31 characters and each character of the set below becomes '-': "Ore
        // [1/2]" becomes "Ore -1-2-".
        QString titolo = foglio.nome.left(31);
        for (QChar &c : titolo)
            if (QStringView(u"[]:*?/\\").contains(c))
                c = u'-';
        lxw_worksheet *pagina = Xlsx()->workbook_add_worksheet(cartella.get(), titolo.toUtf8().constData());
        if (!pagina)
            return fallito();
        // Only the first larghezze.size() columns get a width, column k taking larghezze[k].
        for (qsizetype col = 0; col < foglio.larghezze.size(); ++col)
            Xlsx()->worksheet_set_column(pagina, static_cast<lxw_col_t>(col), static_cast<lxw_col_t>(col),
                                         foglio.larghezze[col], nullptr);
        // Rows 0 to righeFisse−1 stay in view; no column is frozen.
        if (foglio.righeFisse > 0)
            Xlsx()->worksheet_freeze_panes(pagina, static_cast<lxw_row_t>(foglio.righeFisse), 0);
        for (qsizetype r = 0; r < foglio.righe.size(); ++r) {
            const auto riga = static_cast<lxw_row_t>(r);
            for (qsizetype k = 0; k < foglio.righe[r].size(); ++k) {
                const CellaFoglio &c = foglio.righe[r][k];
                const auto col = static_cast<lxw_col_t>(k);
                lxw_error esito = LXW_NO_ERROR;
                switch (c.tipo) {
                case CellaFoglio::Tipo::Vuota:
                    esito = Xlsx()->worksheet_write_blank(pagina, riga, col, formato(c));
                    break;
                case CellaFoglio::Tipo::Testo:
                    esito = Xlsx()->worksheet_write_string(pagina, riga, col, c.testo.toUtf8().constData(), formato(c));
                    break;
                case CellaFoglio::Tipo::Numero: {
                    bool ok = false;
                    // The decimal comma becomes a dot, read in the C locale. "2,5" is written as
                    // the number 2.5. "1.234,5" becomes "1.234.5", fails to parse, and is written
                    // as its text.
                    const double valore = QLocale::c().toDouble(QString(c.testo).replace(u',', u'.'), &ok);
                    esito = ok
                        ? Xlsx()->worksheet_write_number(pagina, riga, col, valore, formato(c))
                        : Xlsx()->worksheet_write_string(pagina, riga, col, c.testo.toUtf8().constData(), formato(c));
                    break;
                }
                }
                if (esito != LXW_NO_ERROR)
                    return fallito();
            }
        }
    }
    // release() hands the workbook over first, so the deleter does not close it a second time; the
    // result of this close is checked on its own.
    const lxw_error chiusura = Xlsx()->workbook_close(cartella.release());
    if (chiusura != LXW_NO_ERROR)
        return fallito();
    // Only Copiata counts as success here. Any other result of the copy, StessoFile included, is a
    // failure.
    if (FileSicuro::CopiaAtomica(provvisorio, percorso) != FileSicuro::EsitoCopia::Copiata)
        return fallito();
    return true;
}
