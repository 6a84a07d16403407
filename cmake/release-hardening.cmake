# Optimised builds of the Linux programs (the package's, any Release build)
# get the hardening a distribution expects: checked string and memory calls,
# stack canaries, a read-only relocation table resolved at start-up, and a
# position-independent executable. Debug builds keep their flags, so the tests
# and the sanitizers see the code as before.
if(NOT WIN32)
    set(optimised "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
    add_compile_options("$<${optimised}:-D_FORTIFY_SOURCE=2;-fstack-protector-strong;-fPIE>")
    add_link_options("$<${optimised}:-pie;LINKER:-z,relro,-z,now>")
endif()
