/*
 * Handles the documents attached to employee cards, which live in a folder inside the program
 * folder. Stored names resolve to paths and to a quoted open command, and a name that cannot be
 * opened gets its reason. Any original file name is turned into one that the archive's code page
 * and the file system accept, is cut to LunghezzaNome and is given a _n suffix when the name is
 * taken. The employee archive is scanned for other cards that name the same file, and the Italian
 * messages for these cases are built.
 */
#include "registry/Allegati.h"

#include "app/CodePage.h"
#include "app/NomiFile.h"
#include "app/Testo.h"
#include "archive/ErroreAccesso.h"
#include "archive/TArchivioDipendenti.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// A character the archive's code page holds, as a letter of a file name.
bool NelCodice(char32_t c)
{
    // Characters above the 16-bit range, and the control codes 0x80–0x9F, are never taken. '?' is
    // accepted before the code-page lookup, whatever InAnsi returns for it.
    if (c > 0xFFFF || (c >= 0x80 && c < 0xA0))
        return false;
    const QChar q(static_cast<char16_t>(c));
    return c == u'?' || CodePage::InAnsi(QStringView(&q, 1)).at(0) != CodePage::Sostituto;
}

bool Vietato(char32_t c)
{
    // Controls below 32, DEL, and the characters a Windows file name cannot hold.
    return c < 32 || c == 127 || (c <= 0xFFFF && QStringView(u"\\/:*?\"<>|").contains(QChar(static_cast<char16_t>(c))));
}

// Letters that carry their mark in their shape, so that no decomposition
// takes it away.
char16_t SenzaSegno(char32_t c)
{
    // 0 means the letter has no entry here.
    switch (c) {
    case U'Ł':
        return u'L';
    case U'ł':
        return u'l';
    case U'Đ':
        return u'D';
    case U'đ':
        return u'd';
    case U'Ħ':
        return u'H';
    case U'ħ':
        return u'h';
    case U'ı':
        return u'i';
    case U'Ŧ':
        return u'T';
    case U'ŧ':
        return u't';
    default:
        return 0;
    }
}

// The nearest code-page text for c: c itself, its letters without marks, or "_".
QString Sostituzione(char32_t c)
{
    // The cases are tried in order: forbidden characters become "_", code-page characters stay as
    // they are, table letters lose their stroke, and anything else is decomposed with NFKD. For
    // instance, if the code page lacks the "fi" ligature, it comes out as the two letters "fi".
    if (Vietato(c))
        return u"_"_s;
    if (NelCodice(c))
        return QString(QChar(static_cast<char16_t>(c)));
    if (const char16_t s = SenzaSegno(c))
        return QString(QChar(s));
    const QString scomposto = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KD);
    QString lettere;
    for (const char32_t d : scomposto.toUcs4()) {
        const QChar::Category categoria = QChar::category(d);
        if (categoria == QChar::Mark_NonSpacing || categoria == QChar::Mark_SpacingCombining
            || categoria == QChar::Mark_Enclosing)
            continue;
        // A single piece that cannot be written turns the whole character into "_" rather than
        // keeping only part of it.
        if (!NelCodice(d) || Vietato(d))
            return u"_"_s;
        lettere += QChar(static_cast<char16_t>(d));
    }
    // A character that decomposes only into marks becomes "_".
    return lettere.isEmpty() ? u"_"_s : lettere;
}

// The extension kept when a name is shortened: a short tail after the last
// dot, not the whole name.
qsizetype InizioEstensione(QStringView nome)
{
    // A dot at index 0 starts a hidden name rather than an extension. For example, "relazione.pdf"
    // has its dot at 9 in 13 characters, and the tail of 4 is at most 16, so the extension starts
    // at 9.
    const qsizetype punto = nome.lastIndexOf(u'.');
    return punto > 0 && nome.size() - punto <= 16 ? punto : nome.size();
}

} // namespace

namespace Allegati {

QString Cartella(const QString &cartellaProgramma)
{
    return QDir(cartellaProgramma).filePath(NomeCartella);
}

QString Documento(const QString &cartellaProgramma, QStringView nome)
{
    // Empty when NomeFileAmmesso rejects the trimmed name; ComandoApri passes that emptiness on.
    const QString rifilato = Testo::Rifila(nome);
    if (!NomeFileAmmesso(rifilato))
        return {};
    return QDir(Cartella(cartellaProgramma)).filePath(rifilato);
}

QString ComandoApri(const QString &cartellaProgramma, QStringView nome)
{
    const QString documento = Documento(cartellaProgramma, nome);
    if (documento.isEmpty())
        return {};
    return u'"' + QDir::toNativeSeparators(documento) + u'"';
}

} // namespace Allegati

