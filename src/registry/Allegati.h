#pragma once
// The attached documents of a card: copies kept in one flat folder of the
// program folder under their own file names; the card stores only the names.

#include "app/FileSicuro.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

namespace Allegati {

// The folder of the attached documents, under the program folder.
inline const QString NomeCartella = QStringLiteral("Documenti_Allegati");
QString Cartella(const QString &cartellaProgramma);

// The file of the document named nome (trimmed) in that folder. Empty when
// the name could leave the folder or cannot be a file name: stored names
// may come from older files, so "..", "/" and "\" never reach the disk.
QString Documento(const QString &cartellaProgramma, QStringView nome);

// The shell command that opens the document named nome: its full path in
// double quotes. Empty, so that nothing is opened, when Documento is empty.
QString ComandoApri(const QString &cartellaProgramma, QStringView nome);

// Why "Apri" opens nothing for the stored name nome (trimmed): a sentence
// for the user, empty when Documento finds a place for it.
QString MotivoNonApribile(QStringView nome);

// The most bytes a card stores of a document's name.
inline constexpr int LunghezzaNome = 250;

// The name under which a chosen file is kept: its own name (trimmed) when the
// card can store it whole and every system can hold it; otherwise a name
// derived from it: a character the code page lacks becomes its nearest letter
// there ("ł" "l", "ș" "s") or "_", a character no file name may hold becomes
// "_", and a name longer than the card stores is shortened keeping its
// extension. Never empty.
QString NomeMemorizzabile(QStringView originale);

// nome itself when occupato(nome) is false, else the first of nome_2,
// nome_3, ... (before the extension, within LunghezzaNome) that is free.
QString NomeLibero(const QString &nome, const std::function<bool(const QString &)> &occupato);

// The cards of the archive in cartellaProgramma, other than card escludi,
// whose slots name the document nome (trimmed): "n. 3 - ROSSI MARIO" each,
// in card order. Empty when the archive cannot be read.
QStringList AltreSchede(const QString &cartellaProgramma, QStringView nome, int escludi);

// The marker of the registry window, the one opener that takes the values.
inline constexpr char16_t MarcaAnagrafica[] = u"dipendenti";

namespace Testi {
inline constexpr char16_t Titolo[] = u" Allega file";
inline constexpr char16_t TitoloDialogo[] = u"Selezionare il file da allegare:";
inline constexpr char16_t Filtro[] = u"Tutti i file (*.*)";
inline constexpr char16_t CopiaInCorso[] = u"Copia del documento nella cartella dei documenti allegati...";
inline constexpr char16_t Sovrascrivi[] =
    u"Attenzione: nella cartella dei documenti allegati è presente un file con lo stesso nome.\r\n\r\n"
    u"Si vuole sovrascrivere il file esistente?";
// The overwrite question, naming the other cards whose slots name the file.
QString DomandaSovrascrivi(const QStringList &altreSchede);
// What the user reads when a chosen document could not be attached.
QString CartellaNonCreata(const QString &cartella, int errore);
QString CopiaFallita(FileSicuro::EsitoCopia esito, const QString &sorgente, const QString &destinazione, int errore,
                     bool sostituiva);
// The document was kept under another name than its own.
QString NomeCambiato(const QString &originale, const QString &memorizzato);
// "Apri" could not open the stored name nome.
QString NonApribile(QStringView nome);
} // namespace Testi

} // namespace Allegati
