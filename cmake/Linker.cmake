# lld links when it is installed (scripts/bootstrap installs it): every test program links the whole game, and
# under the sanitizers each is about 170 MB, which lld writes in a third of the default linker's time.
option(QUARRO_LLD "Link with lld when it is installed" ON)
if(QUARRO_LLD)
  find_program(QUARRO_LLD_PROGRAM ld.lld)
  if(QUARRO_LLD_PROGRAM)
    add_link_options(-fuse-ld=lld)
  endif()
endif()
