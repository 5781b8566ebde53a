# Offline and installable: the service worker (src/web/service-worker/),
# written once every other file of the site is in place, so that it lists
# them all and names its cache after their contents; and the site retired
# (scripts/web --retire): the worker that, served in place of the game's,
# deletes its caches and unregisters itself, alone in a folder of its own.
set(worker_source "${PROJECT_SOURCE_DIR}/src/web/service-worker")
add_custom_command(TARGET site POST_BUILD
  COMMAND "${CMAKE_COMMAND}" -DSITE_DIR=${site} -DVERSION=${PROJECT_VERSION}
          -DTEMPLATE=${worker_source}/service-worker.js.in
          -P "${worker_source}/service-worker.cmake"
  VERBATIM)

set(retired_worker "${PROJECT_BINARY_DIR}/retired-site/service-worker.js")
add_custom_command(OUTPUT "${retired_worker}"
  COMMAND "${CMAKE_COMMAND}" -DOUTPUT=${retired_worker}
          -DTEMPLATE=${worker_source}/retire-service-worker.js.in
          -P "${worker_source}/service-worker.cmake"
  DEPENDS "${worker_source}/retire-service-worker.js.in" "${worker_source}/service-worker-caches.js"
          "${worker_source}/service-worker.cmake"
  VERBATIM)
add_custom_target(retired-site DEPENDS "${retired_worker}")
