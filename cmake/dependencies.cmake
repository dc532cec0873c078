# Third-party libraries, each as a target `dep::<name>`. The packages that provide them are in packages.txt.

find_package(PkgConfig REQUIRED)

# Takes only include folders and libraries from pkg-config: its other flags would invalidate the precompiled header.
function(ember_find_dependency name)
  pkg_check_modules(PC_${name} REQUIRED QUIET ${ARGN})
  add_library(dep::${name} INTERFACE IMPORTED)
  target_include_directories(dep::${name} INTERFACE ${PC_${name}_INCLUDE_DIRS})
  target_link_libraries(dep::${name} INTERFACE ${PC_${name}_LINK_LIBRARIES})
endfunction()

ember_find_dependency(cli11 CLI11)
ember_find_dependency(curl libcurl)
ember_find_dependency(fmt fmt)
ember_find_dependency(freetype freetype2)
ember_find_dependency(gl glesv2 egl)
ember_find_dependency(glm glm)
ember_find_dependency(grpc grpc++ protobuf)
ember_find_dependency(icu icu-uc icu-i18n)
ember_find_dependency(json nlohmann_json)
ember_find_dependency(openssl openssl)
ember_find_dependency(pugixml pugixml)
ember_find_dependency(sdl sdl2 SDL2_mixer)
ember_find_dependency(stb stb)
ember_find_dependency(zip libzip)
ember_find_dependency(zlib zlib)

ember_find_dependency(gtest gmock gtest)
ember_find_dependency(httplib cpp-httplib openssl)
# The packaged library was compiled with these, and the layout of its classes depends on them.
target_compile_options(dep::httplib INTERFACE ${PC_httplib_CFLAGS_OTHER})
