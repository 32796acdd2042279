# Code that runs on more than one thread, in an executable of its own that
# needs no display, labelled so the thread-sanitizer run can pick it alone:
#   cmake --build build/tsan --target calvenor_thread_tests && ctest -L threads
add_executable(calvenor_thread_tests
    ${CMAKE_CURRENT_SOURCE_DIR}/threads/ResourceBitmapLoaderThreadTest.cpp)
target_compile_options(calvenor_thread_tests PRIVATE ${CALVENOR_WARNINGS})
target_include_directories(calvenor_thread_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(calvenor_thread_tests PRIVATE calvenor_engine GTest::gtest)
calvenor_add_gtest(calvenor_thread_tests NO_DISPLAY LABELS threads engine)
