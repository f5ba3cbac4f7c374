#pragma once

// What a check of typed fields asks its window to show: nothing, a warning
// box, a plain message box or an information box.
enum class TipoMessaggio { Nessuno, Avviso, Messaggio, Informazione };
