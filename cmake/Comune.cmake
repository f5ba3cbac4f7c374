# Settings shared by every target of the project.
add_library(orv_comune INTERFACE)
target_compile_features(orv_comune INTERFACE cxx_std_20)
target_compile_definitions(orv_comune INTERFACE
  QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_CAST_FROM_BYTEARRAY
  QT_NO_URL_CAST_FROM_STRING QT_USE_QSTRINGBUILDER)
if(MSVC)
  target_compile_options(orv_comune INTERFACE /W4 /utf-8)
else()
  target_compile_options(orv_comune INTERFACE -Wall -Wextra -pedantic)
endif()
option(ORV_WERROR "Treat warnings as errors" OFF)
if(ORV_WERROR)
  target_compile_options(orv_comune INTERFACE $<IF:$<BOOL:${MSVC}>,/WX,-Werror>)
endif()
option(ORV_SANITIZE "Build with AddressSanitizer and UBSan" OFF)
if(ORV_SANITIZE)
  target_compile_options(orv_comune INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer)
  target_link_options(orv_comune INTERFACE -fsanitize=address,undefined)
endif()
option(ORV_FUZZ "Build the fuzz targets (clang only)" OFF)
if(ORV_FUZZ AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # Coverage for libFuzzer in every library the targets link, with the
  # sanitizers that turn silent faults into reported crashes.
  target_compile_options(orv_comune INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  target_link_options(orv_comune INTERFACE -fsanitize=address,undefined)
endif()
