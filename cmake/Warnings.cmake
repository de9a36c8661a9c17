# Warnings are errors for our own code; third-party headers come in as SYSTEM includes.
set(TOWER_WARNINGS -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor
    -Woverloaded-virtual -Wno-unused-parameter -Werror)

if(SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

function(tower_target_defaults target)
  target_compile_options(${target} PRIVATE ${TOWER_WARNINGS})
endfunction()
