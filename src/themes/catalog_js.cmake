# Writes the page's look catalog script from themes.json, so the page and the
# native side always read one document. The JSON text is placed verbatim as a
# script expression and published as the global VantrelThemesCatalog.
#
#   cmake -DTHEMES_JSON=<themes.json> -DCATALOG_JS=<output .js> -P catalog_js.cmake
#
# Also usable with include() after setting the two variables.
if(NOT THEMES_JSON OR NOT CATALOG_JS)
  message(FATAL_ERROR "catalog_js.cmake: THEMES_JSON and CATALOG_JS are required")
endif()
file(READ "${THEMES_JSON}" vmp_catalog_text)
string(STRIP "${vmp_catalog_text}" vmp_catalog_text)
string(JSON vmp_catalog_type ERROR_VARIABLE vmp_catalog_error TYPE "${vmp_catalog_text}")
if(vmp_catalog_error OR NOT vmp_catalog_type STREQUAL "OBJECT")
  message(FATAL_ERROR "catalog_js.cmake: ${THEMES_JSON} is not a JSON object: ${vmp_catalog_error}")
endif()
set(vmp_catalog_script "// Generated from themes.json when the program is built; edit that file instead.\nglobalThis.VantrelThemesCatalog = ${vmp_catalog_text};\n")
if(CMAKE_SCRIPT_MODE_FILE)
  # Run by the build: always write, so the output is newer than its inputs.
  file(WRITE "${CATALOG_JS}" "${vmp_catalog_script}")
else()
  # Run while configuring: keep an unchanged script's timestamp, so nothing
  # that embeds it is rebuilt needlessly.
  file(WRITE "${CATALOG_JS}.tmp" "${vmp_catalog_script}")
  file(COPY_FILE "${CATALOG_JS}.tmp" "${CATALOG_JS}" ONLY_IF_DIFFERENT)
  file(REMOVE "${CATALOG_JS}.tmp")
endif()
