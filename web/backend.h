// The browser backend beyond console/backend.h: what the page's entry point
// needs.
#pragma once

namespace globika::web {

// Shows the screen as the program left it and tells the page that the
// program ended with `exitCode`; gives `exitCode` back.
int ShowProgramEnd(int exitCode);

}  // namespace globika::web