namespace Allegati {

QString MotivoNonApribile(QStringView nome)
{
    const QString rifilato = Testo::Rifila(nome);
    if (rifilato.isEmpty() || NomeFileAmmesso(rifilato))
        return {};
    // Names that are dots or hold a separator or drive colon are reported as pointing outside the
    // folder. Any other rejected name is reported as having bad characters.
    if (rifilato == u"." || rifilato == u".." || rifilato.contains(u'/') || rifilato.contains(u'\\')
        || rifilato.contains(u':'))
        return u"il nome indica un file fuori dalla cartella dei documenti allegati"_s;
    return u"il nome contiene caratteri che un nome di file non può avere"_s;
}

QString NomeMemorizzabile(QStringView originale)
{
    // Each character is replaced, and the result trimmed, because a replacement can leave leading
    // or trailing spaces. An empty result, or a bare "." or "..", becomes "documento".
    QString nome;
    for (const char32_t c : Testo::Rifila(originale).toUcs4())
        nome += Sostituzione(c);
    nome = Testo::Rifila(nome);
    if (nome.isEmpty() || nome == u"." || nome == u"..")
        nome = u"documento"_s;
    // A long name keeps its extension whole and cuts the part before it: the kept part is
    // LunghezzaNome minus the tail, then trimmed, so the result can come out shorter still.
    if (nome.size() > LunghezzaNome) {
        const qsizetype estensione = InizioEstensione(nome);
        const QString coda = nome.sliced(estensione);
        nome = Testo::Rifila(QStringView(nome).first(LunghezzaNome - coda.size())) + coda;
    }
    return nome;
}

// Tries _2, _3 and so on before the extension until occupato says no; "foto.jpg" would become
// "foto_2.jpg". The stem is cut so that the candidate stays within LunghezzaNome.
QString NomeLibero(const QString &nome, const std::function<bool(const QString &)> &occupato)
{
    if (!occupato(nome))
        return nome;
    const qsizetype estensione = InizioEstensione(nome);
    const QString coda = nome.sliced(estensione);
    for (int n = 2;; ++n) {
        const QString segno = u'_' + QString::number(n) + coda;
        const QString candidato = QStringView(nome).first(qMin(estensione, LunghezzaNome - segno.size())) + segno;
        if (!occupato(candidato))
            return candidato;
    }
}

QStringList AltreSchede(const QString &cartellaProgramma, QStringView nome, int escludi)
{
    const QString cercato = Testo::Rifila(nome);
    QStringList schede;
    // A missing archive file gives no cards without opening the archive.
    if (cercato.isEmpty() || !QFileInfo(QDir(cartellaProgramma).filePath(TArchivioDipendenti::NomeFile)).isFile())
        return schede;
    try {
        TArchivioDipendenti archivio(cartellaProgramma);
        archivio.ApriArchivio();
        archivio.ScorriSchede([&](int numero, const TSchedaDipendente &scheda) {
            if (numero == escludi)
                return;
            for (const auto campo : {TSchedaDipendente::File01, TSchedaDipendente::File02, TSchedaDipendente::File03}) {
                // Only a field of the same length can name it: most cards
                // are passed over without building a text.
                if (scheda.lunghezza(campo) >= cercato.size() && Testo::Rifila(scheda.campo(campo)) == cercato) {
                    schede << u"n. "_s + QString::number(numero) + u" - "_s
                            + Testo::Rifila(scheda.campo(TSchedaDipendente::Dipendente));
                    // One line per card, even when several of its fields name the file.
                    break;
                }
            }
        });
        archivio.ChiudiArchivio();
    } catch (const ErroreAccesso &) {
        // On an access error the cards already found are dropped, and the list comes back empty.
        return {};
    }
    return schede;
}

namespace Testi {

QString DomandaSovrascrivi(const QStringList &altreSchede)
{
    QString testo = QString::fromUtf16(Sovrascrivi);
    if (altreSchede.isEmpty())
        return testo;
    // At most 10 cards are listed, and the rest are counted: 13 cards give 10 lines and then "e in
    // altre 3".
    constexpr int Mostrate = 10;
    testo += u"\r\n\r\nLo stesso file è indicato nelle schede:"_s;
    for (int i = 0; i < altreSchede.size() && i < Mostrate; ++i)
        testo += u"\r\n"_s + altreSchede[i];
    if (altreSchede.size() > Mostrate)
        testo += u"\r\ne in altre "_s + QString::number(altreSchede.size() - Mostrate);
    return testo;
}

QString CartellaNonCreata(const QString &cartella, int errore)
{
    return u"Impossibile creare la cartella dei documenti allegati:\r\n"_s + QDir::toNativeSeparators(cartella)
        + u"\r\n\r\nMotivo: "_s + FileSicuro::Causa(errore) + u".\r\n\r\nIl documento non è stato allegato."_s;
}

// The message follows the outcome: an unreadable source, a cancelled copy, or a failed write. A
// note that the existing file was left as it was is added when the copy was to replace it.
QString CopiaFallita(FileSicuro::EsitoCopia esito, const QString &sorgente, const QString &destinazione, int errore,
                     bool sostituiva)
{
    const QString motivo = u"\r\n\r\nMotivo: "_s + FileSicuro::Causa(errore) + u"."_s;
    const QString esistente =
        sostituiva ? u" Il file già presente nella cartella non è stato modificato."_s : QString();
    if (esito == FileSicuro::EsitoCopia::SorgenteIllegibile)
        return u"Impossibile leggere il file scelto:\r\n"_s + QDir::toNativeSeparators(sorgente) + motivo
            + u"\r\n\r\nIl documento non è stato allegato."_s + esistente;
    if (esito == FileSicuro::EsitoCopia::Annullata)
        return u"La copia del documento è stata annullata: il documento non è stato allegato."_s + esistente;
    return u"Impossibile copiare il documento nella cartella dei documenti allegati:\r\n"_s
        + QDir::toNativeSeparators(destinazione) + motivo + u"\r\n\r\nIl documento non è stato allegato."_s + esistente;
}

QString NomeCambiato(const QString &originale, const QString &memorizzato)
{
    return u"Il nome del file \""_s + originale
        + u"\" non può essere conservato così nella scheda (caratteri non ammessi o nome troppo lungo).\r\n\r\n"
          u"Il documento è stato memorizzato come \""_s
        + memorizzato + u"\"."_s;
}

QString NonApribile(QStringView nome)
{
    // The reason is MotivoNonApribile's text for the same name.
    return u"Il documento \""_s + Testo::Rifila(nome) + u"\" non può essere aperto: "_s + MotivoNonApribile(nome)
        + u"."_s;
}

} // namespace Testi

} // namespace Allegati
