#pragma once
// libzip, loaded the first time a backup is written or read back: the
// commands that need no zip (the check, the export, the help) start without
// it and without the compression and cryptography libraries it brings.
#include <QString>

#include <zip.h>

// Every function of libzip the backups use.
#define ORV_FUNZIONI_ZIP(F)                                                                                            \
    F(zip_close)                                                                                                       \
    F(zip_discard)                                                                                                     \
    F(zip_error_fini)                                                                                                  \
    F(zip_error_init)                                                                                                  \
    F(zip_error_init_with_code)                                                                                        \
    F(zip_error_set)                                                                                                   \
    F(zip_error_strerror)                                                                                              \
    F(zip_error_to_data)                                                                                               \
    F(zip_fclose)                                                                                                      \
    F(zip_file_add)                                                                                                    \
    F(zip_file_get_external_attributes)                                                                                \
    F(zip_file_set_external_attributes)                                                                                \
    F(zip_fopen)                                                                                                       \
    F(zip_fopen_index)                                                                                                 \
    F(zip_fread)                                                                                                       \
    F(zip_get_archive_comment)                                                                                         \
    F(zip_get_name)                                                                                                    \
    F(zip_get_num_entries)                                                                                             \
    F(zip_open)                                                                                                        \
    F(zip_register_cancel_callback_with_state)                                                                         \
    F(zip_register_progress_callback_with_state)                                                                       \
    F(zip_set_archive_comment)                                                                                         \
    F(zip_set_file_compression)                                                                                        \
    F(zip_source_free)                                                                                                 \
    F(zip_source_function)                                                                                             \
    F(zip_source_make_command_bitmap)                                                                                  \
    F(zip_stat_init)                                                                                                   \
    F(zip_strerror)

namespace Manutenzione {

struct BibliotecaZip {
#define ORV_PUNTATORE_ZIP(nome) decltype(&::nome) nome = nullptr;
    ORV_FUNZIONI_ZIP(ORV_PUNTATORE_ZIP)
#undef ORV_PUNTATORE_ZIP
};

// The library, loaded at the first call and kept; nullptr when it cannot be
// loaded or lacks a function.
const BibliotecaZip *Zip();

// What to tell the user when Zip() gave nullptr.
QString MessaggioZipMancante();

} // namespace Manutenzione
