// Clicks wait for the keys typed before them. WebKit hands a web view's key presses to the
// page one at a time, each after the page finished the one before, but hands mouse buttons
// over on their own: a click right after quick typing reached the page before the last keys,
// moved the focus away, and those keys were lost (a field kept "abcdefg" of "abcdefgh3").
// So a button event that closely follows a key press is held until the page has seen every
// key sent to it, or a short limit passes.
#pragma once

typedef struct _WebKitWebView WebKitWebView;

namespace quvana::pencere {

// The page counts the key presses it saw (the bridge script keeps the count here).
inline constexpr const char* kSayfaTusSayaci = "window.__QUVANA_TUSLAR__";

void tus_sirasini_koru(WebKitWebView* web);

}  // namespace quvana::pencere
