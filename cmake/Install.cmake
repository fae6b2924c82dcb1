# The SDK: headers, DLLs, import libraries and a CMake package, so that a host
# says find_package(zarnui) and links zarnui::zarnui.
include(CMakePackageConfigHelpers)
install(TARGETS zarncore EXPORT zarnuiTargets
  RUNTIME DESTINATION bin ARCHIVE DESTINATION lib LIBRARY DESTINATION lib)
install(TARGETS zarnui EXPORT zarnuiTargets
  RUNTIME DESTINATION bin ARCHIVE DESTINATION lib LIBRARY DESTINATION lib)
install(TARGETS zarn_boost EXPORT zarnuiTargets)
install(FILES ${ZARNCORE_PUBLIC_HEADERS} DESTINATION include/zarncore)
install(FILES ${ZARNUI_HEADERS} DESTINATION include/zarnui)
# The GCC runtime DLLs travel with the library: hosts must share them.
install(FILES
  /usr/lib/gcc/i686-w64-mingw32/12-posix/libgcc_s_dw2-1.dll
  /usr/lib/gcc/i686-w64-mingw32/12-posix/libstdc++-6.dll
  /usr/i686-w64-mingw32/lib/libwinpthread-1.dll
  DESTINATION bin)
install(EXPORT zarnuiTargets NAMESPACE zarnui:: DESTINATION lib/cmake/zarnui)
configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/zarnuiConfig.cmake.in
  ${CMAKE_BINARY_DIR}/zarnuiConfig.cmake INSTALL_DESTINATION lib/cmake/zarnui)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/zarnuiConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/zarnuiConfig.cmake
  ${CMAKE_BINARY_DIR}/zarnuiConfigVersion.cmake DESTINATION lib/cmake/zarnui)
