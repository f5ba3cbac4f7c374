/*
 * Keeps the automatic backup's settings in a short key=value text file in the program folder, and
 * runs that backup. LeggiCopiaAutomatica and SalvaCopiaAutomatica read and write the file, and
 * ProblemaCartellaCopie vets the target folder. EseguiCopiaAutomatica reads the settings, calls
 * Copia with a name from NomeCopia, then has RiduciCopie remove the oldest copies beyond the
 * number to keep. NomeDiCopia limits that removal to files named the way NomeCopia names them.
 */
#include "manutenzione/CopiaAutomatica.h"
#include "app/FileSicuro.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace Manutenzione {

namespace {

// The setting is a few short lines; anything bigger is not ours.
constexpr qint64 MassimoFile = 16 * 1024;

// These keys are written by SalvaCopiaAutomatica and matched by LeggiCopiaAutomatica, so renaming
// one leaves files already saved unreadable for that setting.
constexpr char ChiaveAttiva[] = "attiva";
constexpr char ChiaveCartella[] = "cartella";
constexpr char ChiaveCopie[] = "copie";

} // namespace

ImpostazioniCopiaAutomatica LeggiCopiaAutomatica(const QString &cartellaProgramma)
{
    ImpostazioniCopiaAutomatica impostazioni;
    const FileSicuro::Lettura lettura =
        FileSicuro::LeggiFileRegolare(QDir(cartellaProgramma).filePath(NomeFileCopiaAutomatica), MassimoFile);
    // Any read result other than Letto yields the defaults of a fresh ImpostazioniCopiaAutomatica.
    if (lettura.esito != FileSicuro::Lettura::Letto)
        return impostazioni;
    const QStringList righe = QString::fromUtf8(lettura.dati).split(u'\n');
    for (QString riga : righe) {
        // A line ending in CRLF loses its \r here, so the \r never ends up in the folder name.
        if (riga.endsWith(u'\r'))
            riga.chop(1);
        const qsizetype uguale = riga.indexOf(u'=');
        // A line with no '=', or one starting with '=', is skipped. A key seen twice keeps its
        // last value.
        if (uguale <= 0)
            continue;
        const QString chiave = riga.left(uguale).trimmed();
        const QString valore = riga.mid(uguale + 1);
        if (chiave == QLatin1String(ChiaveAttiva)) {
            impostazioni.attiva = valore.trimmed() == u"1";
        } else if (chiave == QLatin1String(ChiaveCartella)) {
            // Only the key is trimmed for this entry, so a folder name with leading or trailing
            // spaces reads back as saved.
            impostazioni.cartella = valore;
        } else if (chiave == QLatin1String(ChiaveCopie)) {
            bool ok = false;
            const int copie = valore.trimmed().toInt(&ok);
            // A count that is not a number, or lies outside MinimoCopie..MassimoCopie, falls back
            // to CopiePredefinite rather than being clamped.
            impostazioni.copie = ok && copie >= ImpostazioniCopiaAutomatica::MinimoCopie
                    && copie <= ImpostazioniCopiaAutomatica::MassimoCopie
                ? copie
                : ImpostazioniCopiaAutomatica::CopiePredefinite;
        }
    }
    // Without a folder the backup stays off, whatever attiva said.
    if (impostazioni.cartella.isEmpty())
        impostazioni.attiva = false;
    return impostazioni;
}

bool SalvaCopiaAutomatica(const QString &cartellaProgramma, const ImpostazioniCopiaAutomatica &impostazioni)
{
    // A folder name with a line break could not be read back as one line.
    if (impostazioni.cartella.contains(u'\n') || impostazioni.cartella.contains(u'\r'))
        return false;
    const QString testo =
        QStringLiteral("%1=%2\n%3=%4\n%5=%6\n")
            .arg(QLatin1String(ChiaveAttiva), impostazioni.attiva ? QStringLiteral("1") : QStringLiteral("0"),
                 QLatin1String(ChiaveCartella), impostazioni.cartella, QLatin1String(ChiaveCopie),
                 QString::number(impostazioni.copie));
    return FileSicuro::SalvaAtomico(QDir(cartellaProgramma).filePath(NomeFileCopiaAutomatica), testo.toUtf8());
}

