# Unity (jumbo) builds: a target's C++ sources are compiled in batches, one
# generated source per batch that includes its members. The batches are our own
# rather than CMake's UNITY_BUILD because CMake writes absolute paths into its
# batch files, and those would differ per folder and defeat ccache's sharing;
# ours include by the path below the repository root (the one include root).
#
# Batches never cross a folder and follow file names, so adding a file shifts
# only its own folder's batches. A source leaves the batches when it sets
# SKIP_UNITY_BUILD_INCLUSION (with a one-line comment saying why), has its own
# compile flags, is generated, or is compiled by another target of its folder.
# AUTOMOC still reads the batched sources, so their .moc includes keep working.
option(QUOREL_UNITY "Compile library and test sources in unity batches" ON)
# Fixed, so that batches (and so ccache's entries) are the same on every machine.
set(QUOREL_UNITY_BATCH_SIZE 8)

# Batches the target's sources once its directory is fully read, so that
# exclusions written after the target still count.
function(quorel_unity target)
  if(QUOREL_UNITY)
    cmake_language(EVAL CODE "cmake_language(DEFER CALL quorel_unity_batch [[${target}]])")
  endif()
endfunction()

function(quorel_unity_batch target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(sourceDir ${target} SOURCE_DIR)
  get_target_property(binaryDir ${target} BINARY_DIR)
  # Source properties belong to the folder, not the target: a source that
  # another target here compiles too stays out of the batches.
  set(shared "")
  get_directory_property(neighbours DIRECTORY ${sourceDir} BUILDSYSTEM_TARGETS)
  foreach(neighbour IN LISTS neighbours)
    get_target_property(type ${neighbour} TYPE)
    if(neighbour STREQUAL target OR type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
      continue()
    endif()
    get_target_property(theirs ${neighbour} SOURCES)
    foreach(source IN LISTS theirs)
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${sourceDir} NORMALIZE OUTPUT_VARIABLE path)
      list(APPEND shared ${path})
    endforeach()
  endforeach()

  set(folders "")
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.cpp$" OR source MATCHES "^\\$<")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${sourceDir} NORMALIZE OUTPUT_VARIABLE path)
    cmake_path(IS_PREFIX CMAKE_SOURCE_DIR "${path}" NORMALIZE inTree)
    cmake_path(IS_PREFIX CMAKE_BINARY_DIR "${path}" NORMALIZE inBuild)
    if(NOT inTree OR inBuild OR path IN_LIST shared)
      continue()
    endif()
    get_source_file_property(skip ${source} SKIP_UNITY_BUILD_INCLUSION)
    get_source_file_property(generated ${source} GENERATED)
    get_source_file_property(options ${source} COMPILE_OPTIONS)
    get_source_file_property(definitions ${source} COMPILE_DEFINITIONS)
    get_source_file_property(flags ${source} COMPILE_FLAGS)
    get_source_file_property(headerOnly ${source} HEADER_FILE_ONLY)
    if(skip OR generated OR options OR definitions OR flags OR headerOnly)
      continue()
    endif()
    cmake_path(GET path PARENT_PATH folder)
    string(MAKE_C_IDENTIFIER "${folder}" folderId)
    if(NOT folder IN_LIST folders)
      list(APPEND folders ${folder})
      set(members_${folderId} "")
    endif()
    list(APPEND members_${folderId} ${path})
  endforeach()

  set(unityDir ${binaryDir}/${target}_unity)
  set(batches "")
  foreach(folder IN LISTS folders)
    string(MAKE_C_IDENTIFIER "${folder}" folderId)
    set(members ${members_${folderId}})
    list(SORT members)
    list(LENGTH members count)
    if(count LESS 2)
      continue()
    endif()
    cmake_path(RELATIVE_PATH folder BASE_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE relFolder)
    string(MAKE_C_IDENTIFIER "${relFolder}" stem)
    set(batch 0)
    set(start 0)
    while(start LESS count)
      list(SUBLIST members ${start} ${QUOREL_UNITY_BATCH_SIZE} chunk)
      math(EXPR start "${start} + ${QUOREL_UNITY_BATCH_SIZE}")
      list(LENGTH chunk chunkCount)
      # A lone remainder compiles as itself.
      if(chunkCount LESS 2)
        break()
      endif()
      set(content "// Generated: one unity batch of ${target}.\n")
      foreach(member IN LISTS chunk)
        cmake_path(RELATIVE_PATH member BASE_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE include)
        string(APPEND content "#include \"${include}\"\n")
      endforeach()
      set(batchFile ${unityDir}/${stem}_${batch}.cpp)
      # Written only when its content changes, so a new configure rebuilds nothing.
      file(CONFIGURE OUTPUT ${batchFile} CONTENT "${content}" @ONLY)
      set_source_files_properties(${chunk} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
      list(APPEND batches ${batchFile})
      math(EXPR batch "${batch} + 1")
    endwhile()
  endforeach()
  if(batches)
    target_sources(${target} PRIVATE ${batches})
    set_source_files_properties(${batches} TARGET_DIRECTORY ${target} PROPERTIES SKIP_AUTOGEN ON)
  endif()
endfunction()
