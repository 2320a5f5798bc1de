# Where the look catalog and the page's script generated from it live.
# Safe to include from any folder, in any order: it only sets two variables.
#   VMP_THEMES_JSON        the catalog document, served as lib/ui/themes/themes.json
#   VMP_THEMES_CATALOG_JS  the generated lib/ui/themes/themes-catalog.js
# The target vmp_themes_catalog_js (re)generates the script; depend on it.
set(VMP_THEMES_JSON "${CMAKE_SOURCE_DIR}/src/themes/themes.json")
set(VMP_THEMES_CATALOG_JS "${CMAKE_BINARY_DIR}/generated/themes/themes-catalog.js")
