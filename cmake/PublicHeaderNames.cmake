# Hosts include the SDK's headers by bare name ("UI_Button.h") with every
# include folder of the SDK on their path, and Windows file names ignore case:
# two public headers whose names differ at most in case would shadow each
# other, one of them silently winning. Kept apart from Install.cmake so that
# a script can run the check on lists of its own.

# zarn_find_header_name_clashes(<out> <header>...): sets <out> to one line per
# clash, "  <name>: <path> <path>...", or to nothing when the names are distinct.
function(zarn_find_header_name_clashes out)
  set(headers ${ARGN})
  list(REMOVE_DUPLICATES headers)
  set(keys)
  foreach(header IN LISTS headers)
    get_filename_component(name "${header}" NAME)
    string(TOLOWER "${name}" key)
    list(APPEND keys "${key}")
    list(APPEND paths_${key} "${header}")
  endforeach()
  list(REMOVE_DUPLICATES keys)
  set(report "")
  foreach(key IN LISTS keys)
    list(LENGTH paths_${key} count)
    if(count GREATER 1)
      list(JOIN paths_${key} " " joined)
      list(GET paths_${key} 0 first)
      get_filename_component(name "${first}" NAME)
      string(APPEND report "  ${name}: ${joined}\n")
    endif()
  endforeach()
  set(${out} "${report}" PARENT_SCOPE)
endfunction()
