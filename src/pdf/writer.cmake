# The PDF writer: pages, content streams, fonts, images, layers and notes of our own, with the objects,
# Flate compression and encryption done by libqpdf. It knows nothing of the building model.
find_package(PkgConfig REQUIRED)
pkg_check_modules(QPDF REQUIRED IMPORTED_TARGET GLOBAL libqpdf)
pkg_check_modules(LIBDEFLATE REQUIRED IMPORTED_TARGET GLOBAL libdeflate)
find_package(Threads REQUIRED)

add_library(zob_pdf_document STATIC
    ${CMAKE_CURRENT_LIST_DIR}/content_stream.cpp
    ${CMAKE_CURRENT_LIST_DIR}/font_metrics.cpp
    ${CMAKE_CURRENT_LIST_DIR}/page_sizes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pdf_document.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pdf_images.cpp
    ${CMAKE_CURRENT_LIST_DIR}/stream_packer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/winansi.cpp
)
target_include_directories(zob_pdf_document PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(zob_pdf_document PUBLIC zob_util Qt6::Gui PRIVATE PkgConfig::LIBDEFLATE Threads::Threads)
# The qpdf headers ask which of their pointer transitions the code is ready for: all of them.
target_compile_definitions(zob_pdf_document PUBLIC POINTERHOLDER_TRANSITION=4)

# Saving through libqpdf, which with its cryptography costs a start of the program more than the
# window itself: the program reaches it through the module zobrelin_pdfwriter.so, loaded at the first
# save (pdf_save_loaded.cpp); the writer's own tests link it directly.
add_library(zob_pdf_writer STATIC ${CMAKE_CURRENT_LIST_DIR}/pdf_save.cpp)
target_link_libraries(zob_pdf_writer PUBLIC zob_pdf_document PRIVATE PkgConfig::QPDF)

zob_add_program_module(zobrelin_pdfwriter SOURCES ${CMAKE_CURRENT_LIST_DIR}/pdf_writer_module.cpp LIBS zob_pdf_writer)

add_library(zob_pdf_writer_loaded STATIC ${CMAKE_CURRENT_LIST_DIR}/pdf_save_loaded.cpp)
target_link_libraries(zob_pdf_writer_loaded PUBLIC zob_pdf_document)
