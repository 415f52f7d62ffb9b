# ZEP_SANITIZE: the whole build (libraries, programs, tests) with AddressSanitizer and
# UndefinedBehaviorSanitizer. Any UB report aborts the test that caused it.
if(ZEP_SANITIZE)
    set(_zep_san -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    add_compile_options(${_zep_san} -g)
    add_link_options(${_zep_san})
    # Run the tests with the options of .ci/run (ASAN_OPTIONS, LSAN_OPTIONS with cmake/lsan.supp,
    # UBSAN_OPTIONS): the engine's client library keeps allocations for the life of the process,
    # and only its leaks are suppressed.
endif()
