# The program's version, in one place: the about box and the Windows
# program's version information both show EDITOR_VERSION, the project's
# version followed by the commit the program is built from, so that a player
# and a rebuilder can name the exact source. The commit comes from git at
# configure time (with "-modified" when tracked files differ from it), else
# from source-commit.txt, which git archive fills in (export-subst in
# .gitattributes), else it is "unknown".
set(EDITOR_COMMIT "")
set(EDITOR_COMMIT_DATE "")
find_package(Git QUIET)
if(GIT_FOUND AND EXISTS "${PROJECT_SOURCE_DIR}/.git")
  execute_process(COMMAND "${GIT_EXECUTABLE}" rev-parse --short=12 HEAD
                  WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}" OUTPUT_VARIABLE EDITOR_COMMIT
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE no_commit)
  if(no_commit)
    set(EDITOR_COMMIT "")
  else()
    execute_process(COMMAND "${GIT_EXECUTABLE}" log -1 --format=%ct HEAD
                    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}" OUTPUT_VARIABLE EDITOR_COMMIT_DATE
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    execute_process(COMMAND "${GIT_EXECUTABLE}" --no-optional-locks status --porcelain --untracked-files=no
                    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}" OUTPUT_VARIABLE changes ERROR_QUIET)
    if(NOT changes STREQUAL "")
      string(APPEND EDITOR_COMMIT "-modified")
    endif()
    # A new commit configures again, so the version follows it.
    foreach(git_file HEAD logs/HEAD)
      execute_process(COMMAND "${GIT_EXECUTABLE}" rev-parse --path-format=absolute --git-path ${git_file}
                      WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}" OUTPUT_VARIABLE git_path
                      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      if(EXISTS "${git_path}")
        set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${git_path}")
      endif()
    endforeach()
  endif()
endif()
if(EDITOR_COMMIT STREQUAL "")
  file(STRINGS "${PROJECT_SOURCE_DIR}/source-commit.txt" archived LIMIT_COUNT 1)
  # Outside an archive the file still holds git's placeholder.
  if(archived MATCHES "^([0-9a-f]+) ([0-9]+)$")
    string(SUBSTRING "${CMAKE_MATCH_1}" 0 12 EDITOR_COMMIT)
    set(EDITOR_COMMIT_DATE "${CMAKE_MATCH_2}")
  else()
    set(EDITOR_COMMIT "unknown")
  endif()
endif()
set(EDITOR_VERSION "${PROJECT_VERSION}+${EDITOR_COMMIT}")
message(STATUS "Editor version: ${EDITOR_VERSION}")
# For scripts/release, which names its files after the version.
file(WRITE "${PROJECT_BINARY_DIR}/editor-version.txt" "${EDITOR_VERSION}\n")
