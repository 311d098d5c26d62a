# zk_embed_file(<target> <file> <symbol>)
# Compiles the bytes of <file> into <target> as `extern const unsigned char <symbol>[]` with
# `extern const unsigned long <symbol>Size`; the source is made again when the file changes.
function(zk_embed_file target file symbol)
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${symbol}.cpp)
  add_custom_command(OUTPUT ${source}
                     COMMAND ${CMAKE_COMMAND} -DIN=${file} -DOUT=${source} -DSYMBOL=${symbol}
                             -P ${PROJECT_SOURCE_DIR}/cmake/EmbedFileWrite.cmake
                     DEPENDS ${file} ${PROJECT_SOURCE_DIR}/cmake/EmbedFileWrite.cmake
                     COMMENT "Embedding ${file}")
  target_sources(${target} PRIVATE ${source})
endfunction()
