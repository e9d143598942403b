# quarro_target_defaults(target): the warning set and sanitizer flags every target of ours uses.
function(quarro_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                           -Wold-style-cast -Wcast-align -Woverloaded-virtual
                                           -Wimplicit-fallthrough)
  # GCC 12 reports false positives from inside the standard library at -O2 and above.
  target_compile_options(${target} PRIVATE $<$<AND:$<CXX_COMPILER_ID:GNU>,$<NOT:$<CONFIG:Debug>>>:-Wno-restrict -Wno-array-bounds -Wno-stringop-overflow>)
  if(QUARRO_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

if(QUARRO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# quarro_link_whole(target lib...): link libraries whose objects register types at static initialisation,
# so the linker must keep every object file of them.
function(quarro_link_whole target)
  target_link_libraries(${target} PRIVATE ${ARGN})
  foreach(lib ${ARGN})
    # One SHELL: option per library: CMake folds repeated plain options, which would keep only the first.
    target_link_options(${target} PRIVATE "SHELL:-Wl,--whole-archive $<TARGET_FILE:${lib}> -Wl,--no-whole-archive")
  endforeach()
endfunction()

# Every library of ours that an executable of the whole game links.
function(quarro_link_all target)
  get_property(modules GLOBAL PROPERTY QUARRO_ENGINE_MODULES)
  quarro_link_whole(${target} game toolkit ${modules})
endfunction()
