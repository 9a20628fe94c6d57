// Checking a detached minisign signature (the format of the `minisign` tool, which
// publishers sign packages with) against a public key, with libsodium.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace quvana::guncelleme {

// `anahtar`: the public-key file's text or its base64 form (as the build setting holds
// it), or the bare key line. `imza`: the signature file's text or its base64 form.
// Nothing when the signature holds for `veri`, else why not.
std::optional<std::string> imza_dogrula(std::string_view anahtar, std::string_view imza, std::string_view veri);

// Whether the text is a usable public key (the updater refuses to start without one).
bool anahtar_gecerli_mi(std::string_view anahtar);

}  // namespace quvana::guncelleme
