# One target that carries the project's warnings, language level and Qt hygiene.
add_library(orvane_options INTERFACE)
target_compile_features(orvane_options INTERFACE cxx_std_20)
target_compile_options(orvane_options INTERFACE
    -Wall -Wextra -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual)
target_compile_definitions(orvane_options INTERFACE
    QT_NO_CAST_FROM_ASCII QT_NO_CAST_FROM_BYTEARRAY QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_STRICT_ITERATORS QT_NO_KEYWORDS)
if(ORVANE_WERROR)
    target_compile_options(orvane_options INTERFACE -Werror)
endif()
if(ORVANE_SANITIZE STREQUAL "address")
    target_compile_options(orvane_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer)
    target_link_options(orvane_options INTERFACE -fsanitize=address,undefined)
elseif(ORVANE_SANITIZE STREQUAL "thread")
    target_compile_options(orvane_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(orvane_options INTERFACE -fsanitize=thread)
elseif(ORVANE_SANITIZE)
    message(FATAL_ERROR "ORVANE_SANITIZE is address, thread or empty, not ${ORVANE_SANITIZE}")
endif()
if(ORVANE_FUZZ)
    if(ORVANE_SANITIZE OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "ORVANE_FUZZ needs clang (CMAKE_CXX_COMPILER=clang++-19) and no ORVANE_SANITIZE")
    endif()
    # Every library is built for the fuzzer's coverage; the fuzz targets add its main (fuzz/).
    # Any undefined behaviour stops the run, so the fuzzer keeps the input as a crash.
    target_compile_options(orvane_options INTERFACE
        -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(orvane_options INTERFACE -fsanitize=address,undefined)
endif()
