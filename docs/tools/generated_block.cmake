# Compares the block NAME of the Markdown page PAGE with the output of the command given after
# "--", or with -DUPDATE=ON writes that output into the page. The block is the text between
# the lines "<!-- begin NAME ... -->" and "<!-- end NAME -->".
#   cmake -DPAGE=FILE -DNAME=BLOCK [-DUPDATE=ON] -P generated_block.cmake -- COMMAND...
cmake_minimum_required(VERSION 3.25)

set(command)
set(after_separator FALSE)
foreach(index RANGE 1 ${CMAKE_ARGC})
  if(after_separator AND DEFINED CMAKE_ARGV${index})
    list(APPEND command "${CMAKE_ARGV${index}}")
  elseif("${CMAKE_ARGV${index}}" STREQUAL "--")
    set(after_separator TRUE)
  endif()
endforeach()
if(NOT PAGE OR NOT NAME OR NOT command)
  message(FATAL_ERROR "usage: cmake -DPAGE=FILE -DNAME=BLOCK [-DUPDATE=ON] "
                      "-P ${CMAKE_CURRENT_LIST_FILE} -- COMMAND...")
endif()

execute_process(COMMAND ${command} OUTPUT_VARIABLE output RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${command} failed: ${status}")
endif()
# Blank lines around the output keep a table at its end apart from the closing comment.
set(generated "\n${output}\n")

file(READ "${PAGE}" page)
string(REGEX MATCH "<!-- begin ${NAME}[^\n]*-->\n" begin_line "${page}")
string(FIND "${page}" "${begin_line}" begin)
string(FIND "${page}" "<!-- end ${NAME} -->" end)
if(NOT begin_line OR end LESS begin)
  message(FATAL_ERROR "${PAGE} has no block ${NAME}")
endif()
string(LENGTH "${begin_line}" begin_length)
math(EXPR block_start "${begin} + ${begin_length}")
math(EXPR block_length "${end} - ${block_start}")
string(SUBSTRING "${page}" ${block_start} ${block_length} block)

if(block STREQUAL generated)
  return()
endif()
if(UPDATE)
  string(SUBSTRING "${page}" 0 ${block_start} head)
  string(SUBSTRING "${page}" ${end} -1 tail)
  file(WRITE "${PAGE}" "${head}${generated}${tail}")
  message(STATUS "updated block ${NAME} of ${PAGE}")
else()
  message(FATAL_ERROR "The block ${NAME} of ${PAGE} differs from what the program prints now; "
                      "scripts/update-method-page writes it anew.\nPrinted now:\n${output}")
endif()
