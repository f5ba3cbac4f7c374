/*
 * Turns a card's history entries into display rows, filter choices and a printed list. Righe
 * flattens each entry into one row per changed field, repeating the entry's time, workstation,
 * user and operation label on every row. Campi gathers the distinct field names and orders them by
 * Posto, their place on the card. Report lays the rows out as fixed-width text columns, wrapping
 * the old and new values with APezzi.
 */
#include "registry/StoricoScheda.h"

#include <algorithm>

namespace StoricoScheda {

namespace {

// The label of an entry's operation; work entries carry their number, so lavoro 3 gives "Lavoro n.
// 3". A value outside the four cases falls through to the empty string.
QString Operazione(const Storico::Voce &voce)
{
    switch (voce.tipo) {
    case Storico::Tipo::NuovaScheda:
        return QStringLiteral("Nuova scheda");
    case Storico::Tipo::Scheda:
        return QStringLiteral("Modifica");
    case Storico::Tipo::NuovoLavoro:
        return QStringLiteral("Nuovo lavoro n. %1").arg(voce.lavoro);
    case Storico::Tipo::Lavoro:
        return QStringLiteral("Lavoro n. %1").arg(voce.lavoro);
    }
    return {};
}

// Sort key of a field name: card fields get their index, 0 to NumeroCampi - 1, the photo gets
// NumeroCampi, work fields get NumeroCampi + 1 + their index in CampiLavoro (the third, index 2,
// gets NumeroCampi + 3), and any other name gets 1000, so it sorts last.
int Posto(const QString &campo)
{
    for (int c = 0; c < TSchedaDipendente::NumeroCampi; ++c) {
        if (Storico::NomeCampo(static_cast<TSchedaDipendente::Campo>(c)) == campo)
            return c;
    }
    if (campo == Storico::CampoFoto)
        return TSchedaDipendente::NumeroCampi;
    const qsizetype lavoro = Storico::CampiLavoro.indexOf(campo);
    return lavoro >= 0 ? TSchedaDipendente::NumeroCampi + 1 + static_cast<int>(lavoro) : 1000;
}

// Pieces of testo no longer than larghezza, cut at blanks where it can.
QStringList APezzi(const QString &testo, int larghezza)
{
    QStringList pezzi;
    // Line breaks and tabs become blanks so that each piece prints on one line. With larghezza 10,
    // "alpha beta gamma" has a blank at index 10: the first piece is "alpha beta", and the rest "
    // gamma" is trimmed to "gamma", which ends the loop. An empty text gives one empty piece.
    QString resto = QString(testo).replace(u'\n', u' ').replace(u'\r', u' ').replace(u'\t', u' ');
    while (resto.size() > larghezza) {
        qsizetype taglio = resto.lastIndexOf(u' ', larghezza);
        // No blank within reach, or only one at index 0: the text is cut hard at the width,
        // because a cut at 0 would leave resto unchanged and the loop would never end.
        if (taglio <= 0)
            taglio = larghezza;
        pezzi << resto.left(taglio);
        resto = resto.mid(taglio).trimmed();
    }
    pezzi << resto;
    return pezzi;
}

} // namespace

QString TestoQuando(const QDateTime &quando)
{
    return quando.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

QString TestoConteggio(qsizetype modifiche, qsizetype salvataggi)
{
    return QStringLiteral("%1 %2 in %3 %4")
        .arg(modifiche)
        .arg(modifiche == 1 ? QStringLiteral("modifica") : QStringLiteral("modifiche"))
        .arg(salvataggi)
        .arg(salvataggi == 1 ? QStringLiteral("salvataggio") : QStringLiteral("salvataggi"));
}

QList<Riga> Righe(const QList<Storico::Voce> &voci, const QString &campo)
{
    const bool tutti = campo == TuttiICampi;
    QList<Riga> righe;
    for (const Storico::Voce &voce : voci) {
        Riga base;
        base.quando = voce.quando;
        base.postazione = voce.postazione;
        base.utente = voce.utente;
        base.operazione = Operazione(voce);
        // An entry that changed nothing shows only in the unfiltered view, since no single field
        // can match it.
        if (voce.modifiche.isEmpty()) {
            if (tutti)
                righe << base;
            continue;
        }
        for (const Storico::Modifica &modifica : voce.modifiche) {
            if (!tutti && modifica.campo != campo)
                continue;
            Riga riga = base;
            riga.campo = modifica.campo;
            riga.prima = modifica.prima;
            riga.dopo = modifica.dopo;
            righe << riga;
        }
    }
    return righe;
}

QStringList Campi(const QList<Storico::Voce> &voci)
{
    QStringList campi;
    for (const Storico::Voce &voce : voci) {
        for (const Storico::Modifica &modifica : voce.modifiche) {
            // Duplicates keep their first-seen order; stable_sort then leaves names with equal
            // Posto, such as unknown ones at 1000, in that order.
            if (!campi.contains(modifica.campo))
                campi << modifica.campo;
        }
    }
    std::stable_sort(campi.begin(), campi.end(),
                     [](const QString &a, const QString &b) { return Posto(a) < Posto(b); });
    // Prepended after sorting, so the all-fields choice stays first whatever its Posto would be.
    campi.prepend(TuttiICampi);
    return campi;
}

ReportLista Report(const QString &dipendente, int scheda, const QString &campo, const QList<Riga> &righe)
{
    ReportLista lista;
    lista.titolo = QStringLiteral("Storico delle modifiche - scheda n. %1 %2").arg(scheda).arg(dipendente);
    if (campo != TuttiICampi)
        lista.titolo += QStringLiteral(" - campo %1").arg(campo);
    // Columns: when (16), workstation and user (28), operation (20), field
    // (24), then old and new value side by side (30 each).
    constexpr int Valore = 30;
    lista.righe << QStringLiteral("%1  %2  %3  %4  %5  %6")
                       .arg(QStringLiteral("Data e ora"), -16)
                       .arg(QStringLiteral("Postazione (utente)"), -28)
                       .arg(QStringLiteral("Operazione"), -20)
                       .arg(QStringLiteral("Campo"), -24)
                       .arg(QStringLiteral("Prima"), -Valore)
                       .arg(QStringLiteral("Dopo"));
    // The 10 extra dashes are the five two-space gaps between the six columns: 158 in all.
    lista.righe << QString(16 + 28 + 20 + 24 + 2 * Valore + 10, u'-');
    for (const Riga &riga : righe) {
        const QString chi = riga.utente.isEmpty() ? riga.postazione : riga.postazione + u" (" + riga.utente + u')';
        const QStringList prima = APezzi(riga.prima, Valore);
        const QStringList dopo = APezzi(riga.dopo, Valore);
        // A row takes as many lines as its longer value; value(i) gives an empty string past the
        // end of the shorter list. Only the first line carries the date, whose 16 characters fill
        // that column exactly, and the who, operation and field texts, cut to their widths with
        // left.
        const qsizetype quante = qMax(prima.size(), dopo.size());
        for (qsizetype i = 0; i < quante; ++i) {
            const bool primaRiga = i == 0;
            lista.righe << QStringLiteral("%1  %2  %3  %4  %5  %6")
                               .arg(primaRiga ? TestoQuando(riga.quando) : QString(), -16)
                               .arg(primaRiga ? chi.left(28) : QString(), -28)
                               .arg(primaRiga ? riga.operazione.left(20) : QString(), -20)
                               .arg(primaRiga ? riga.campo.left(24) : QString(), -24)
                               .arg(prima.value(i), -Valore)
                               .arg(dopo.value(i));
        }
    }
    lista.righe << QString(16 + 28 + 20 + 24 + 2 * Valore + 10, u'-');
    // Counts rows, not saves: with a field filter, this is the number of changes to that field.
    lista.righe << QStringLiteral("%1 %2")
                       .arg(righe.size())
                       .arg(righe.size() == 1 ? QStringLiteral("modifica") : QStringLiteral("modifiche"));
    return lista;
}

} // namespace StoricoScheda
