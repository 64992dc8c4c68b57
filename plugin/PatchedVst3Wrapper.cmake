# JUCE 7.0.5's VST3 wrapper shares one record of the hosts' run loops between
# all editor views of the module and, when a view ends, erases its run loop
# from that multiset by value. Ardour (and JUCE's own hosting) give every view
# the same run loop, so one view ending took it away from all the others: the
# module's file descriptors (the X connection, the message queue) were no
# longer serviced and every other open editor froze. The bundle's VST3 client
# is built from a copy of the installed wrapper, written into the build tree,
# that erases one entry; the installed JUCE stays untouched.

set(JUCE_VST3_CLIENT_DIR "${JUCE_MODULES_DIR}/juce_audio_plugin_client")
set(JUCE_VST3_WRAPPER "${JUCE_VST3_CLIENT_DIR}/VST3/juce_VST3_Wrapper.cpp")
# The client's own unit does nothing but include the wrapper; the copy takes its place.
set(JUCE_VST3_CLIENT_UNIT "${JUCE_VST3_CLIENT_DIR}/juce_audio_plugin_client_VST3.cpp")
# A folder of its own: the copy's relative includes must find nothing beside it.
set(PATCHED_VST3_WRAPPER "${CMAKE_BINARY_DIR}/patched_juce/VST3/juce_VST3_Wrapper.cpp")

function(vantelle_write_patched_vst3_wrapper source destination)
    set(erase_all [=[hostRunLoops.erase (runLoop);]=])
    set(erase_one [=[const auto entry = hostRunLoops.find (runLoop); if (entry != hostRunLoops.end()) hostRunLoops.erase (entry);]=])

    file(READ "${source}" text)
    string(FIND "${text}" "${erase_all}" first)
    string(FIND "${text}" "${erase_all}" last REVERSE)

    if(first EQUAL -1 OR NOT first EQUAL last)
        message(FATAL_ERROR "${source} does not contain '${erase_all}' exactly once: "
            "this JUCE's VST3 wrapper is not the one the run-loop fix was made for; "
            "check whether it still erases every editor's entry of a shared run loop and adapt "
            "${CMAKE_CURRENT_FUNCTION_LIST_FILE}.")
    endif()

    string(REPLACE "${erase_all}" "${erase_one}" text "${text}")
    # Written only when it changed, so that configuring again rebuilds nothing
    # (file(READ) gives the lines LF ends, which the compiler does not mind).
    file(WRITE "${destination}.new" "${text}")
    file(COPY_FILE "${destination}.new" "${destination}" ONLY_IF_DIFFERENT)
    file(REMOVE "${destination}.new")
endfunction()

if(NOT EXISTS "${JUCE_VST3_WRAPPER}")
    message(FATAL_ERROR "JUCE's VST3 wrapper is missing at ${JUCE_VST3_WRAPPER} (JUCE_MODULES_DIR comes from JUCE's CMake package)")
endif()

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${JUCE_VST3_WRAPPER}")
vantelle_write_patched_vst3_wrapper("${JUCE_VST3_WRAPPER}" "${PATCHED_VST3_WRAPPER}")

get_target_property(vst3_client_sources juce_audio_plugin_client_VST3 INTERFACE_SOURCES)
list(FIND vst3_client_sources "${JUCE_VST3_CLIENT_UNIT}" vst3_client_unit_index)
if(vst3_client_unit_index EQUAL -1)
    message(FATAL_ERROR "juce_audio_plugin_client_VST3 does not build ${JUCE_VST3_CLIENT_UNIT}: adapt ${CMAKE_CURRENT_LIST_FILE}")
endif()
list(REMOVE_AT vst3_client_sources ${vst3_client_unit_index})
list(APPEND vst3_client_sources "${PATCHED_VST3_WRAPPER}")
set_target_properties(juce_audio_plugin_client_VST3 PROPERTIES INTERFACE_SOURCES "${vst3_client_sources}")

# The wrapper's quoted includes are relative to its installed folder; they are looked up there first, as for the original.
set_source_files_properties("${PATCHED_VST3_WRAPPER}" PROPERTIES COMPILE_OPTIONS "-iquote;${JUCE_VST3_CLIENT_DIR}/VST3")
