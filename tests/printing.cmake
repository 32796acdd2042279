# Printing through a real print queue: cupsd with the cups-pdf printer, which
# the "print_queue" fixture starts before these cases and stops after them
# (scripts/print-queue; needs root, as cupsd and lpadmin do).
add_executable(calvenor_print_queue_tests ${CMAKE_CURRENT_SOURCE_DIR}/printing/PrintQueueTest.cpp)
target_compile_options(calvenor_print_queue_tests PRIVATE ${CALVENOR_WARNINGS})
target_include_directories(calvenor_print_queue_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}
                                                              ${CMAKE_SOURCE_DIR})
target_link_libraries(calvenor_print_queue_tests PRIVATE calvenor_app_test_main)

add_test(NAME print_queue_start COMMAND ${CMAKE_SOURCE_DIR}/scripts/print-queue start)
add_test(NAME print_queue_stop COMMAND ${CMAKE_SOURCE_DIR}/scripts/print-queue stop)
set_tests_properties(print_queue_start PROPERTIES FIXTURES_SETUP print_queue)
set_tests_properties(print_queue_stop PROPERTIES FIXTURES_CLEANUP print_queue)

calvenor_add_gtest(calvenor_print_queue_tests LABELS windows printing
    ENVIRONMENT CALVENOR_PRINT_QUEUE=1 ${CALVENOR_PRINT_DIALOG_ENVIRONMENT}
    PROPERTIES FIXTURES_REQUIRED "xvfb;print_queue" RESOURCE_LOCK print_queue)
