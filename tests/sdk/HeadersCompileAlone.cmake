# Installs the SDK of a build into a private prefix, then builds a host
# project that compiles every installed public header in a translation unit
# of its own, with the flags the host gets from the zarnui package. A header
# that only compiles after another one (an inline body touching a class it
# merely declares, a missing include) fails here and is named in the summary.
#
#   cmake -DZARN_BUILD=<build> -DZARN_WORK=<folder> -DZARN_HOST_TEMPLATE=<CMakeLists.txt>
#         -DZARN_GENERATOR=<generator> [-DZARN_TOOLCHAIN=<file>] [-DZARN_MAKE_PROGRAM=<program>]
#         -P HeadersCompileAlone.cmake
cmake_minimum_required(VERSION 3.20)
foreach(v ZARN_BUILD ZARN_WORK ZARN_HOST_TEMPLATE ZARN_GENERATOR)
  if(NOT ${v})
    message(FATAL_ERROR "${v} is not set")
  endif()
endforeach()

set(libraries zarncore zarnui)
set(prefix ${ZARN_WORK}/sdk)
set(host ${ZARN_WORK}/host)
set(host_build ${ZARN_WORK}/host-build)

# Rewrites a file only when its text changes: together with install keeping
# the headers' times, a second run compiles only what changed.
function(write_if_changed path text)
  if(EXISTS ${path})
    file(READ ${path} old)
    if(old STREQUAL text)
      return()
    endif()
  endif()
  file(WRITE ${path} "${text}")
endfunction()

# A header the library no longer has must not linger in the prefix.
foreach(lib IN LISTS libraries)
  file(REMOVE_RECURSE ${prefix}/include/${lib})
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} --install ${ZARN_BUILD} --prefix ${prefix}
  OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "Installing the SDK of ${ZARN_BUILD} failed:\n${out}")
endif()

set(sources_list "")
set(count 0)
foreach(lib IN LISTS libraries)
  file(GLOB headers RELATIVE ${prefix}/include/${lib} ${prefix}/include/${lib}/*.h)
  if(NOT headers)
    message(FATAL_ERROR "The SDK has no headers in include/${lib}")
  endif()
  foreach(name IN LISTS headers)
    # Included the way hosts include them: by bare name, the package putting
    # the library's include folder on the path.
    write_if_changed(${host}/${lib}/${name}.cpp "#include \"${name}\"\n")
    string(APPEND sources_list "  ${lib}/${name}.cpp\n")
    math(EXPR count "${count} + 1")
  endforeach()
endforeach()
write_if_changed(${host}/sources.cmake "set(ZARN_HEADER_SOURCES\n${sources_list})\n")
file(READ ${ZARN_HOST_TEMPLATE} template)
write_if_changed(${host}/CMakeLists.txt "${template}")

set(configure_args -S ${host} -B ${host_build} -G ${ZARN_GENERATOR} -DCMAKE_PREFIX_PATH=${prefix})
if(ZARN_TOOLCHAIN)
  list(APPEND configure_args -DCMAKE_TOOLCHAIN_FILE=${ZARN_TOOLCHAIN})
endif()
if(ZARN_MAKE_PROGRAM)
  list(APPEND configure_args -DCMAKE_MAKE_PROGRAM=${ZARN_MAKE_PROGRAM})
endif()
execute_process(COMMAND ${CMAKE_COMMAND} ${configure_args}
  OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "Configuring the host of the SDK in ${prefix} failed:\n${out}")
endif()

cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
set(build_args --build ${host_build} -j ${cores})
# Keep going after a failure, so that one run names every failing header.
if(ZARN_GENERATOR MATCHES "Ninja")
  list(APPEND build_args -- -k 0)
elseif(ZARN_GENERATOR MATCHES "Makefiles")
  list(APPEND build_args -- -k)
endif()
execute_process(COMMAND ${CMAKE_COMMAND} ${build_args}
  OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  string(REGEX MATCHALL "FAILED: [^\n]*\\.h\\.cpp\\.obj" failed_lines "${out}")
  set(failing)
  foreach(line IN LISTS failed_lines)
    string(REGEX REPLACE ".*/(zarncore|zarnui)/([^/]+)\\.cpp\\.obj$" "include/\\1/\\2" header "${line}")
    list(APPEND failing ${header})
  endforeach()
  message("${out}")
  if(NOT failing)
    message(FATAL_ERROR "Building the host of the SDK in ${prefix} failed (messages above).")
  endif()
  list(REMOVE_DUPLICATES failing)
  list(JOIN failing "\n  " failing)
  message(FATAL_ERROR "Installed headers that do not compile on their own "
    "(the compiler's messages are above):\n  ${failing}")
endif()
message(STATUS "All ${count} installed headers compile on their own.")
