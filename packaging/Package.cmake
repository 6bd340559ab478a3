# The Debian package, built by `make package` (CPack's DEB generator).
# Its dependencies on libraries come from the binaries themselves
# (dpkg-shlibdeps); FFmpeg and the window's fonts are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME trellin-media-converter)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Trellin Media Converter developers")
set(CPACK_PACKAGE_CONTACT ${TRELLIN_PACKAGE_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "convert video and audio files to other formats")
# CPack puts the summary first; this is the extended description.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Trellin Media Converter turns a video or audio file into another format in
one window: pick the file, the output folder and one of 28 output profiles
(AVI, MPEG, WMV, 3GP for mobile phones, MP3, WAVE and more) or a custom
format, and press Convert. FFmpeg does the work in the background while the
window shows the progress and the time left.
.
The trellin-convert command converts from a terminal or a script with the
same profiles.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://trellin-media-converter.example/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's layout is measured with DejaVu Sans; Liberation Sans, metric
# compatible with the Arial the window asks for first, is better still.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "ffmpeg, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

include(CPack)
