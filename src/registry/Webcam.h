#pragma once
// The webcam window's rules that need no widgets: its opener's mark, the
// texts of its save dialog and the completion of a file name.

#include <QString>

namespace Webcam {

// The mark the registry window writes into the window's lblMemory.
inline constexpr char16_t MarcaAnagrafica[] = u"euro_01";

// A name chosen without extension gets ".jpg"; any other is kept.
QString NomeJpeg(const QString &file);

namespace Testi {
inline constexpr char16_t Titolo[] = u" Cattura foto con webcam";
inline constexpr char16_t TitoloSalva[] = u"Selezionare la cartella in cui si desidera salvare il file Jpeg.";
inline constexpr char16_t FiltroJpeg[] = u"File Jpeg (*.jpg)";
inline constexpr char16_t NomeProposto[] = u"Foto.jpg";
// Written over the live picture when the system has no camera.
inline constexpr char16_t NessunaWebcam[] = u"Nessuna webcam trovata";
// Asked when the name completed with ".jpg" names an existing file, which
// the dialog did not see.
inline constexpr char16_t Sovrascrivi[] =
    u"Attenzione: nella cartella indicata è già presente un file con lo stesso nome.\r\n\r\n"
    u"Si vuole sovrascrivere il file esistente?";
// The captured photo could not be written to file; errore is the system's
// code, -1 when the file's extension names no picture format.
QString FotoNonSalvata(const QString &file, int errore);
} // namespace Testi

} // namespace Webcam
