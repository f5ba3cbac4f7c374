/*
 * Checks the period typed in the summary form, parses dates and hours, and computes one employee's
 * overtime summary from the archive of work entries. ControllaPeriodo validates the fields in
 * screen order and composes the two dates as day/month/year texts. Calcola turns those texts back
 * into dates with Data, reads every entry of the archive, and adds up the exact hours that Ore
 * parses into a Decimale. Entries that cannot be read are collected as problems, and
 * AvvisoIncompleto turns them into the message for the user.
 */
#include "summary/Riepilogo.h"

#include "app/Testo.h"
#include "archive/ErroreAccesso.h"
#include "archive/TArchivioLavori.h"

#include <QFileInfo>
#include <QLocale>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Riepilogo {

namespace {

const char16_t *const Mesi[] = {u"Gennaio", u"Febbraio", u"Marzo",     u"Aprile",  u"Maggio",   u"Giugno",
                                u"Luglio",  u"Agosto",   u"Settembre", u"Ottobre", u"Novembre", u"Dicembre"};

const QString CodaData =
    QStringLiteral("\n\r\n\rPer poter visualizzare il riepilogo è necessario indicare una data valida.");

// Builds a refused outcome: valido keeps its default value, and the dates are carried only where
// the caller passes them.
EsitoPeriodo Respinto(TipoMessaggio tipo, const QString &testo, Campo fuoco, const QString &inizio = {},
                      const QString &fine = {})
{
    EsitoPeriodo esito;
    esito.tipo = tipo;
    esito.testo = testo;
    esito.fuoco = fuoco;
    esito.dataInizio = inizio;
    esito.dataFine = fine;
    return esito;
}

} // namespace

int NumeroMese(QStringView nome)
{
    // Both sides are trimmed and lowercased, so " marzo " gives 3; an unknown name gives 0, which
    // the callers take as no month.
    const QString cercato = Testo::Minuscolo(Testo::Rifila(nome));
    for (int i = 0; i < 12; ++i) {
        if (cercato == Testo::Minuscolo(QStringView(Mesi[i])))
            return i + 1;
    }
    return 0;
}

QStringList NomiMesi()
{
    QStringList nomi;
    for (const char16_t *nome : Mesi)
        nomi << QString::fromUtf16(nome);
    return nomi;
}

QStringList Giorni()
{
    QStringList giorni;
    for (int g = 1; g <= 31; ++g)
        giorni << QStringLiteral("%1").arg(g, 2, 10, QLatin1Char('0'));
    return giorni;
}

bool GiornoAmmesso(QStringView testo)
{
    // Only the two-digit forms from Giorni pass, so "05" is accepted and "5" is not.
    return Giorni().contains(Testo::Rifila(testo));
}

bool MeseAmmesso(QStringView testo)
{
    return NumeroMese(testo) != 0;
}

QString ComponiData(QStringView giorno, QStringView mese, QStringView anno)
{
    const int numero = NumeroMese(mese);
    if (numero == 0)
        return {};
    // The month name becomes its two-digit number, while the day and the year are only trimmed, so
    // the day keeps the form it was typed in.
    return Testo::Rifila(giorno) + u'/' + QStringLiteral("%1").arg(numero, 2, 10, QLatin1Char('0')) + u'/'
        + Testo::Rifila(anno);
}

