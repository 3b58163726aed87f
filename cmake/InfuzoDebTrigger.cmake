# A CPack post-build script (CPACK_POST_BUILD_SCRIPTS): makes a package that
# holds a shared library again with the dpkg trigger "activate-noawait
# ldconfig" in place of the postinst and postrm that call ldconfig, which
# CPack writes for such packages and Debian replaced with the trigger.
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
    set(tree "${deb}.tree")
    file(REMOVE_RECURSE "${tree}")
    execute_process(COMMAND dpkg-deb -R "${deb}" "${tree}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "dpkg-deb could not unpack ${deb}")
    endif()
    set(postinst "${tree}/DEBIAN/postinst")
    if(EXISTS "${postinst}")
        file(READ "${postinst}" script)
        if(script MATCHES "ldconfig")
            file(REMOVE "${postinst}" "${tree}/DEBIAN/postrm")
            file(WRITE "${tree}/DEBIAN/triggers" "activate-noawait ldconfig\n")
            execute_process(COMMAND dpkg-deb --root-owner-group -Zxz -b "${tree}" "${deb}"
                OUTPUT_QUIET RESULT_VARIABLE status)
            if(NOT status EQUAL 0)
                message(FATAL_ERROR "dpkg-deb could not make ${deb} again")
            endif()
        endif()
    endif()
    file(REMOVE_RECURSE "${tree}")
endforeach()
