# Installing the four editions as a desktop program, and the Debian package
# CPack builds from that. Included by the top-level CMakeLists.txt.
include(GNUInstallDirs)

set(KVX_PAKET kvxkonfig)
set(KVX_ID ${KVX_ID_PRAEFIX}KVXKonfig)
set(KVX_PAKET_AUSGABE ${CMAKE_BINARY_DIR}/installation)
# Debian wants a name and an address; whoever publishes the package puts
# their own address here.
set(KVX_PAKET_BETREUER "The KVXKonfig developers <kvxkonfig@example.org>"
  CACHE STRING "The package's maintainer, as \"Name <address>\"")

install(TARGETS KVXKonfig KVXKonfig_ZT WRPKonfig NIVRA kvx_befehl RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# One menu entry per edition, all with the program's icon.
function(kvx_menueeintrag exe kommentar kommentar_de kommentar_cs)
  set(KVX_EXE ${exe})
  set(KVX_KOMMENTAR "${kommentar}")
  set(KVX_KOMMENTAR_DE "${kommentar_de}")
  set(KVX_KOMMENTAR_CS "${kommentar_cs}")
  set(KVX_SYMBOL ${KVX_ID})
  set(datei ${KVX_PAKET_AUSGABE}/${KVX_ID_PRAEFIX}${exe}.desktop)
  configure_file(${CMAKE_SOURCE_DIR}/paket/Programm.desktop.in ${datei} @ONLY)
  install(FILES ${datei} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
endfunction()
kvx_menueeintrag(KVXKonfig
  "Configure KVX handheld measuring instruments on a serial bus"
  "KVX-Handmessgeräte am seriellen Bus konfigurieren"
  "Konfigurace ručních měřicích přístrojů KVX na sériové sběrnici")
kvx_menueeintrag(KVXKonfig_ZT
  "Factory edition: support points and sensor adjustment of KVX handheld instruments"
  "Werksausgabe: Stützpunkte und Fühlerabgleich der KVX-Handmessgeräte"
  "Tovární verze: opěrné body a justáž čidel ručních přístrojů KVX")
foreach(exe WRPKonfig NIVRA)
  kvx_menueeintrag(${exe}
    "Configure handheld measuring instruments of the WRP and WRN series"
    "Handmessgeräte der Serie WRP und WRN konfigurieren"
    "Konfigurace ručních měřicích přístrojů řady WRP a WRN")
endforeach()

configure_file(paket/metainfo.xml.in ${KVX_PAKET_AUSGABE}/${KVX_ID}.metainfo.xml @ONLY)
install(FILES ${KVX_PAKET_AUSGABE}/${KVX_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon theme's sizes, drawn by the window icon's own code.
add_executable(kvx_symbole paket/SymbolDateien.cpp)
target_link_libraries(kvx_symbole PRIVATE kvx_basis Qt6::Svg)
target_compile_options(kvx_symbole PRIVATE ${KVX_WARNINGS})
set(KVX_SYMBOLORDNER ${KVX_PAKET_AUSGABE}/hicolor)
set(symbole ${KVX_SYMBOLORDNER}/scalable/apps/${KVX_ID}.svg)
foreach(n 16 22 24 32 48 64 128 256)
  list(APPEND symbole ${KVX_SYMBOLORDNER}/${n}x${n}/apps/${KVX_ID}.png)
endforeach()
add_custom_command(OUTPUT ${symbole}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
          $<TARGET_FILE:kvx_symbole> ${KVX_SYMBOLORDNER} ${KVX_ID}
  DEPENDS kvx_symbole
  COMMENT "Drawing the program icon for the icon theme"
  VERBATIM)

# A file made from its template and compressed as Debian keeps documents.
function(kvx_gepackt vorlage ziel)
  configure_file(${vorlage} ${ziel} @ONLY)
  get_filename_component(ordner ${ziel} DIRECTORY)
  get_filename_component(name ${ziel} NAME)
  add_custom_command(OUTPUT ${ziel}.gz
    COMMAND gzip -9nkf ${name}
    WORKING_DIRECTORY ${ordner}
    DEPENDS ${ziel}
    VERBATIM)
endfunction()

# The manual page; the other editions point to it. And a native package's changelog.
kvx_gepackt(paket/KVXKonfig.1.in ${KVX_PAKET_AUSGABE}/man/KVXKonfig.1)
kvx_gepackt(paket/kvx.1.in ${KVX_PAKET_AUSGABE}/man/kvx.1)
kvx_gepackt(paket/changelog.in ${KVX_PAKET_AUSGABE}/doc/changelog)
add_custom_target(kvx_paketdateien ALL DEPENDS ${symbole} ${KVX_PAKET_AUSGABE}/man/KVXKonfig.1.gz
  ${KVX_PAKET_AUSGABE}/man/kvx.1.gz
  ${KVX_PAKET_AUSGABE}/doc/changelog.gz)
install(DIRECTORY ${KVX_SYMBOLORDNER} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${KVX_PAKET_AUSGABE}/man/KVXKonfig.1.gz ${KVX_PAKET_AUSGABE}/man/kvx.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES paket/kvx.bash DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
  RENAME kvx)
foreach(exe KVXKonfig_ZT WRPKonfig NIVRA)
  file(CREATE_LINK KVXKonfig.1.gz ${KVX_PAKET_AUSGABE}/man/${exe}.1.gz SYMBOLIC)
  install(FILES ${KVX_PAKET_AUSGABE}/man/${exe}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

set(KVX_DOKU ${CMAKE_INSTALL_DATADIR}/doc/${KVX_PAKET})
install(FILES README.md DESTINATION ${KVX_DOKU})
install(FILES LICENSE DESTINATION ${KVX_DOKU} RENAME copyright)
install(FILES ${KVX_PAKET_AUSGABE}/doc/changelog.gz DESTINATION ${KVX_DOKU})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${KVX_PAKET})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The KVXKonfig developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configuration tool for KVX handheld measuring instruments")
# The summary above is the description's first line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "KVXKonfig searches a serial bus adapter for handheld thermometers,
moisture meters, pressure gauges and pH, conductivity and oxygen meters,
opens one window per instrument and reads and writes its settings, sensor
curves, calibration history and logger identifiers.
.
The package holds the standard, factory and two branded editions. Without
the maker's bus library the program runs on its own stand-in with a
simulated bench of instruments.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KVX_PAKET_BETREUER}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The libraries the executables link are found by dpkg-shlibdeps; Qt's
# platform plugin is loaded at run time, where it cannot look.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6sql6-sqlite")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
include(CPack)
