#pragma once
// The automatic backup that the main program takes when a run ends: whether
// it is on, the folder it goes to and how many of its copies are kept. The
// setting is a small text file in the program folder, so that it travels
// with the folder when the folder is copied by hand; it is not part of the
// backup itself, whose folder on another machine may not exist.
#include "manutenzione/Copia.h"
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace Manutenzione {

struct ImpostazioniCopiaAutomatica {
    static constexpr int MinimoCopie = 1;
    static constexpr int MassimoCopie = 99;
    static constexpr int CopiePredefinite = 10;

    bool attiva = false;
    QString cartella; // where the copies go
    int copie = CopiePredefinite; // how many of them are kept

    bool operator==(const ImpostazioniCopiaAutomatica &) const = default;
};

// The file of the setting in the program folder.
inline const QString NomeFileCopiaAutomatica = QStringLiteral("Copia_automatica.ini");

// The setting of cartellaProgramma. A missing file means off; a file that is
// not a small regular file, or lines it does not know, are read as far as
// they make sense: an unknown or out-of-range number of copies gives the
// default, a folder left empty leaves the copy off.
ImpostazioniCopiaAutomatica LeggiCopiaAutomatica(const QString &cartellaProgramma);

// Writes the setting whole (or leaves the old one as it was); false when it
// could not be written.
bool SalvaCopiaAutomatica(const QString &cartellaProgramma, const ImpostazioniCopiaAutomatica &impostazioni);

// Why cartella cannot take the automatic copies of cartellaProgramma, in
// Italian; empty when it can. It must be an existing folder given by its
// whole path, and not one of the data folders of the program (or inside
// one), where every copy would be copied again into the next.
QString ProblemaCartellaCopie(const QString &cartellaProgramma, const QString &cartella);

// True when nome is the name of a backup as NomeCopia makes it.
bool NomeDiCopia(const QString &nome);

// Removes from cartella the oldest of the backups named by NomeCopia beyond
// the newest da tenere. Nothing else in the folder is touched: not a file of
// another name, not a link or a folder with such a name. appenaScritta, the
// copy just taken, is always one of those kept, even when the clock was set
// back and older copies carry later dates. Returns the names removed; those
// that could not be removed go to nonRimossi.
QStringList RiduciCopie(const QString &cartella, int daTenere, QStringList *nonRimossi = nullptr,
                        const QString &appenaScritta = {});

// The automatic copy of cartellaProgramma as its setting says: nothing when
// it is off (riuscita, with an empty message); otherwise one backup named
// for quando in the chosen folder, which must exist (it is never created: a
// key that is not plugged in must not turn into a folder on the disk), then
// the copies beyond the number to keep are removed. The old copies are
// touched only after the new one has been written and read back whole.
EsitoOperazione EseguiCopiaAutomatica(const QString &cartellaProgramma, const QDateTime &quando,
                                      const Avanzamento &avanzamento = {}, const Annullamento *annulla = nullptr);

} // namespace Manutenzione
