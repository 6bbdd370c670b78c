# Selection tables are generated at build time by tools/selgen from a grammar file.
# kv_selection_table(target name grammar): the generated header and source of a grammar file,
# added to TARGET's sources; the header is included as "<binary folder>/<NAME>Table.h".
function(kv_selection_table target name grammar)
  set(header ${CMAKE_CURRENT_BINARY_DIR}/${name}Table.h)
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${name}Table.cpp)
  file(RELATIVE_PATH include ${PROJECT_BINARY_DIR} ${header})
  add_custom_command(OUTPUT ${header} ${source}
    COMMAND selgen --name ${name} --grammar ${CMAKE_CURRENT_SOURCE_DIR}/${grammar} --header ${header}
            --include ${include} --source ${source}
    DEPENDS selgen ${CMAKE_CURRENT_SOURCE_DIR}/${grammar}
    COMMENT "Selection table ${name}")
  target_sources(${target} PRIVATE ${source})
endfunction()
