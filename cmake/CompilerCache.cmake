# ccache in front of the compiler when it is installed (scripts/bootstrap installs it).
# The base directory is the source tree, so a fresh clone in another folder hits the cache that earlier
# builds filled; the cache lives in the user's cache folder and is bounded in size.
option(QUARRO_CCACHE "Use ccache as the compiler launcher when it is installed" ON)
if(QUARRO_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  find_program(QUARRO_CCACHE_PROGRAM ccache)
  if(QUARRO_CCACHE_PROGRAM)
    set(launcher env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=true CCACHE_MAXSIZE=6G
                 CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
                 ${QUARRO_CCACHE_PROGRAM})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
    set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
  endif()
endif()
