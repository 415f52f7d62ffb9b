# The warning set every target of the project builds with; ZEP_WERROR (the test build) makes
# them errors. Qt, GoogleTest and the engine's headers come in as system headers and stay quiet.
set(ZEP_WARNING_FLAGS
    -Wall -Wextra -Wpedantic
    -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wsuggest-override -Woverloaded-virtual
    -Wformat=2 -Wimplicit-fallthrough -Wcast-align -Wcast-qual -Wmissing-declarations
    -Wduplicated-cond -Wduplicated-branches -Wlogical-op -Wmisleading-indentation
    -Wundef -Wunused -Wextra-semi)
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    list(REMOVE_ITEM ZEP_WARNING_FLAGS -Wduplicated-cond -Wduplicated-branches -Wlogical-op)
endif()
if(ZEP_WERROR)
    list(APPEND ZEP_WARNING_FLAGS -Werror)
endif()

function(zep_warnings target)
    target_compile_options(${target} PRIVATE ${ZEP_WARNING_FLAGS})
endfunction()
