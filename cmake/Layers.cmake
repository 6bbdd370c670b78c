# The layer order of the tree, lowest first. A folder's sources include headers of its own
# layer and the layers below it, and its targets link targets of those layers only; no
# targets form a cycle. A folder is in the layer of the longest row above it: a row names a
# top folder, or a sub-folder that sits in another layer than its parent. Every folder
# beside a row's folder needs a row. `make test` checks the tree against it
# (tools/check-layers.py, the test "layer_order").
set(KV_LAYERS
  isa
  platform/win32
  platform/mfc
  platform/orvikcore
  platform/orvikxml
  platform/kernel
  platform/qvueservices
  compiler_core/util
  compiler_core/diag
  compiler_core/driver
  compiler_core/output               # object formats, settings, call frames, locations
  compiler_core/parser
  compiler_core/output/dwarf/types   # numbers the front end's types
  compiler_core/assembler
  compiler_core/output/generator     # writes through the assembler
  compiler_core/output/listing       # the list files' writers, output filters
  compiler_core/output/elf/writer
  compiler_core/output/kobin
  compiler_core/output/writers
  compiler_core/debuginfo            # the call-frame analysis's cells, lists and threads
  compiler_core/codegen/base         # what every part of the back end shares
  compiler_core/lowlevel
  compiler_core/debuginfo/analysis   # reads the graphs
  compiler_core/codegen
  compiler_core/optimizer            # hands its functions to the code generator
  compiler_core/stm8
  compiler_core/kvcstm8
  driver/devices
  driver/framework
  driver/protocol
  driver/ui
  driver/sim
  platform/vendordebug               # the stand-in vendor library runs the simulator core
  driver/hardware                    # reads the vendor library's records
  runtime                            # the STM8 runtime library, assembled by tools/asm (its C by kvcstm8)
  tests/support                      # the fixtures the script tools share with the tests
  tests/compiler_core/codegen/t8     # the test target that tools/cgscript drives
  tools
  tests)

find_package(Python3 REQUIRED COMPONENTS Interpreter)

# kv_collect_targets(dir out): the targets defined in `dir` and the folders below it.
function(kv_collect_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    kv_collect_targets(${sub} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# kv_write_layer_inputs(): writes the layer order and the target graph (each target's
# folder and the targets it links, its objects and its added dependencies) into
# layers/ of the build tree, and registers the check as a test.
function(kv_write_layer_inputs)
  set(dir ${PROJECT_BINARY_DIR}/layers)
  list(JOIN KV_LAYERS "\n" rows)
  file(WRITE ${dir}/layers.txt "${rows}\n")
  kv_collect_targets(${PROJECT_SOURCE_DIR} targets)
  set(lines "")
  foreach(target IN LISTS targets)
    get_target_property(source_dir ${target} SOURCE_DIR)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${source_dir})
    set(deps "")
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES MANUALLY_ADDED_DEPENDENCIES SOURCES)
      get_target_property(values ${target} ${property})
      if(values)
        list(APPEND deps ${values})
      endif()
    endforeach()
    set(names "")
    foreach(dep IN LISTS deps)
      # Private links of static libraries appear as $<LINK_ONLY:name>, objects as
      # $<TARGET_OBJECTS:name>.
      string(REGEX REPLACE "^\\$<(LINK_ONLY|TARGET_OBJECTS):([^>]+)>$" "\\2" dep "${dep}")
      if(TARGET ${dep} AND NOT dep STREQUAL target)
        list(APPEND names ${dep})
      endif()
    endforeach()
    list(REMOVE_DUPLICATES names)
    list(JOIN names " " names)
    string(APPEND lines "${target}\t${folder}\t${names}\n")
  endforeach()
  file(WRITE ${dir}/targets.tsv "${lines}")
  add_test(NAME layer_order
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/check-layers.py
            ${PROJECT_SOURCE_DIR} ${dir}/layers.txt ${dir}/targets.tsv)
  set_tests_properties(layer_order PROPERTIES LABELS "layout")
endfunction()
