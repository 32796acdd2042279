# The journeys: the whole program driven as a user drives it, in one
# long-lived test program (its cases run in order; the last ends the
# program). The print journey prints through the real queue of
# the tests' own "print_queue" fixture (tests/CMakeLists.txt).
add_executable(calvenor_journey_tests ${CMAKE_CURRENT_SOURCE_DIR}/journeys/JourneyTest.cpp)
target_compile_options(calvenor_journey_tests PRIVATE ${CALVENOR_WARNINGS})
target_include_directories(calvenor_journey_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}
                                                          ${CMAKE_SOURCE_DIR})
# The print journey answers GTK's own printer dialog (tests/support/PrintDialogButtons.h).
pkg_check_modules(JOURNEY_UNIX_PRINT REQUIRED IMPORTED_TARGET gtk+-unix-print-3.0)
target_link_libraries(calvenor_journey_tests PRIVATE calvenor_app_test_main
                                                     PkgConfig::JOURNEY_UNIX_PRINT)
# The journeys depend on each other's order and on one program start, so the
# whole program is one ctest test rather than one per case.
add_test(NAME journeys COMMAND ${CALVENOR_TEST_LAUNCHER} $<TARGET_FILE:calvenor_journey_tests>)
# The longest tests carry a cost, so a run with no timing history yet (a fresh
# clone) starts them first instead of ending on them with the other cores idle.
set_tests_properties(journeys PROPERTIES
    LABELS "windows;journeys;printing;app"
    COST 1000
    TIMEOUT 1800
    ENVIRONMENT "${CALVENOR_PRINT_QUEUE_ENVIRONMENT};${CALVENOR_PRINT_DIALOG_ENVIRONMENT}"
    FIXTURES_REQUIRED "xvfb;print_queue"
    RESOURCE_LOCK print_queue)
# The same journeys on a desktop: a display of the window manager's pool
# (tests/CMakeLists.txt), where dialogs are framed, placed and focused late.
add_test(NAME journeys_wm COMMAND ${CALVENOR_TEST_LAUNCHER} $<TARGET_FILE:calvenor_journey_tests>)
set_tests_properties(journeys_wm PROPERTIES
    LABELS "windows;journeys;printing;wm"
    COST 1000
    TIMEOUT 1800
    ENVIRONMENT "${CALVENOR_PRINT_QUEUE_ENVIRONMENT};${CALVENOR_PRINT_DIALOG_ENVIRONMENT};${CALVENOR_WINDOW_MANAGER_ENVIRONMENT}"
    FIXTURES_REQUIRED "xvfb_wm;print_queue"
    RESOURCE_LOCK print_queue)

# The built program as a separate process: started with a label file,
# looked at on the screen and closed by the exit command; then installed.
add_executable(calvenor_sample_label ${CMAKE_CURRENT_SOURCE_DIR}/program/WriteSampleLabel.cpp)
target_compile_options(calvenor_sample_label PRIVATE ${CALVENOR_WARNINGS})
target_include_directories(calvenor_sample_label PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}
                                                         ${CMAKE_SOURCE_DIR})
target_link_libraries(calvenor_sample_label PRIVATE calvenor_test_samples)
add_test(NAME program_smoke
         COMMAND ${CALVENOR_TEST_LAUNCHER} ${CMAKE_CURRENT_SOURCE_DIR}/program/smoke.sh
                 $<TARGET_FILE:calvenor> $<TARGET_FILE:calvenor_sample_label>)
set_tests_properties(program_smoke PROPERTIES LABELS "display;program;app" TIMEOUT 120 COST 200
                                              FIXTURES_REQUIRED xvfb)
add_test(NAME program_smoke_wm
         COMMAND ${CALVENOR_TEST_LAUNCHER} ${CMAKE_CURRENT_SOURCE_DIR}/program/smoke.sh
                 $<TARGET_FILE:calvenor> $<TARGET_FILE:calvenor_sample_label>)
set_tests_properties(program_smoke_wm PROPERTIES LABELS "display;program;wm" TIMEOUT 120 COST 200
                                                 ENVIRONMENT "${CALVENOR_WINDOW_MANAGER_ENVIRONMENT}"
                                                 FIXTURES_REQUIRED xvfb_wm)
add_test(NAME program_file_names
         COMMAND ${CALVENOR_TEST_LAUNCHER} ${CMAKE_CURRENT_SOURCE_DIR}/program/file_names.sh
                 $<TARGET_FILE:calvenor> $<TARGET_FILE:calvenor_sample_label>)
set_tests_properties(program_file_names PROPERTIES LABELS "display;program;app" TIMEOUT 120 COST 200
                                                   FIXTURES_REQUIRED xvfb)
add_test(NAME program_install
         COMMAND ${CALVENOR_TEST_LAUNCHER} ${CMAKE_CURRENT_SOURCE_DIR}/program/install.sh
                 ${CMAKE_BINARY_DIR} $<TARGET_FILE:calvenor_sample_label>)
set_tests_properties(program_install PROPERTIES LABELS "display;program;app" TIMEOUT 180 COST 300
                                                FIXTURES_REQUIRED xvfb)
