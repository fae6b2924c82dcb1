# zarnui.dll: every area folder of the library contributes its sources; the
# public headers stay beside them.
set(ZARNUI_AREAS ui utility pinxel controls layout dialogs sharedui automateui datatransfer)
set(ZARNUI_SOURCES)
set(ZARNUI_HEADERS)
set(ZARNUI_INCLUDE_DIRS)
foreach(area ${ZARNUI_AREAS})
  file(GLOB area_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${area}/src/*.cpp)
  file(GLOB area_headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${area}/src/*.h)
  list(APPEND ZARNUI_SOURCES ${area_sources})
  list(APPEND ZARNUI_HEADERS ${area_headers})
  list(APPEND ZARNUI_INCLUDE_DIRS $<BUILD_INTERFACE:${CMAKE_SOURCE_DIR}/${area}/src>)
endforeach()
file(GLOB ZARNUI_RESOURCE_SCRIPTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/*.rc)
# windres reports no dependencies: every file under resources/ (the included
# scripts, cursors, images, layout definitions) rebuilds the scripts.
file(GLOB_RECURSE ZARNUI_RESOURCE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/*)
set_source_files_properties(${ZARNUI_RESOURCE_SCRIPTS} PROPERTIES OBJECT_DEPENDS "${ZARNUI_RESOURCE_FILES}")

add_library(zarnui SHARED ${ZARNUI_SOURCES} ${ZARNUI_HEADERS} ${ZARNUI_RESOURCE_SCRIPTS})
set_target_properties(zarnui PROPERTIES PREFIX "" IMPORT_PREFIX "lib")
target_compile_definitions(zarnui PRIVATE ZARNUI_BUILD)
target_include_directories(zarnui PUBLIC ${ZARNUI_INCLUDE_DIRS}
  $<INSTALL_INTERFACE:include/zarnui>)
target_link_libraries(zarnui PUBLIC zarncore
  PRIVATE gdiplus gdi32 user32 ole32 oleaut32 uuid shell32 shlwapi comdlg32 comctl32 imm32 kernel32)
