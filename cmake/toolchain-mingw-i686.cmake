# Cross build for 32-bit Windows with MinGW-w64 (posix threads); tests run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(ZARN_TRIPLET i686-w64-mingw32)
set(CMAKE_C_COMPILER   ${ZARN_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZARN_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER  ${ZARN_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ZARN_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Packages such as an installed zarnui SDK may live anywhere on the build host.
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# ctest and test discovery start Windows executables through Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tools/wine-run.sh)
