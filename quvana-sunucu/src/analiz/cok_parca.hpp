// A multipart/form-data body read into its fields (the analysis upload).
#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace quvana::sunucu::analiz {

struct FormAlani {
  std::string dosya_adi;  // empty for plain fields
  std::string deger;
};

// The boundary of a "multipart/form-data; boundary=…" content type; nullopt otherwise.
std::optional<std::string> sinirCizgisi(std::string_view icerik_turu);

// Fields by name (the first of each name wins); nullopt for a malformed body.
std::optional<std::map<std::string, FormAlani>> formOku(std::string_view govde, std::string_view sinir);

}  // namespace quvana::sunucu::analiz
