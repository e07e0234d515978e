# Compiles data files into the program, so that the executables need nothing
# installed beside them.
#
# tovex_embed_files(<target> <namespace> <base-dir> <file>...)
#   Adds a generated source to <target> defining, in namespace <namespace>,
#       const tovex::EmbeddedFile* files(); std::size_t fileCount();
#   (see src/platform/EmbeddedFile.h). Each entry holds the path of the file
#   relative to <base-dir> (with '/' separators) and its bytes.
function(tovex_embed_files target ns base_dir)
  set(files ${ARGN})
  string(MAKE_C_IDENTIFIER "${ns}" ident)
  set(out "${CMAKE_CURRENT_BINARY_DIR}/embedded_${ident}.cpp")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND ${CMAKE_COMMAND} -DOUT=${out} -DNS=${ns} -DBASE=${base_dir}
            "-DFILES=${files}" -P "${PROJECT_SOURCE_DIR}/cmake/TovexEmbedScript.cmake"
    DEPENDS ${files} "${PROJECT_SOURCE_DIR}/cmake/TovexEmbedScript.cmake"
    COMMENT "Embedding data files for ${ns}"
    VERBATIM)
  target_sources(${target} PRIVATE "${out}")
endfunction()
