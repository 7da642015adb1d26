# What the program tells about itself: the About dialog's details and `mivotextgen --version`.
# The version number is the project() version of CMakeLists.txt; everything else is set here.

set(MIVO_PRODUCT_NAME "mivoTextGen")
set(MIVO_FILE_DESCRIPTION "mivoTextGen, a text manipulator and generator")
set(MIVO_COMMENTS "Generates text files from templates, MojoTags and boiler plates")
set(MIVO_COPYRIGHT "Copyright © 2026, the mivoTextGen developers")

# The addresses the About dialog links to. The update server's address is only the default:
# the settings file can name another one (section "Update", key "BaseAddress").
set(MIVO_MAKER_SITE "https://mivotextgen.example.org/")
set(MIVO_FEEDBACK_ADDRESS "feedback@mivotextgen.example.org")
set(MIVO_UPDATE_BASE_ADDRESS "https://mivotextgen.example.org")

# Four parts, as the version block carries them; a missing part counts as 0.
foreach(part MAJOR MINOR PATCH TWEAK)
  if(NOT "${PROJECT_VERSION_${part}}" STREQUAL "")
    set(MIVO_VERSION_${part}_NUMBER ${PROJECT_VERSION_${part}})
  else()
    set(MIVO_VERSION_${part}_NUMBER 0)
  endif()
endforeach()

# Only the file that answers for the program's details sees them, so changing one of them
# rebuilds that file alone.
set_property(SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/src/ui/about/version_info.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS
  MIVO_FILE_VERSION_MAJOR=${MIVO_VERSION_MAJOR_NUMBER}
  MIVO_FILE_VERSION_MINOR=${MIVO_VERSION_MINOR_NUMBER}
  MIVO_FILE_VERSION_PATCH=${MIVO_VERSION_PATCH_NUMBER}
  MIVO_FILE_VERSION_BUILD=${MIVO_VERSION_TWEAK_NUMBER}
  MIVO_PRODUCT_VERSION="${PROJECT_VERSION}"
  MIVO_PRODUCT_NAME="${MIVO_PRODUCT_NAME}"
  MIVO_FILE_DESCRIPTION="${MIVO_FILE_DESCRIPTION}"
  MIVO_COMMENTS="${MIVO_COMMENTS}"
  MIVO_COPYRIGHT="${MIVO_COPYRIGHT}"
  MIVO_MAKER_SITE="${MIVO_MAKER_SITE}"
  MIVO_FEEDBACK_ADDRESS="${MIVO_FEEDBACK_ADDRESS}"
  MIVO_UPDATE_BASE_ADDRESS="${MIVO_UPDATE_BASE_ADDRESS}")
