# Non-ASCII file names, with the program started under two environments: a
# UTF-8 locale, and none at all (LANG and LC_* empty, which the C library
# treats as unset). The same cases run in both, under suite names of their own.
foreach(variant IN ITEMS Utf8Locale NoLocale)
    set(target calvenor_file_name_tests_${variant})
    add_executable(${target} ${CMAKE_CURRENT_SOURCE_DIR}/locale/FileNameTest.cpp)
    target_compile_options(${target} PRIVATE ${CALVENOR_WARNINGS})
    target_compile_definitions(${target} PRIVATE FILE_NAME_SUITE=FileNamesUnder${variant})
    target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${target} PRIVATE calvenor_app_test_main)
endforeach()
calvenor_add_gtest(calvenor_file_name_tests_Utf8Locale LABELS windows app
    ENVIRONMENT "LANG=C.UTF-8;LC_ALL=;LC_CTYPE=")
calvenor_add_gtest(calvenor_file_name_tests_NoLocale LABELS windows app
    ENVIRONMENT "LANG=;LC_ALL=;LC_CTYPE=;LANGUAGE=")