EsitoPeriodo ControllaPeriodo(const CampiPeriodo &c, int annoCorrente)
{
    using enum TipoMessaggio;
    // The checks follow the order of the fields and stop at the first failure, whose Campo tells
    // the form where to put the focus.
    const auto vuoto = [](const QString &testo) { return Testo::Rifila(testo).isEmpty(); };
    if (vuoto(c.cliente))
        return Respinto(Avviso, QStringLiteral("Attenzione: indicare il codice fiscale del dipendente."),
                        Campo::Cliente);
    if (vuoto(c.giornoInizio))
        return Respinto(Avviso,
                        QStringLiteral("Attenzione: indicare il giorno di inizio intervallo "
                                       "selezionandolo dall'elenco a cascata."),
                        Campo::GiornoInizio);
    if (vuoto(c.meseInizio))
        return Respinto(Avviso,
                        QStringLiteral("Attenzione: indicare il mese di inizio intervallo "
                                       "selezionandolo dall'elenco a cascata."),
                        Campo::MeseInizio);
    // The year is counted as typed, without trimming, so any length other than four characters is
    // refused here; whether the characters form a year is left to Data.
    if (c.annoInizio.size() != 4)
        return Respinto(Avviso,
                        QStringLiteral("Attenzione: indicare l'anno solare di inizio intervallo "
                                       "utilizzando quattro cifre."),
                        Campo::AnnoInizio);
    if (vuoto(c.giornoFine))
        return Respinto(Avviso,
                        QStringLiteral("Attenzione: indicare il giorno di fine intervallo "
                                       "selezionandolo dall'elenco a cascata."),
                        Campo::GiornoFine);
    if (vuoto(c.meseFine))
        return Respinto(Avviso,
                        QStringLiteral("Attenzione: indicare il mese di fine intervallo "
                                       "selezionandolo dall'elenco a cascata."),
                        Campo::MeseFine);
    if (c.annoFine.size() != 4)
        return Respinto(Avviso,
                        QStringLiteral("Attenzione: indicare l'anno solare di fine intervallo "
                                       "utilizzando quattro cifre."),
                        Campo::AnnoFine);

    const QString inizio = ComponiData(c.giornoInizio, c.meseInizio, c.annoInizio);
    // From here on a refusal is a Messaggio rather than an Avviso, and it carries the composed
    // date texts back to the form.
    const auto dataInizio = Data(inizio, annoCorrente);
    if (!dataInizio)
        return Respinto(Messaggio,
                        u"Attenzione: la data " + Testo::Rifila(inizio) + u" di inizio intervallo non esiste."
                            + CodaData,
                        Campo::GiornoInizio, inizio);
    const QString fine = ComponiData(c.giornoFine, c.meseFine, c.annoFine);
    const auto dataFine = Data(fine, annoCorrente);
    if (!dataFine)
        return Respinto(Messaggio,
                        u"Attenzione: la data " + Testo::Rifila(fine) + u" di fine intervallo non esiste." + CodaData,
                        Campo::GiornoFine, inizio, fine);
    // Equal dates pass, so a period of a single day is valid.
    if (*dataInizio > *dataFine)
        return Respinto(Messaggio,
                        u"Attenzione: la data di fine intervallo (" + Testo::Rifila(fine)
                            + u") non può essere anteriore a quella di inizio intervallo (" + Testo::Rifila(inizio)
                            + u")."
                              u"\n\r\n\rPer poter visualizzare il riepilogo è necessario indicare un intervallo di "
                              u"tempo valido.",
                        Campo::Nessuno, inizio, fine);

    EsitoPeriodo esito;
    esito.valido = true;
    esito.dataInizio = inizio;
    esito.dataFine = fine;
    return esito;
}

std::optional<QDate> Data(QStringView testo, int annoCorrente)
{
    DataLetta letta;
    if (!LeggiData(testo, annoCorrente, letta))
        return std::nullopt;
    // QDate refuses a day past the end of its month, such as 31 April, even when LeggiData accepts
    // the text.
    const QDate data(letta.anno, letta.mese, letta.giorno);
    if (!data.isValid())
        return std::nullopt;
    return data;
}

