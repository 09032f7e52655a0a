# Writes the site's service worker from its template: the files it caches,
# as a JavaScript array, and a version made from their names and contents
# and the template's, so that a build that changes any of them is a new
# release.
#
#   cmake -DTEMPLATE=service-worker.js -DSITE=site -DFILES="index.html,globika.js"
#         -P stamp.cmake
#
# writes SITE/service-worker.js; FILES are in SITE, separated by commas.
cmake_minimum_required(VERSION 3.25)  # @...@ stays text in quoted arguments
string(REPLACE "," ";" files "${FILES}")
file(SHA256 "${TEMPLATE}" hash)
set(contents "service worker ${hash}\n")
set(names "")
foreach(file ${files})
  file(SHA256 "${SITE}/${file}" hash)
  string(APPEND contents "${file} ${hash}\n")
  list(APPEND names "'${file}'")
endforeach()
string(SHA256 version "${contents}")
string(SUBSTRING "${version}" 0 16 version)
list(JOIN names ", " names)
file(READ "${TEMPLATE}" worker)
string(REPLACE "@VERSION@" "${version}" worker "${worker}")
string(REPLACE "@FILES@" "[${names}]" worker "${worker}")
file(WRITE "${SITE}/service-worker.js" "${worker}")
