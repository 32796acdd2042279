# Label files built field by field (tests/generator) for the engine's tests;
# the fuzzer's seed corpus is made from the same samples (fuzz/).
add_library(calvenor_test_samples STATIC ${CMAKE_CURRENT_SOURCE_DIR}/generator/SampleLabelFile.cpp)
target_compile_options(calvenor_test_samples PRIVATE ${CALVENOR_WARNINGS})
target_include_directories(calvenor_test_samples PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/generator)
target_link_libraries(calvenor_test_samples PUBLIC calvenor_engine)
target_link_libraries(calvenor_engine_tests PRIVATE calvenor_test_samples)
