# `cpack -G DEB` in a build folder makes ostrel_<version>_<arch>.deb: the programs in
# /usr/bin, the desktop entry and the icon, depending on the Qt 6 and GStreamer libraries
# they link (found by dpkg-shlibdeps) and on what they load at run time, which no linker
# sees: the GStreamer plugin sets that open and write the containers (base: decodebin,
# playbin; good: AVI, MOV/MP4, Matroska; bad: MPEG program streams, parsers; ugly: ASF,
# MPEG-2 video, x264; libav: WMV, MPEG-4 and the rest) and Qt's display plugins.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ostrel)
set(CPACK_PACKAGE_VENDOR Ostrel)
set(CPACK_PACKAGE_CONTACT "Ostrel developers <ostrel@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Ostrel plays a camera's video and draws over it, in step with playback, what an object "
    "tracker found: the points detected in each frame and each trajectory's trail and box. "
    "ostrel-cli reports the tracking files, grabs annotated frames and renders annotated videos.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(ostrel_runtime_packages
    gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-bad
    gstreamer1.0-plugins-ugly gstreamer1.0-libav)
if(TARGET ostrel)
  # The viewer's windows need a display plugin (X11 or Wayland) besides the Qt libraries.
  list(APPEND ostrel_runtime_packages qt6-qpa-plugins)
  # The Japanese captions and messages need a font that holds them.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-noto-cjk)
endif()
list(JOIN ostrel_runtime_packages ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
include(CPack)
