# The gallery thumbnail loader and the GUI thread loading themes at once, in
# an executable of its own that needs no display (the loader touches images
# only), labelled so the thread-sanitizer run picks it:
#   cmake --build build/tsan --target calvenor_thumbnail_thread_tests && ctest -L threads
add_executable(calvenor_thumbnail_thread_tests
    ${CMAKE_CURRENT_SOURCE_DIR}/threads/ThumbnailLoaderThreadTest.cpp)
target_compile_options(calvenor_thumbnail_thread_tests PRIVATE ${CALVENOR_WARNINGS})
target_include_directories(calvenor_thumbnail_thread_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(calvenor_thumbnail_thread_tests PRIVATE calvenor_gallery_loading GTest::gtest)
calvenor_add_gtest(calvenor_thumbnail_thread_tests NO_DISPLAY LABELS threads workspace)
