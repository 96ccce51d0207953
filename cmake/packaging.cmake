# A Debian package of the installation: `cpack -G DEB` in the build folder.
# The libraries the program links are found by dpkg-shlibdeps; what it opens
# at run time (the music and speech synthesisers, libsndfile, the sound font for music,
# the Qt plugins for pictures and sound, the fonts the windows ask for) is
# named here.
set(CPACK_PACKAGE_NAME "tallamor")
set(CPACK_PACKAGE_VENDOR "The Tallamor developers")
set(CPACK_PACKAGE_CONTACT "The Tallamor developers <tallamor@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "spelling list practice for children")
set(CPACK_PACKAGE_DESCRIPTION "Children practise spelling lists in six activities with voices, a\n countdown clock, report cards and a Hall of Fame; adults prepare the lists\n and record the words.")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_RESOURCE_FILE_LICENSE "${CMAKE_SOURCE_DIR}/COPYING")
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "education")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Debian names a library's package after its SONAME: libfoo.so.3 is in libfoo3
# (libfoo2.so.1 in libfoo2-1).
function(tallamor_debian_package out soname)
  string(REGEX REPLACE "^(.*)\\.so\\.([0-9]+)$" "\\1;\\2" parts "${soname}")
  list(GET parts 0 name)
  list(GET parts 1 major)
  if(name MATCHES "[0-9]$")
    set(${out} "${name}-${major}" PARENT_SCOPE)
  else()
    set(${out} "${name}${major}" PARENT_SCOPE)
  endif()
endfunction()
tallamor_debian_package(TALLAMOR_FLUIDSYNTH_PACKAGE "${TALLAMOR_FLUIDSYNTH_SONAME}")
tallamor_debian_package(TALLAMOR_ESPEAK_PACKAGE "${TALLAMOR_ESPEAK_SONAME}")
tallamor_debian_package(TALLAMOR_SNDFILE_PACKAGE "${TALLAMOR_SNDFILE_SONAME}")
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${TALLAMOR_FLUIDSYNTH_PACKAGE}, ${TALLAMOR_ESPEAK_PACKAGE}, ${TALLAMOR_SNDFILE_PACKAGE}, timgm6mb-soundfont, fonts-liberation2, libqt6svg6, qt6-qpa-plugins, gstreamer1.0-plugins-good")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TALLAMOR_WEB_SITE}")
include(CPack)
