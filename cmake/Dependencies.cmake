# Third-party libraries, all from the Debian packages in packages.txt.

find_package(Qt6 6.4 REQUIRED COMPONENTS Core Network Gui Widgets Svg) # Qt6::Core ...
find_package(fmt REQUIRED)                                             # fmt::fmt
find_package(pugixml REQUIRED)                                         # pugixml::pugixml
find_package(OpenSSL REQUIRED COMPONENTS Crypto)                       # OpenSSL::Crypto
find_package(ZLIB REQUIRED)                                            # ZLIB::ZLIB
find_package(PNG REQUIRED)                                             # PNG::PNG
find_package(JPEG REQUIRED)                                            # JPEG::JPEG
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_program(PYTHON3 python3 HINTS /usr/bin REQUIRED)

# Each of these is the target PkgConfig::<name>.
find_package(PkgConfig REQUIRED)
pkg_check_modules(FFmpeg REQUIRED IMPORTED_TARGET libavformat libavcodec libavutil libswscale libswresample)
pkg_check_modules(AvFilter REQUIRED IMPORTED_TARGET libavfilter)
pkg_check_modules(AvDevice REQUIRED IMPORTED_TARGET libavdevice)
pkg_check_modules(Fonts REQUIRED IMPORTED_TARGET freetype2 fontconfig harfbuzz fribidi)
pkg_check_modules(Epoxy REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(Agg REQUIRED IMPORTED_TARGET libagg)
pkg_check_modules(Sdl REQUIRED IMPORTED_TARGET sdl2)

# Our programs have their own main(), and -pthread already defines _REENTRANT.
set_property(TARGET PkgConfig::Sdl PROPERTY INTERFACE_COMPILE_OPTIONS "")
add_compile_definitions(QT_NO_KEYWORDS)