std::optional<Decimale> Ore(QStringView testo)
{
    const QString rifilato = Testo::Rifila(testo);
    qsizetype i = 0;
    const qsizetype n = rifilato.size();
    // The lambda reads a run of ASCII digits starting at i and leaves i just after it; an empty
    // run is allowed.
    const auto cifre = [&] {
        const qsizetype prima = i;
        while (i < n && rifilato[i] >= u'0' && rifilato[i] <= u'9')
            ++i;
        return QStringView(rifilato).mid(prima, i - prima);
    };
    bool negativo = false;
    if (i < n && (rifilato[i] == u'+' || rifilato[i] == u'-'))
        negativo = rifilato[i++] == u'-';
    // The integer and fraction digits go into one mantissa, and decimali records how many were
    // fraction digits, so "12,5" becomes 125 with exponent -1.
    QString mantissa = cifre().toString();
    qsizetype decimali = 0;
    if (i < n && rifilato[i] == u',') {
        ++i;
        const QStringView frazione = cifre();
        mantissa += frazione;
        decimali = frazione.size();
    }
    // A sign alone, or a lone comma, has no digits and is refused.
    if (mantissa.isEmpty())
        return std::nullopt;
    qint64 esponente = 0;
    if (i < n && (rifilato[i] == u'e' || rifilato[i] == u'E')) {
        ++i;
        bool esponenteNegativo = false;
        if (i < n && (rifilato[i] == u'+' || rifilato[i] == u'-'))
            esponenteNegativo = rifilato[i++] == u'-';
        const QStringView cifreEsponente = cifre();
        if (cifreEsponente.isEmpty())
            return std::nullopt;
        // Saturated: an exponent this large is either out of range (and
        // refused below) or multiplies a zero.
        for (QChar c : cifreEsponente)
            esponente = std::min<qint64>(esponente * 10 + (c.unicode() - u'0'), 1'000'000'000);
        if (esponenteNegativo)
            esponente = -esponente;
    }
    // Anything left over, such as a thousands separator or a unit, makes the whole text refused.
    if (i != n)
        return std::nullopt;
    // Which texts are numbers is decided as it always was, by the floating
    // point reading: a value out of its range is no number. The value taken
    // is the exact one the digits write.
    bool ok = false;
    QLocale::c().toDouble(QString(rifilato).replace(u',', u'.'), &ok);
    if (!ok)
        return std::nullopt;
    // The exact value is built here: "-1,25e1" gives mantissa 125 with exponent 1 - 2 = -1, hence
    // -12,5.
    return Decimale(negativo, mantissa, esponente - decimali);
}

QString TestoOre(const Decimale &ore)
{
    // The comma is the decimal separator, so the hours read as, for example, 83,5.
    return ore.testo(u',');
}

EsitoRiepilogo Calcola(const QString &percorso, const QString &dataInizio, const QString &dataFine, int annoCorrente)
{
    EsitoRiepilogo esito;
    const auto inizio = Data(dataInizio, annoCorrente);
    const auto fine = Data(dataFine, annoCorrente);
    // When either date text does not parse, the default outcome is returned and the archive is
    // never opened.
    if (!inizio || !fine)
        return esito;
    TArchivioLavori archivio;
    try {
        archivio.ApriLavori(percorso);
        // An entry that cannot be read is left out of the list and the total
        // and named in the problems; the entries after it are still read.
        archivio.ScorriLavori([&](int numero, const TSchedaLavoro &scheda) {
            const QString testoData = Testo::Rifila(scheda.campo(TSchedaLavoro::Data));
            const auto data = Data(testoData, annoCorrente);
            // The date is checked before the period, so an unreadable date is reported whatever
            // period was asked; hours are parsed only inside the period, so bad hours outside it
            // are never reported.
            if (!data) {
                esito.problemi << VoceIlleggibile {numero, u"la data \""_s + testoData + u"\" non è una data valida"_s};
                return;
            }
            if (!NelPeriodo(*data, *inizio, *fine))
                return;
            const Lavoro lavoro = scheda.lavoro();
            const auto ore = Ore(lavoro.totOre);
            if (!ore) {
                esito.problemi << VoceIlleggibile {
                    numero, u"le ore \""_s + Testo::Rifila(lavoro.totOre) + u"\" non sono un numero"_s};
                return;
            }
            esito.righe << RigaLavoro(lavoro);
            esito.totale += *ore;
        });
        archivio.ChiudiLavori();
        // A piece of a record at the end of the file (a write cut short by
        // an older program) is no entry, but it was one.
        const qint64 resto = QFileInfo(percorso).size() % TSchedaLavoro::Dimensione;
        // The size is taken after closing; a leftover smaller than one record is numbered as the
        // entry after the last whole one counted.
        if (resto != 0)
            esito.problemi << VoceIlleggibile {archivio.ContaLavori() + 1,
                                               u"la voce è incompleta (il file termina a metà di una voce)"_s};
        // letto is set only after the whole read and the size check, so an access error leaves it
        // unset and AvvisoIncompleto reports the register as unreadable.
        esito.letto = true;
    } catch (const ErroreAccesso &) {
        // Partial results are dropped so that a failed read never shows a list or total taken from
        // part of the file.
        esito.righe.clear();
        esito.totale = {};
        esito.problemi.clear();
    }
    return esito;
}

QString AvvisoIncompleto(const QString &codice, const EsitoRiepilogo &esito)
{
    const QString dipendente = u"del dipendente con codice fiscale "_s + codice;
    if (!esito.letto)
        return u"Impossibile leggere il registro degli straordinari "_s + dipendente
            + u".\r\n\r\nIl riepilogo non può essere calcolato."_s;
    // At most ten problems are listed: with 13, ten lines are followed by "e altre 3".
    constexpr int Mostrate = 10;
    QString testo = u"Il registro degli straordinari "_s + dipendente + u" contiene voci che non si possono leggere:"_s;
    for (int i = 0; i < esito.problemi.size() && i < Mostrate; ++i)
        testo += u"\r\n- voce n. "_s + QString::number(esito.problemi[i].numero) + u": "_s + esito.problemi[i].motivo;
    if (esito.problemi.size() > Mostrate)
        testo += u"\r\n- e altre "_s + QString::number(esito.problemi.size() - Mostrate);
    return testo
        + u"\r\n\r\nQueste voci non compaiono nell'elenco e le loro ore non sono comprese nel totale, "
          u"che è quindi incompleto."_s;
}

} // namespace Riepilogo
