# Copies assets/{Beeld,Geluid,Data} beside the program.
# A score list that already lies there belongs to the player and is never overwritten.
foreach(folder Beeld Geluid Data)
  file(GLOB_RECURSE files RELATIVE ${SOURCE}/${folder} ${SOURCE}/${folder}/*)
  foreach(f ${files})
    set(target ${DEST}/${folder}/${f})
    if(f STREQUAL "scores1.dat" AND EXISTS ${target})
      continue()
    endif()
    get_filename_component(dir ${target} DIRECTORY)
    file(MAKE_DIRECTORY ${dir})
    file(COPY_FILE ${SOURCE}/${folder}/${f} ${target} ONLY_IF_DIFFERENT)
  endforeach()
endforeach()
