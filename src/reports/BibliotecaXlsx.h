#pragma once
// libxlsxwriter, loaded the first time a workbook is written: the programs
// start without it and without the libraries it brings.
#include <xlsxwriter.h>

// Every function of libxlsxwriter the workbooks use.
#define ORV_FUNZIONI_XLSX(F)                                                                                           \
    F(format_set_bg_color)                                                                                             \
    F(format_set_bold)                                                                                                 \
    F(workbook_add_format)                                                                                             \
    F(workbook_add_worksheet)                                                                                          \
    F(workbook_close)                                                                                                  \
    F(workbook_new)                                                                                                    \
    F(worksheet_freeze_panes)                                                                                          \
    F(worksheet_set_column)                                                                                            \
    F(worksheet_write_blank)                                                                                           \
    F(worksheet_write_number)                                                                                          \
    F(worksheet_write_string)

struct BibliotecaXlsx {
#define ORV_PUNTATORE_XLSX(nome) decltype(&::nome) nome = nullptr;
    ORV_FUNZIONI_XLSX(ORV_PUNTATORE_XLSX)
#undef ORV_PUNTATORE_XLSX
};

// The library, loaded at the first call and kept; nullptr when it cannot be
// loaded or lacks a function.
const BibliotecaXlsx *Xlsx();
