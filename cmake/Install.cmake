# The SDK: headers, DLLs, import libraries and a CMake package, so that a host
# says find_package(zarnui) and links zarnui::zarnui.
include(CMakePackageConfigHelpers)
install(TARGETS zarncore EXPORT zarnuiTargets
  RUNTIME DESTINATION bin ARCHIVE DESTINATION lib LIBRARY DESTINATION lib)
install(TARGETS zarnui EXPORT zarnuiTargets
  RUNTIME DESTINATION bin ARCHIVE DESTINATION lib LIBRARY DESTINATION lib)
install(TARGETS zarn_boost EXPORT zarnuiTargets)
# Hosts reach the Boost headers the SDK was built with through a link.
install(CODE "file(MAKE_DIRECTORY \"\${CMAKE_INSTALL_PREFIX}/include/zarn-boost\")
  if(NOT EXISTS \"\${CMAKE_INSTALL_PREFIX}/include/zarn-boost/boost\")
    file(CREATE_LINK /usr/include/boost \"\${CMAKE_INSTALL_PREFIX}/include/zarn-boost/boost\" SYMBOLIC)
  endif()")
# Headers named *_Private.h belong to the library alone.
set(zarn_core_public ${ZARNCORE_PUBLIC_HEADERS})
set(zarn_ui_public ${ZARNUI_HEADERS})
list(FILTER zarn_core_public EXCLUDE REGEX "_Private\\.h$")
list(FILTER zarn_ui_public EXCLUDE REGEX "_Private\\.h$")
include(${CMAKE_SOURCE_DIR}/cmake/PublicHeaderNames.cmake)
zarn_find_header_name_clashes(zarn_header_clashes ${zarn_core_public} ${zarn_ui_public})
if(zarn_header_clashes)
  message(FATAL_ERROR "Public headers share a file name (ignoring case) in the SDK's include "
    "folders, where hosts would reach only one of them; rename all but one of each:\n${zarn_header_clashes}")
endif()
install(FILES ${zarn_core_public} DESTINATION include/zarncore)
install(FILES ${zarn_ui_public} DESTINATION include/zarnui)
# The headers an installed SDK must hold, for the test that builds a host on it.
set(zarn_installed_headers)
foreach(lib core ui)
  foreach(header IN LISTS zarn_${lib}_public)
    get_filename_component(name ${header} NAME)
    list(APPEND zarn_installed_headers include/zarn${lib}/${name})
  endforeach()
endforeach()
list(JOIN zarn_installed_headers "\n  " zarn_installed_headers)
file(WRITE ${CMAKE_BINARY_DIR}/zarnuiInstalledHeaders.cmake "set(ZARN_INSTALLED_HEADERS\n  ${zarn_installed_headers})\n")
# The GCC runtime DLLs travel with the library: hosts must share them.
set(zarn_gcc_runtime_dlls
  /usr/lib/gcc/i686-w64-mingw32/12-posix/libgcc_s_dw2-1.dll
  /usr/lib/gcc/i686-w64-mingw32/12-posix/libstdc++-6.dll
  /usr/i686-w64-mingw32/lib/libwinpthread-1.dll)
install(FILES ${zarn_gcc_runtime_dlls} DESTINATION bin)
# What a host ships beside its executable, as the package config names it.
set(ZARN_RUNTIME_DLL_NAMES zarnui.dll zarncore.dll)
foreach(dll IN LISTS zarn_gcc_runtime_dlls)
  get_filename_component(name ${dll} NAME)
  list(APPEND ZARN_RUNTIME_DLL_NAMES ${name})
endforeach()
install(EXPORT zarnuiTargets NAMESPACE zarnui:: DESTINATION lib/cmake/zarnui)
configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/zarnuiConfig.cmake.in
  ${CMAKE_BINARY_DIR}/zarnuiConfig.cmake INSTALL_DESTINATION lib/cmake/zarnui)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/zarnuiConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/zarnuiConfig.cmake
  ${CMAKE_BINARY_DIR}/zarnuiConfigVersion.cmake DESTINATION lib/cmake/zarnui)
