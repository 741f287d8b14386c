# The page reader of the floor-plan import: the pages of a PDF file read and rendered through QtPdf.
# The interface (pdf_pages.h) is plain C++; only this implementation needs QtPdf, which the build of
# the core modules alone does not have.
if(TARGET Qt6::Pdf)
    add_library(zob_pdf_pages STATIC ${CMAKE_CURRENT_LIST_DIR}/qt_pdf_pages.cpp)
    target_include_directories(zob_pdf_pages PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
    target_link_libraries(zob_pdf_pages PUBLIC zob_util Qt6::Gui Qt6::Pdf)
endif()