QString ProblemaCartellaCopie(const QString &cartellaProgramma, const QString &cartella)
{
    const QString mostrata = QDir::toNativeSeparators(cartella);
    const QFileInfo info(cartella);
    if (cartella.isEmpty() || !info.isAbsolute() || !info.isDir())
        return QStringLiteral("la cartella %1 non esiste o non è raggiungibile.").arg(mostrata);
    if (TraIDati(cartellaProgramma, cartella))
        return QStringLiteral("la cartella %1 è tra i dati del programma: ogni copia finirebbe nella successiva.")
            .arg(mostrata);
    return {};
}

bool NomeDiCopia(const QString &nome)
{
    static const QRegularExpression schema(
        QStringLiteral("^Orvanta_copia_\\d{4}-\\d{2}-\\d{2}_\\d{2}-\\d{2}-\\d{2}\\.zip$"));
    return schema.match(nome).hasMatch();
}

// Keeps daTenere copies in all, counting appenaScritta among them without listing or removing it.
// Only regular files, not symbolic links, whose names match NomeDiCopia are candidates. Example:
// daTenere 5 with a fresh copy leaves 4 for older ones; with 7 older copies i runs 0..2, the three
// oldest go, and 4 plus the new one remain. A daTenere of 0 or less removes every older copy.
QStringList RiduciCopie(const QString &cartella, int daTenere, QStringList *nonRimossi, const QString &appenaScritta)
{
    const QDir dir(cartella);
    QStringList copie;
    const QStringList nomi = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString &nome : nomi) {
        const QFileInfo info(dir.filePath(nome));
        if (NomeDiCopia(nome) && info.isFile() && !info.isSymLink() && nome != appenaScritta)
            copie << nome;
    }
    if (!appenaScritta.isEmpty())
        --daTenere;
    // The name carries the date and time, so the order of names is the
    // order in which the copies were taken.
    copie.sort();
    QStringList rimossi;
    for (qsizetype i = 0; i + std::max(daTenere, 0) < copie.size(); ++i) {
        if (QFile::remove(dir.filePath(copie[i])))
            rimossi << copie[i];
        else if (nonRimossi)
            *nonRimossi << copie[i];
    }
    if (!rimossi.isEmpty())
        FileSicuro::SincronizzaCartella(cartella);
    return rimossi;
}

EsitoOperazione EseguiCopiaAutomatica(const QString &cartellaProgramma, const QDateTime &quando,
                                      const Avanzamento &avanzamento, const Annullamento *annulla)
{
    const ImpostazioniCopiaAutomatica impostazioni = LeggiCopiaAutomatica(cartellaProgramma);
    EsitoOperazione esito;
    // Switched off counts as success with an empty message.
    if (!impostazioni.attiva) {
        esito.riuscita = true;
        return esito;
    }
    const QString mostrata = QDir::toNativeSeparators(impostazioni.cartella);
    const QString problema = ProblemaCartellaCopie(cartellaProgramma, impostazioni.cartella);
    if (!problema.isEmpty()) {
        esito.messaggio =
            QStringLiteral("Copia automatica non eseguita: %1 I dati non sono stati toccati.").arg(problema);
        return esito;
    }
    esito =
        Copia(cartellaProgramma, QDir(impostazioni.cartella).filePath(NomeCopia(quando)), quando, avanzamento, annulla);
    if (!esito.riuscita) {
        esito.messaggio = QStringLiteral("Copia automatica non eseguita. ") + esito.messaggio;
        return esito;
    }
    QStringList nonRimossi;
    // The new copy's file name is passed so that it is kept, and counted among impostazioni.copie.
    RiduciCopie(impostazioni.cartella, impostazioni.copie, &nonRimossi, QFileInfo(esito.percorso).fileName());
    if (!nonRimossi.isEmpty()) {
        // The backup was written, yet copies that could not be removed give riuscita false; the
        // backup's message is kept and their names are appended.
        esito.riuscita = false;
        esito.messaggio = esito.messaggio
            + QStringLiteral(" Non è stato possibile togliere le copie più vecchie dalla cartella %1: %2.")
                  .arg(mostrata, nonRimossi.join(QStringLiteral(", ")));
    }
    return esito;
}

} // namespace Manutenzione
