# A header-only library of the host (Debian's /usr/include) for a target, included as
# <folder/...>: a folder of our own holding only a link to that library's folder goes on the
# include path, not the host's whole /usr/include, so that a cross build (to WebAssembly) finds
# the library and none of the host's other headers.
function(target_host_headers target folder probe)
  find_path(${folder}_HOST_INCLUDE_DIR ${folder}/${probe} PATHS /usr/include
            NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  set(only ${CMAKE_BINARY_DIR}/host-headers/${folder})
  file(MAKE_DIRECTORY ${only})
  file(CREATE_LINK ${${folder}_HOST_INCLUDE_DIR}/${folder} ${only}/${folder} SYMBOLIC)
  target_include_directories(${target} SYSTEM PRIVATE ${only})
endfunction()
