# Cross build for another Linux processor with Debian's cross compilers and
# multiarch libraries: EPD_CROSS_TRIPLE names the compiler (aarch64-linux-gnu,
# arm-linux-gnueabihf), EPD_CROSS_EMULATOR the user-mode emulator that runs
# the built programs (qemu-aarch64, qemu-arm).
set(CMAKE_SYSTEM_NAME Linux)
string(REGEX MATCH "^[^-]+" CMAKE_SYSTEM_PROCESSOR "${EPD_CROSS_TRIPLE}")
set(CMAKE_C_COMPILER ${EPD_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${EPD_CROSS_TRIPLE}-g++)
# The multiarch libraries live beside the host's, under /usr/lib/<triple>.
set(CMAKE_LIBRARY_ARCHITECTURE ${EPD_CROSS_TRIPLE})
# A whole path, for the tests that start a built program themselves.
find_program(EPD_CROSS_EMULATOR_PATH ${EPD_CROSS_EMULATOR} REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${EPD_CROSS_EMULATOR_PATH})
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES EPD_CROSS_TRIPLE EPD_CROSS_EMULATOR)
# Every part is built by this one compiler, so GCC's notes that the passing of
# some types changed in GCC 7.1 concern no code here.
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "arm")
  string(APPEND CMAKE_CXX_FLAGS_INIT " -Wno-psabi")
endif()
