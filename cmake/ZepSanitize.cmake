# ZEP_SANITIZE: the whole build (libraries, programs, tests) with AddressSanitizer and
# UndefinedBehaviorSanitizer. Any UB report aborts the test that caused it.
if(ZEP_SANITIZE)
    set(_zep_san -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    add_compile_options(${_zep_san} -g)
    add_link_options(${_zep_san})
    # The engine's client library keeps allocations for the life of the process; only its leaks
    # are suppressed (see the file), ours are still reported.
    set(ZEP_SANITIZE_ENV
        "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1"
        "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/cmake/lsan.supp:print_suppressions=0"
        "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
else()
    set(ZEP_SANITIZE_ENV)
endif()
