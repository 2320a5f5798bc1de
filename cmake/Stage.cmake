# Stages the runnable program: dist/VantrelMealPlanner and the two template
# archives, packed with bsdtar from the template folders.
set(VMP_FOOD_TEMPLATES_DIR "${CMAKE_SOURCE_DIR}/data/templates/Foods" CACHE PATH "Food files packed into FoodTemplates.7z")
set(VMP_MENU_TEMPLATES_DIR "${CMAKE_SOURCE_DIR}/data/templates/Menus" CACHE PATH "Menu files packed into MenuTemplates.7z")

set(VMP_FOOD_ARCHIVE "${CMAKE_BINARY_DIR}/FoodTemplates.7z")
set(VMP_MENU_ARCHIVE "${CMAKE_BINARY_DIR}/MenuTemplates.7z")
if(NOT DEFINED VMP_FOOD_TEMPLATE_DEPENDS)
  file(GLOB VMP_FOOD_TEMPLATE_DEPENDS CONFIGURE_DEPENDS "${VMP_FOOD_TEMPLATES_DIR}/*.xml")
endif()
file(GLOB menu_templates CONFIGURE_DEPENDS "${VMP_MENU_TEMPLATES_DIR}/*.xml")

add_custom_command(OUTPUT "${VMP_FOOD_ARCHIVE}"
  COMMAND bash "${CMAKE_SOURCE_DIR}/scripts/make-templates.sh" "${VMP_FOOD_TEMPLATES_DIR}" "${VMP_FOOD_ARCHIVE}"
  DEPENDS ${VMP_FOOD_TEMPLATE_DEPENDS} ${VMP_FOOD_TEMPLATE_TARGETS} "${CMAKE_SOURCE_DIR}/scripts/make-templates.sh"
  COMMENT "Packing FoodTemplates.7z" VERBATIM)
add_custom_command(OUTPUT "${VMP_MENU_ARCHIVE}"
  COMMAND bash "${CMAKE_SOURCE_DIR}/scripts/make-templates.sh" "${VMP_MENU_TEMPLATES_DIR}" "${VMP_MENU_ARCHIVE}"
  DEPENDS ${menu_templates} ${VMP_MENU_TEMPLATE_TARGETS} "${CMAKE_SOURCE_DIR}/scripts/make-templates.sh"
  COMMENT "Packing MenuTemplates.7z" VERBATIM)

add_custom_target(stage ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory "${VMP_DIST_DIR}"
  COMMAND ${CMAKE_COMMAND} -E copy_if_different "$<TARGET_FILE:VantrelMealPlanner>" "${VMP_DIST_DIR}/VantrelMealPlanner"
  COMMAND ${CMAKE_COMMAND} -E copy_if_different "${VMP_FOOD_ARCHIVE}" "${VMP_DIST_DIR}/FoodTemplates.7z"
  COMMAND ${CMAKE_COMMAND} -E copy_if_different "${VMP_MENU_ARCHIVE}" "${VMP_DIST_DIR}/MenuTemplates.7z"
  DEPENDS VantrelMealPlanner "${VMP_FOOD_ARCHIVE}" "${VMP_MENU_ARCHIVE}"
  COMMENT "Staging ${VMP_DIST_DIR}" VERBATIM)
