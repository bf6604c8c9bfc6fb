# Warnings every target of ours is built with.
add_library(seaguard_warnings INTERFACE)
target_compile_options(seaguard_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
  -Woverloaded-virtual -Wimplicit-fallthrough)
if(SEAGUARD_WERROR)
  target_compile_options(seaguard_warnings INTERFACE -Werror)
endif()

if(SEAGUARD_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
