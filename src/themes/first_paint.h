#pragma once
// What the window and the page paint before the page's own style sheets and
// scripts have run: the background of the look in force. Without it the web
// view shows its default white, and the page the look written into
// index.html rather than the stored one, until the page's start-up has run.
#include <string>
#include <string_view>

namespace themes {

// The colour behind the page of `look`, as "#rrggbb": the value of the
// look's --app-bg in its style sheet (for a gradient, its first colour).
// A look this program does not know gets the base look's ("bootstrap5").
std::string_view LookBackground(std::string_view look);

// index.html made ready for a first paint in `look`: a style element first
// in <head> paints html and body in LookBackground(look); the <html> and
// <body> start tags carry data-look="<look>" (replacing one they have), and
// also the class theme-xp when the look is "xp", as the page's own look
// switch marks them. `look` must be a catalog look value (letters,
// digits and dashes); any other value leaves the text unchanged. A tag that
// is missing is left out.
std::string StampFirstPaint(std::string html, std::string_view look);

}  // namespace themes
