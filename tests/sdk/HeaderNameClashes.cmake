# The configure-time check that refuses public headers whose names would
# shadow each other in the SDK's include folders, run on made-up lists.
#   cmake -DZARN_SOURCE=<source tree> -P HeaderNameClashes.cmake
include(${ZARN_SOURCE}/cmake/PublicHeaderNames.cmake)

# expect(<case> <clashes> <paths> <header>...): the report has <clashes>
# lines and names every one of <paths>.
function(expect name clashes paths)
  zarn_find_header_name_clashes(report ${ARGN})
  string(REGEX MATCHALL "\n" lines "${report}")
  list(LENGTH lines got)
  if(NOT got EQUAL clashes)
    message(SEND_ERROR "${name}: ${got} clashes reported, ${clashes} expected:\n${report}")
  endif()
  foreach(path IN LISTS paths)
    string(FIND "${report}" "${path}" at)
    if(at LESS 0)
      message(SEND_ERROR "${name}: the report does not name ${path}:\n${report}")
    endif()
  endforeach()
endfunction()

expect("distinct names" 0 ""
  /s/ui/src/UI_Node.h /s/controls/src/UI_Button.h /s/zarncore/src/Flags.h)
expect("names that only look alike" 0 ""
  /s/ui/src/UI_Node.h /s/ui/src/UI_Nodes.h /s/controls/src/UI_Node.hpp)
expect("one file listed twice" 0 "" /s/ui/src/UI_Node.h /s/ui/src/UI_Node.h)
expect("one name in two areas of the library" 1 "/s/ui/src/Shared.h;/s/controls/src/Shared.h"
  /s/ui/src/UI_Node.h /s/ui/src/Shared.h /s/controls/src/Shared.h)
expect("names that differ only in case" 1 "/s/utility/src/FileUtils.h;/s/pinxel/src/fileutils.H"
  /s/utility/src/FileUtils.h /s/pinxel/src/fileutils.H)
expect("one name in the core and the library" 1 "/s/zarncore/src/Geometry.h;/s/ui/src/Geometry.h"
  /s/zarncore/src/Geometry.h /s/ui/src/Geometry.h)
expect("three of one name, two of another" 2
  "/s/ui/src/A.h;/s/pinxel/src/A.h;/s/controls/src/a.h;/s/ui/src/B.h;/s/utility/src/B.h"
  /s/ui/src/A.h /s/pinxel/src/A.h /s/ui/src/B.h /s/controls/src/a.h /s/utility/src/B.h)
