# Checks that every #include in src/ points down the floors of the house:
#   floor 0  app, archive           the ground: text, clock, fixed-record files
#   floor 1  checks, reports        services the windows share
#   floor 2  access, registry, register, summary, search, manutenzione
#                                   the subsystems; their windows open one another
#   floor 3  programma              the composition of the program
# and that plain logic (a file outside any ui/ folder) never includes a window
# file (one under a ui/ folder). Run with -DSORGENTI=<path of src>.
cmake_minimum_required(VERSION 3.25)

set(piano_app 0)
set(piano_archive 0)
set(piano_checks 1)
set(piano_reports 1)
set(piano_access 2)
set(piano_registry 2)
set(piano_register 2)
set(piano_summary 2)
set(piano_search 2)
set(piano_manutenzione 2)
set(piano_programma 3)

file(GLOB_RECURSE file_sorgente RELATIVE ${SORGENTI} ${SORGENTI}/*.h ${SORGENTI}/*.cpp)
set(violazioni "")
foreach(file IN LISTS file_sorgente)
  string(REGEX MATCH "^[a-z]+" sottosistema "${file}")
  if(NOT DEFINED piano_${sottosistema})
    string(APPEND violazioni "${file}: cartella senza piano (aggiungerla a ControllaLivelli.cmake)\n")
    continue()
  endif()
  set(piano ${piano_${sottosistema}})
  set(finestra FALSE)
  if(file MATCHES "/ui/" OR sottosistema STREQUAL "programma")
    set(finestra TRUE)
  endif()
  file(STRINGS ${SORGENTI}/${file} inclusioni REGEX "^#include \"[a-z]+/")
  foreach(riga IN LISTS inclusioni)
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" incluso "${riga}")
    string(REGEX MATCH "^[a-z]+" destinazione "${incluso}")
    if(NOT DEFINED piano_${destinazione})
      string(APPEND violazioni "${file}: include ${incluso}, fuori dai piani\n")
    elseif(piano_${destinazione} GREATER piano AND NOT destinazione STREQUAL sottosistema)
      string(APPEND violazioni "${file}: include ${incluso}, un piano piu' in alto\n")
    endif()
    if(NOT finestra AND incluso MATCHES "/ui/")
      string(APPEND violazioni "${file}: logica senza finestre che include ${incluso}\n")
    endif()
  endforeach()
endforeach()

if(violazioni)
  message(FATAL_ERROR "Inclusioni fuori posto:\n${violazioni}")
endif()
list(LENGTH file_sorgente quanti)
message(STATUS "${quanti} file, inclusioni in ordine")
