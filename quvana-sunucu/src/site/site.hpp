// The site's pages: the built web page served from a folder, so that a browser opened by
// the desktop app (the desktop sign-in page) reaches the page at this server's address.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace quvana::sunucu {

// The file answering a GET path below kok: "/" is index.html; other paths name a file by
// plain segments ([A-Za-z0-9_.-], none starting with a dot). Links are not followed.
// Content and type, or nothing (also for a file larger than en_cok bytes).
std::optional<std::pair<std::string, std::string>> siteDosyasi(const std::string& kok, std::string_view yol,
                                                                std::size_t en_cok = 64u << 20);

// A site address as a static host answers it: percent-decoded, one trailing "/" dropped,
// then the file itself, the file + ".html", or the folder's index.html ("/rehber/",
// "/gizlilik"). The lesson-call links "/g/<kod>" and "/gorusme" get "/gorusme.html"
// under their own address. Nothing when none exists.
std::optional<std::pair<std::string, std::string>> siteSayfasi(const std::string& kok, std::string_view yol);

}  // namespace quvana::sunucu
