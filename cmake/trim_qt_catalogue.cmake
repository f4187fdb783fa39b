# Keeps the contexts of a Qt catalogue in source form (.ts) whose names do
# not match DROP, a regular expression; writes the rest unchanged, but for
# the word OLD_WORD, which becomes NEW_WORD where both are given (Qt says
# 撤消 where the program says 撤销).
#
#   cmake -DIN=<full.ts> -DOUT=<trimmed.ts> -DDROP=<regex> [-DOLD_WORD=<w> -DNEW_WORD=<w>] -P trim_qt_catalogue.cmake
cmake_minimum_required(VERSION 3.25)
file(READ "${IN}" rest)
string(FIND "${rest}" "<context>" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${IN} holds no <context>")
endif()
string(SUBSTRING "${rest}" 0 ${at} kept)
string(SUBSTRING "${rest}" ${at} -1 rest)
set(dropped 0)
while(TRUE)
  string(FIND "${rest}" "</context>" end)
  if(end EQUAL -1)
    break()
  endif()
  math(EXPR end "${end} + 11")  # past "</context>\n"
  string(SUBSTRING "${rest}" 0 ${end} context)
  string(SUBSTRING "${rest}" ${end} -1 rest)
  string(REGEX MATCH "<name>([^<]*)</name>" name "${context}")
  if(CMAKE_MATCH_1 MATCHES "${DROP}")
    math(EXPR dropped "${dropped} + 1")
  else()
    string(APPEND kept "${context}")
  endif()
endwhile()
string(APPEND kept "${rest}")
if(dropped EQUAL 0)
  message(FATAL_ERROR "no context of ${IN} matches ${DROP}")
endif()
if(OLD_WORD AND NEW_WORD)
  string(REPLACE "${OLD_WORD}" "${NEW_WORD}" kept "${kept}")
endif()
file(WRITE "${OUT}" "${kept}")
