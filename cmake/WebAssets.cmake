# The assets of the browser build, made from those of a native build (cmake -P):
#   cmake -DSOURCE=<native assets> -DPACKED=<folder packed into game.data> -DPAGE=<folder beside
#         game.html> -DOGGENC=<oggenc> -DSTAMP=<file> -P WebAssets.cmake
# Songs and effects (Music/*.wav, Sound/*.wav) become Ogg Vorbis, an eighth and a quarter of
# their size; the application icon at 192 and 512 pixels goes beside the page as icon-192.png
# and icon-512.png (its manifest's, and the loading screen's), the icon's other sizes stay out;
# everything else is copied as it is. Only what changed is encoded or copied again, files gone
# from the source go from the copy too, and STAMP is touched only when something changed, so
# the page is packed again only then.
cmake_minimum_required(VERSION 3.25)
foreach(var SOURCE PACKED PAGE OGGENC STAMP)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "WebAssets.cmake: ${var} is not set")
  endif()
endforeach()
if(NOT IS_DIRECTORY "${SOURCE}/Maps")
  message(FATAL_ERROR "${SOURCE}: not the assets folder of a native build (no Maps/ there)")
endif()

set(changed FALSE)
set(wanted)
file(GLOB_RECURSE files RELATIVE "${SOURCE}" "${SOURCE}/*")
foreach(file IN LISTS files)
  set(from "${SOURCE}/${file}")
  if(file MATCHES "^(Music|Sound)/(.*)\\.wav$")
    set(to "${PACKED}/${CMAKE_MATCH_1}/${CMAKE_MATCH_2}.ogg")
  elseif(file MATCHES "^icons/")
    # The desktop's icons: the page takes two sizes for its manifest and its loading screen.
    if(file MATCHES "^icons/hicolor/(192|512)x[0-9]+/apps/[^/]*\\.png$")
      set(to "${PAGE}/icon-${CMAKE_MATCH_1}.png")
    else()
      continue()
    endif()
  else()
    set(to "${PACKED}/${file}")
  endif()
  list(APPEND wanted "${to}")
  if(EXISTS "${to}" AND NOT "${from}" IS_NEWER_THAN "${to}")
    continue()
  endif()
  get_filename_component(folder "${to}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  if(to MATCHES "\\.ogg$")
    # Quality 3 of Vorbis keeps the square waves of the songs and effects clean; a fixed serial
    # number keeps the bytes the same from one build to the next.
    execute_process(COMMAND "${OGGENC}" --quiet --quality 3 --serial 1 --output "${to}" "${from}"
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      file(REMOVE "${to}")
      message(FATAL_ERROR "${from}: oggenc could not encode it (${status})")
    endif()
  else()
    file(COPY_FILE "${from}" "${to}")
  endif()
  set(changed TRUE)
endforeach()

# What the source no longer has goes from the packed folder. (The page's folder holds the
# build's own files too; a picture of the page that is gone stays there, unused.)
file(GLOB_RECURSE present "${PACKED}/*")
foreach(file IN LISTS present)
  if(NOT file IN_LIST wanted)
    file(REMOVE "${file}")
    set(changed TRUE)
  endif()
endforeach()

if(changed OR NOT EXISTS "${STAMP}")
  file(TOUCH "${STAMP}")
endif()
