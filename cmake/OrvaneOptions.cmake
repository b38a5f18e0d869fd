# One target that carries the project's warnings, language level and Qt hygiene.
add_library(orvane_options INTERFACE)
target_compile_features(orvane_options INTERFACE cxx_std_20)
target_compile_options(orvane_options INTERFACE
    -Wall -Wextra -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual)
target_compile_definitions(orvane_options INTERFACE
    QT_NO_CAST_FROM_ASCII QT_STRICT_ITERATORS QT_NO_KEYWORDS
    ORVANE_VERSION="${PROJECT_VERSION}")
if(ORVANE_SANITIZE)
    target_compile_options(orvane_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer)
    target_link_options(orvane_options INTERFACE -fsanitize=address,undefined)
endif()
