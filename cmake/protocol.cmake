# `ember_messages`: the code generated from every .proto file under src/protocol, and nothing else, so that a server
# can link it without the game. src/protocol/a/b.proto is included as "protocol/a/b.pb.h" and "protocol/a/b.grpc.pb.h".

find_program(PROTOC_PROGRAM protoc REQUIRED)
find_program(GRPC_PLUGIN_PROGRAM grpc_cpp_plugin REQUIRED)

block()
  set(source_root ${PROJECT_SOURCE_DIR}/src)
  set(output_root ${PROJECT_BINARY_DIR}/generated)
  file(MAKE_DIRECTORY ${output_root})
  file(GLOB_RECURSE protos CONFIGURE_DEPENDS ${source_root}/protocol/*.proto)

  set(generated)
  foreach(proto IN LISTS protos)
    file(RELATIVE_PATH stem ${source_root} ${proto})
    cmake_path(REMOVE_EXTENSION stem LAST_ONLY)
    set(outputs .pb.h .pb.cc .grpc.pb.h .grpc.pb.cc)
    list(TRANSFORM outputs PREPEND ${output_root}/${stem})
    add_custom_command(
      OUTPUT ${outputs}
      COMMAND ${PROTOC_PROGRAM} --proto_path=${source_root} --cpp_out=${output_root} --grpc_out=${output_root}
              --plugin=protoc-gen-grpc=${GRPC_PLUGIN_PROGRAM} ${proto}
      DEPENDS ${protos}
      COMMENT "Generating code for ${stem}.proto"
      VERBATIM)
    list(APPEND generated ${outputs})
  endforeach()

  ember_add_library(ember_messages SOURCES ${generated} PUBLIC dep::grpc)
  target_include_directories(ember_messages SYSTEM PUBLIC ${output_root})
endblock()
