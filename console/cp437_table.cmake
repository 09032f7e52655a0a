# Writes the body of the kCp437ToUnicode table from console/cp437.txt; the
# build runs it whenever that file changes:
#
#   cmake -DINPUT=console/cp437.txt -DOUTPUT=cp437_table.inc -P cp437_table.cmake
#
# Fails on a line that is neither a code nor a comment, and unless the codes
# run from 0x00 to 0xFF in order, so that a slip in the file cannot shift the
# table.
file(READ ${INPUT} text)
# Comments go first: they may hold any character, a ';' among them.
string(REGEX REPLACE "#[^\n]*" "" text "${text}")
string(REPLACE "\n" ";" lines "${text}")
set(hex "[0-9A-Fa-f]")
set(body "")
set(next 0)
foreach(line IN LISTS lines)
  string(STRIP "${line}" line)
  if(line STREQUAL "")
    continue()
  endif()
  if(NOT line MATCHES "^0x(${hex}${hex})[ \t]+U\\+(${hex}${hex}${hex}${hex}${hex}?${hex}?)$")
    message(FATAL_ERROR "${INPUT}: not a code and its character: ${line}")
  endif()
  set(point ${CMAKE_MATCH_2})
  math(EXPR code "0x${CMAKE_MATCH_1}")
  if(NOT code EQUAL next)
    math(EXPR next "${next}" OUTPUT_FORMAT HEXADECIMAL)
    message(FATAL_ERROR "${INPUT}: ${line} comes where code ${next} should")
  endif()
  string(APPEND body "    0x${point},\n")
  math(EXPR next "${next} + 1")
endforeach()
if(NOT next EQUAL 256)
  message(FATAL_ERROR "${INPUT}: ${next} codes, not 256")
endif()
cmake_path(GET INPUT FILENAME name)
file(WRITE ${OUTPUT} "// Made from ${name} by console/cp437_table.cmake.\n${body}")
