# Draws the picture and the icons afresh into SCRATCH and compares them byte for byte with the
# committed files in RESOURCES.
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})
execute_process(COMMAND ${MAKE_PICTURE} ${SCRATCH}/helix.png COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${MAKE_ICON} ${SCRATCH}/threeway-info.ico ${SCRATCH}/hicolor
  COMMAND_ERROR_IS_FATAL ANY)

file(GLOB_RECURSE drawn RELATIVE ${SCRATCH} ${SCRATCH}/*)
file(GLOB_RECURSE committed RELATIVE ${RESOURCES} ${RESOURCES}/hicolor/*)
list(APPEND committed helix.png threeway-info.ico)
list(SORT drawn)
list(SORT committed)
if(NOT drawn STREQUAL committed)
  message(FATAL_ERROR "drawn files: ${drawn}\ncommitted files: ${committed}")
endif()
foreach(name IN LISTS drawn)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SCRATCH}/${name} ${RESOURCES}/${name}
    RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "${name} differs from what its generator draws now")
  endif()
endforeach()
