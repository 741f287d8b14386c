# The page reader of the floor-plan import: the pages of a PDF file read and rendered through QtPdf.
# The interface (pdf_pages.h) is plain C++; only this implementation needs QtPdf, which the build of
# the core modules alone does not have. The program reaches it through the module zobrelin_pdfpages.so,
# loaded when the first PDF file is opened (loaded_pdf_pages.h); the tests link it directly.
if(TARGET Qt6::Pdf)
    add_library(zob_pdf_pages STATIC ${CMAKE_CURRENT_LIST_DIR}/qt_pdf_pages.cpp)
    target_include_directories(zob_pdf_pages PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
    target_link_libraries(zob_pdf_pages PUBLIC zob_util_qt Qt6::Gui Qt6::Pdf)

    zob_add_program_module(zobrelin_pdfpages SOURCES ${CMAKE_CURRENT_LIST_DIR}/pdf_pages_module.cpp LIBS zob_pdf_pages)
endif()

add_library(zob_pdf_pages_loaded STATIC ${CMAKE_CURRENT_LIST_DIR}/loaded_pdf_pages.cpp)
target_include_directories(zob_pdf_pages_loaded PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(zob_pdf_pages_loaded PUBLIC zob_util)
