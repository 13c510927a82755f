# A note saved from the analysis window's save frame is edited on the Files
# tab: the two share the store's rules for line breaks and track names.
if(TARGET test_files)
  target_link_libraries(test_files PRIVATE rotalyx_analysis)
endif()
