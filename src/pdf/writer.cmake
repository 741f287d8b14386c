# The PDF writer: pages, content streams, fonts, images, layers and notes of our own, with the objects,
# Flate compression and encryption done by libqpdf. It knows nothing of the building model.
find_package(PkgConfig REQUIRED)
pkg_check_modules(QPDF REQUIRED IMPORTED_TARGET GLOBAL libqpdf)
pkg_check_modules(LIBDEFLATE REQUIRED IMPORTED_TARGET GLOBAL libdeflate)
find_package(Threads REQUIRED)

add_library(zob_pdf_writer STATIC
    ${CMAKE_CURRENT_LIST_DIR}/content_stream.cpp
    ${CMAKE_CURRENT_LIST_DIR}/font_metrics.cpp
    ${CMAKE_CURRENT_LIST_DIR}/page_sizes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pdf_document.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pdf_images.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pdf_save.cpp
    ${CMAKE_CURRENT_LIST_DIR}/stream_packer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/winansi.cpp
)
target_include_directories(zob_pdf_writer PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(zob_pdf_writer PUBLIC zob_util Qt6::Gui PRIVATE PkgConfig::QPDF PkgConfig::LIBDEFLATE Threads::Threads)
# The qpdf headers ask which of their pointer transitions the code is ready for: all of them.
target_compile_definitions(zob_pdf_writer PUBLIC POINTERHOLDER_TRANSITION=4)
