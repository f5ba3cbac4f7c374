#pragma once

// What a check of typed fields asks its window to show: nothing, a warning
// box or a plain message box.
enum class TipoMessaggio { Nessuno, Avviso, Messaggio };
