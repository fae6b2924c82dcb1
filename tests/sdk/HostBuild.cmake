# Installs the SDK of a build into a private prefix, checks that it holds
# every public header, then configures, builds and installs examples/host
# out of tree against it, as a host's developer would. The installed host
# (<work>/installed/bin/host.exe) is what the host run then starts.
#
#   cmake -DZARN_BUILD=<build> -DZARN_WORK=<folder> -DZARN_HOST_SOURCE=<examples/host>
#         -DZARN_GENERATOR=<generator> [-DZARN_TOOLCHAIN=<file>] [-DZARN_MAKE_PROGRAM=<program>]
#         -P HostBuild.cmake
#
# With the environment variable ZARN_HOST_SDK set to an SDK's prefix, that SDK
# is used as it is instead (to try a hand-made or damaged one).
cmake_minimum_required(VERSION 3.20)
foreach(v ZARN_BUILD ZARN_WORK ZARN_HOST_SOURCE ZARN_GENERATOR)
  if(NOT ${v})
    message(FATAL_ERROR "${v} is not set")
  endif()
endforeach()

set(host_build ${ZARN_WORK}/host-build)
set(installed ${ZARN_WORK}/installed)

function(run what)
  execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed:\n${out}")
  endif()
endfunction()

if(DEFINED ENV{ZARN_HOST_SDK})
  set(prefix $ENV{ZARN_HOST_SDK})
else()
  set(prefix ${ZARN_WORK}/sdk)
  # Nothing the library no longer installs may linger in the prefix.
  file(REMOVE_RECURSE ${prefix})
  run("Installing the SDK of ${ZARN_BUILD}" ${CMAKE_COMMAND} --install ${ZARN_BUILD} --prefix ${prefix})
endif()

include(${ZARN_BUILD}/zarnuiInstalledHeaders.cmake)
set(missing)
foreach(header IN LISTS ZARN_INSTALLED_HEADERS)
  if(NOT EXISTS ${prefix}/${header})
    list(APPEND missing ${header})
  endif()
endforeach()
if(missing)
  list(JOIN missing "\n  " missing)
  message(FATAL_ERROR "The SDK in ${prefix} lacks public headers:\n  ${missing}")
endif()

# A fresh configure each time: the package is found anew, as a new host finds
# it. The example stays free of warnings; a release build shows no contract
# dialog that would wait for a click.
file(REMOVE_RECURSE ${host_build} ${installed})
set(configure_args -S ${ZARN_HOST_SOURCE} -B ${host_build} -G ${ZARN_GENERATOR}
  -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_INSTALL_PREFIX=${installed} -DCMAKE_BUILD_TYPE=Release
  -DCMAKE_CXX_FLAGS=-Werror)
if(ZARN_TOOLCHAIN)
  list(APPEND configure_args -DCMAKE_TOOLCHAIN_FILE=${ZARN_TOOLCHAIN})
endif()
if(ZARN_MAKE_PROGRAM)
  list(APPEND configure_args -DCMAKE_MAKE_PROGRAM=${ZARN_MAKE_PROGRAM})
endif()
run("Configuring examples/host against the SDK in ${prefix}" ${CMAKE_COMMAND} ${configure_args})
run("Building examples/host against the SDK in ${prefix}" ${CMAKE_COMMAND} --build ${host_build})
run("Installing examples/host" ${CMAKE_COMMAND} --install ${host_build})
message(STATUS "examples/host built against the SDK in ${prefix} and installed in ${installed}/bin")
