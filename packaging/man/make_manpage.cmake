# Writes a manual page from a template and the program's own --help, so the
# page and --help never say different things:
#   cmake -DPROGRAM=bin/tarvek-cli -DTEMPLATE=x.1.in -DOUTPUT=x.1 [-DCOMMANDS=ON] -P make_manpage.cmake
# The template's @HELP@ becomes `PROGRAM --help`; with COMMANDS, @COMMANDS@
# becomes one subsection per command with `PROGRAM COMMAND --help`.

cmake_minimum_required(VERSION 3.25)

# Text as it stands in a no-fill block: backslashes escaped, and a line that
# starts with a dot or an apostrophe kept from being read as a request.
function(as_troff text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(help_of out)
  execute_process(COMMAND ${PROGRAM} ${ARGN} --help
    OUTPUT_VARIABLE text RESULT_VARIABLE result
    ENCODING UTF-8)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} ${ARGN} --help failed: ${result}")
  endif()
  string(REGEX REPLACE "\n+$" "" text "${text}")
  as_troff("${text}" text)
  set(${out} ".nf\n${text}\n.fi" PARENT_SCOPE)
endfunction()

help_of(HELP)
set(COMMANDS_TEXT "")
if(COMMANDS)
  execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE overall ENCODING UTF-8)
  # The command lines of the overall help: two spaces, a lower-case name.
  string(REGEX MATCHALL "\n  [a-z][a-z-]+ " lines "${overall}")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" command)
    help_of(text ${command})
    string(APPEND COMMANDS_TEXT ".SS ${command}\n${text}\n")
  endforeach()
endif()

file(READ ${TEMPLATE} page)
string(REPLACE "@HELP@" "${HELP}" page "${page}")
string(REPLACE "@COMMANDS@" "${COMMANDS_TEXT}" page "${page}")
file(WRITE ${OUTPUT} "${page}")
