zob_add_gtest(test_pdf_writer
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/pdf_writer_test.cpp ${CMAKE_CURRENT_LIST_DIR}/pdf_text_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/stream_packer_test.cpp
    LIBS zob_pdf_writer PkgConfig::QPDF)
