# Printing through a real print queue, the tests' own cupsd of the
# "print_queue" fixture (tests/CMakeLists.txt, scripts/print-queue).
add_executable(calvenor_print_queue_tests ${CMAKE_CURRENT_SOURCE_DIR}/printing/PrintQueueTest.cpp)
target_compile_options(calvenor_print_queue_tests PRIVATE ${CALVENOR_WARNINGS})
target_include_directories(calvenor_print_queue_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}
                                                              ${CMAKE_SOURCE_DIR})
# The printer dialog's own calls (tests/support/PrintDialogButtons.h).
pkg_check_modules(GTK_UNIX_PRINT REQUIRED IMPORTED_TARGET gtk+-unix-print-3.0)
target_link_libraries(calvenor_print_queue_tests PRIVATE calvenor_app_test_main
                                                         PkgConfig::GTK_UNIX_PRINT)

calvenor_add_gtest(calvenor_print_queue_tests LABELS windows printing workspace
    ENVIRONMENT ${CALVENOR_PRINT_QUEUE_ENVIRONMENT} ${CALVENOR_PRINT_DIALOG_ENVIRONMENT}
    PROPERTIES FIXTURES_REQUIRED "xvfb;print_queue" RESOURCE_LOCK print_queue)
