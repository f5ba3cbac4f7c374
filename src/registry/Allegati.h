#pragma once
// The attached documents of a card: copies kept in one flat folder of the
// program folder under their own file names; the card stores only the names.

#include <QString>
#include <QStringView>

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

// The marker of the registry window, the one opener that takes the values.
inline constexpr char16_t MarcaAnagrafica[] = u"dipendenti";

namespace Testi {
inline constexpr char16_t Titolo[] = u" Allega file";
inline constexpr char16_t TitoloDialogo[] = u"Selezionare il file da allegare:";
inline constexpr char16_t Filtro[] = u"Tutti i file (*.*)";
inline constexpr char16_t Sovrascrivi[] =
    u"Attenzione: nella cartella dei documenti allegati è presente un file con lo stesso nome.\r\n\r\n"
    u"Si vuole sovrascrivere il file esistente?";
} // namespace Testi

} // namespace Allegati
