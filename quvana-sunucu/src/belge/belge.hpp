// The document database's values: documents in collections and sub-collections,
// writes with field transforms, and queries (filters, order, limit, count).
//
// Transforms travel as objects {"__qv": kind, "d": argument}: "sil" (delete the field),
// "birlesim" (array union), "cikar" (array remove), "artir" (increment), "zaman"
// (server time, ms).
//
// A write may carry "onceki", the document as its writer read it (null: absent); the batch is
// refused with "degisti" when the document no longer is that (compare and set).
#pragma once
#include "agac/yol.hpp"

#include <optional>
#include <string>
#include <vector>

namespace quvana::sunucu {

// A document path has an even number of segments, a collection path an odd one.
std::optional<Yol> belgeYolu(std::string_view metin, const Sinirlar& s);
std::optional<Yol> koleksiyonYolu(std::string_view metin, const Sinirlar& s);

struct BelgeYazisi {
  enum Tur { koy, birlestir, guncelle, sil } tur{};
  Yol yol;
  json veri;  // koy, birlestir: fields; guncelle: {"a.b": value}
  std::optional<json> onceki;
};

std::optional<BelgeYazisi> belgeYazisiCoz(const json& j, const Sinirlar& s);
// The document after the write; nullopt with hata ("not-found", "gecersiz") when it cannot apply.
std::optional<json> belgeYazisiUygula(const json& eski, const BelgeYazisi& y, double simdi, std::string& hata);

struct BelgeSorgusu {
  Yol koleksiyon;
  struct Kosul {
    std::vector<std::string> alan;
    std::string islec;
    json deger;
  };
  std::vector<Kosul> kosullar;
  std::vector<std::pair<std::vector<std::string>, bool>> sira;  // field, descending
  std::optional<std::size_t> sinir;
};

std::optional<BelgeSorgusu> belgeSorgusuCoz(const json& j, const Sinirlar& s);
bool sorguyaUyar(const BelgeSorgusu& q, const json& belge);
// What every match of the query holds for certain: its equality and array-contains filters
// on top-level fields as a document (null when there are none), for the read rules.
json sorguOrnegi(const BelgeSorgusu& q);
// Filters, orders and limits (id, fields) pairs.
std::vector<std::pair<std::string, json>> belgeSorgula(const BelgeSorgusu& q,
                                                       std::vector<std::pair<std::string, json>> belgeler);
// Order of values of any type: null < booleans < numbers < texts < lists < maps.
int degerKarsilastir(const json& a, const json& b);

}  // namespace quvana::sunucu
