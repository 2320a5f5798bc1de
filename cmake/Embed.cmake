# vmp_embed(<target> SYMBOL <name> BASE <dir> FILES <files...>)
#
# Builds a static library <target> that carries the given files inside the
# executable. It defines one function
#     std::span<const util::EmbeddedFile> <name>();
# (declared by the caller; util::EmbeddedFile is in src/util/embedded.h) listing every
# file with its path relative to BASE, in the order given. The bytes are pulled
# in by the assembler's .incbin, so nothing is converted at build time and a
# changed file only reassembles one object.
function(vmp_embed target)
  cmake_parse_arguments(E "" "SYMBOL;BASE" "FILES" ${ARGN})
  set(asm "${CMAKE_CURRENT_BINARY_DIR}/${target}_data.S")
  set(cpp "${CMAKE_CURRENT_BINARY_DIR}/${target}_table.cpp")
  set(asm_text "    .section .rodata\n")
  set(cpp_text "#include \"util/embedded.h\"\n#include <span>\n\nextern \"C\" {\n")
  set(table "")
  set(i 0)
  foreach(f IN LISTS E_FILES)
    file(RELATIVE_PATH rel "${E_BASE}" "${f}")
    string(APPEND asm_text "    .global ${E_SYMBOL}_${i}\n    .balign 16\n${E_SYMBOL}_${i}:\n    .incbin \"${f}\"\n${E_SYMBOL}_${i}_end:\n    .byte 0\n    .global ${E_SYMBOL}_${i}_size\n    .balign 8\n${E_SYMBOL}_${i}_size:\n    .quad ${E_SYMBOL}_${i}_end - ${E_SYMBOL}_${i}\n")
    string(APPEND cpp_text "extern const char ${E_SYMBOL}_${i}[];\nextern const unsigned long long ${E_SYMBOL}_${i}_size;\n")
    string(APPEND table "    {\"${rel}\", {${E_SYMBOL}_${i}, static_cast<size_t>(${E_SYMBOL}_${i}_size)}},\n")
    math(EXPR i "${i} + 1")
  endforeach()
  string(APPEND asm_text "    .section .note.GNU-stack,\"\",@progbits\n")
  string(APPEND cpp_text "}\n\nstd::span<const util::EmbeddedFile> ${E_SYMBOL}() {\n")
  if(i EQUAL 0)
    string(APPEND cpp_text "    return {};\n}\n")
  else()
    string(APPEND cpp_text "    static const util::EmbeddedFile files[] = {\n${table}    };\n    return files;\n}\n")
  endif()
  # Write through a temporary copy so unchanged tables keep their timestamps.
  file(WRITE "${asm}.tmp" "${asm_text}")
  file(WRITE "${cpp}.tmp" "${cpp_text}")
  configure_file("${asm}.tmp" "${asm}" COPYONLY)
  configure_file("${cpp}.tmp" "${cpp}" COPYONLY)
  set_source_files_properties("${asm}" PROPERTIES OBJECT_DEPENDS "${E_FILES}")
  add_library(${target} STATIC "${asm}" "${cpp}")
  target_link_libraries(${target} PUBLIC vmp_util)
endfunction()
