# Puts the page together: the HTML of index.html with its scripts marker
# replaced by the program's module and page.js, inline or, with
# MODULE_SRC set, the module loaded from that file; and its head marker by
# the lines of HEAD, where set (the site's links to its manifest and icon),
# or by nothing.
#
#   cmake -DTEMPLATE=index.html -DPAGE_JS=page.js -DMODULE_JS=globika.js
#         [-DMODULE_SRC=globika.js] [-DHEAD=site_head.html] -DOUTPUT=out.html
#         -P assemble.cmake
file(READ "${TEMPLATE}" html)
file(READ "${PAGE_JS}" page)
set(head "")
if(DEFINED HEAD)
  file(READ "${HEAD}" head)
endif()
string(REPLACE "<!-- globika:head -->\n" "${head}" html "${html}")
if(DEFINED MODULE_SRC)
  set(module "<script src=\"${MODULE_SRC}\"></script>")
else()
  file(READ "${MODULE_JS}" code)
  set(module "<script>\n${code}</script>")
endif()
foreach(script code page)
  string(FIND "${${script}}" "</script" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "assemble.cmake: ${script} holds </script and cannot be inlined")
  endif()
endforeach()
string(REPLACE "<!-- globika:scripts -->" "${module}\n<script>\n${page}</script>" html "${html}")
file(WRITE "${OUTPUT}" "${html}")
