# Installing and packaging. `cmake --install build` puts the program, its help page, icons,
# desktop entry, file types, man pages, shell completions, copyright file and changelog in the
# usual places below the prefix; `cpack` in the build folder makes a .deb of the same tree.
# scripts/check_install.sh tries both.

include(GNUInstallDirs)

set(MIVO_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(MIVO_HELP_DESTINATION ${CMAKE_INSTALL_DATADIR}/mivotextgen/Help)

# The program looks for its help at ../share/mivotextgen/Help beside its own folder
# (src/base/help_location.cpp); other folder choices would hide the page from it.
file(RELATIVE_PATH _mivo_help_from_program ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/mivotextgen/Help)
if(NOT _mivo_help_from_program STREQUAL "../share/mivotextgen/Help")
  message(WARNING "The installed program will not find its help page: it looks in "
                  "../share/mivotextgen/Help, the install puts it in ${_mivo_help_from_program}")
endif()

install(TARGETS mivotextgen mivotextgen-window RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/help/ DESTINATION ${MIVO_HELP_DESTINATION})

# Desktop integration: the menu entry, the file types it opens and their icons. The PNGs are
# drawn by scripts/make_icons.py from the window's own pictures.
install(FILES ${MIVO_PACKAGING_DIR}/mivotextgen.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${MIVO_PACKAGING_DIR}/mivotextgen-mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME mivotextgen.xml)
# Software centres list the program from its AppStream metainfo; the release it names is this
# build's version.
configure_file(${MIVO_PACKAGING_DIR}/mivotextgen.metainfo.xml
               ${CMAKE_BINARY_DIR}/org.example.mivotextgen.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/org.example.mivotextgen.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# Loaded by bash-completion on the first Tab after "mivotextgen".
install(FILES ${MIVO_PACKAGING_DIR}/mivotextgen.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME mivotextgen)
# zsh's and fish's completions, where Debian's zsh and fish look for those of packages.
install(FILES ${MIVO_PACKAGING_DIR}/mivotextgen.zsh-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions RENAME _mivotextgen)
install(FILES ${MIVO_PACKAGING_DIR}/mivotextgen.fish
        DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d)
set(_mivo_icons ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${CMAKE_SOURCE_DIR}/src/ui/icons/mivotextgen.svg DESTINATION ${_mivo_icons}/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/src/ui/icons/project.svg DESTINATION ${_mivo_icons}/scalable/mimetypes
        RENAME application-x-mivotextgen-project.svg)
foreach(_size 16 22 24 32 48 64 128 256)
  install(FILES ${MIVO_PACKAGING_DIR}/icons/${_size}x${_size}/mivotextgen.png
          DESTINATION ${_mivo_icons}/${_size}x${_size}/apps)
  install(FILES ${MIVO_PACKAGING_DIR}/icons/${_size}x${_size}/application-x-mivotextgen-project.png
          DESTINATION ${_mivo_icons}/${_size}x${_size}/mimetypes)
endforeach()

# The man page is made from the built program's own --help and --version, so it never tells
# another story than the program; the sections they lack come from mivotextgen.h2m.in.
find_program(MIVO_HELP2MAN help2man)
if(MIVO_SANITIZE OR MIVO_FUZZ)
  # Instrumented builds are for testing and never installed: no page, so the build never
  # depends on what an instrumented program prints at exit.
elseif(MIVO_HELP2MAN)
  set(MIVO_INSTALLED_HELP ${CMAKE_INSTALL_FULL_DATADIR}/mivotextgen/Help/index.html)
  configure_file(${MIVO_PACKAGING_DIR}/mivotextgen.h2m.in ${CMAKE_BINARY_DIR}/mivotextgen.h2m @ONLY)
  set(_mivo_man ${CMAKE_BINARY_DIR}/man/mivotextgen.1)
  add_custom_command(
    OUTPUT ${_mivo_man} ${_mivo_man}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND ${MIVO_HELP2MAN} --no-info --section=1 "--name=desktop text generator"
            --include=${CMAKE_BINARY_DIR}/mivotextgen.h2m --output=${_mivo_man}
            $<TARGET_FILE:mivotextgen>
    # -n: no time stamp in the archive, so equal pages give equal packages.
    COMMAND gzip -9 -n -f -k ${_mivo_man}
    DEPENDS mivotextgen ${CMAKE_BINARY_DIR}/mivotextgen.h2m
    COMMENT "Writing the man page mivotextgen(1) from mivotextgen --help"
    VERBATIM)
  # The windowed program takes the same command line: its page points to the first.
  set(_mivo_window_man ${CMAKE_BINARY_DIR}/man/mivotextgen-window.1)
  configure_file(${MIVO_PACKAGING_DIR}/mivotextgen-window.1.in ${_mivo_window_man} @ONLY)
  add_custom_command(
    OUTPUT ${_mivo_window_man}.gz
    COMMAND gzip -9 -n -f -k ${_mivo_window_man}
    DEPENDS ${_mivo_window_man}
    VERBATIM)
  add_custom_target(mivotextgen_man ALL DEPENDS ${_mivo_man}.gz ${_mivo_window_man}.gz)
  install(FILES ${_mivo_man}.gz ${_mivo_window_man}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  message(WARNING "help2man not found: the install has no man page (apt-get install help2man)")
endif()

# What Debian asks of every package: the copyright file, which names the licence (its text is
# LICENSE and, on Debian, /usr/share/common-licenses/GPL-3), and the changelog, compressed.
set(MIVO_DOC_DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/mivotextgen)
install(FILES ${MIVO_PACKAGING_DIR}/copyright DESTINATION ${MIVO_DOC_DESTINATION})
set(_mivo_changelog ${CMAKE_BINARY_DIR}/changelog.gz)
add_custom_command(
  OUTPUT ${_mivo_changelog}
  COMMAND gzip -9 -n -c ${MIVO_PACKAGING_DIR}/changelog > ${_mivo_changelog}
  DEPENDS ${MIVO_PACKAGING_DIR}/changelog
  VERBATIM)
add_custom_target(mivotextgen_changelog ALL DEPENDS ${_mivo_changelog})
install(FILES ${_mivo_changelog} DESTINATION ${MIVO_DOC_DESTINATION})
# The help page is the program's own, read by it from share/mivotextgen/Help: not documents
# that belong below share/doc. The override says so to lintian.
install(FILES ${MIVO_PACKAGING_DIR}/mivotextgen.lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME mivotextgen)

# The package's programs carry no compiler notes: strip as Debian's tools do, after the
# plain strip of `cmake --install --strip` and of cpack.
set(_mivo_strip [[
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(_program mivotextgen mivotextgen-window)
      execute_process(COMMAND "@CMAKE_STRIP@" --remove-section=.comment --remove-section=.note
                              "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/@CMAKE_INSTALL_BINDIR@/${_program}"
                      RESULT_VARIABLE _status)
      if(NOT _status EQUAL 0)
        message(FATAL_ERROR "strip failed on ${_program}")
      endif()
    endforeach()
  endif()
]])
string(CONFIGURE "${_mivo_strip}" _mivo_strip @ONLY)
install(CODE "${_mivo_strip}")

# The Debian package. dpkg-shlibdeps reads the program's libraries and names their packages
# (the Qt 6 modules and QScintilla for this release's package names); the platform plugin for
# X11 and the TLS plugin of the update check come with libqt6gui6 and libqt6network6.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME mivotextgen)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop text generator: templates, tags and boiler plates")
# The long description keeps these line breaks in the package's control file.
set(CPACK_PACKAGE_DESCRIPTION [[
mivoTextGen turns a folder of source files into a folder of generated files:
it expands the tags and directives of templates and include files, copies
images and other files unchanged and runs boiler-plate files that produce
further pages. It has an editor for templates with syntax highlighting and
runs projects unattended from the command line.]])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(MIVO_PACKAGE_MAINTAINER "mivoTextGen developers <mivotextgen@example.org>"
    CACHE STRING "Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${MIVO_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Opening the help, outputs and folders goes through xdg-open; printing through lp.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups-client")
include(CPack)
