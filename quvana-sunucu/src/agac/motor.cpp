/*
 * Parses client messages, answers them from an in-memory value tree and in-memory document
 * collections, and pushes changed values to the connections that listen on them. istekOku turns
 * text into a request or an error; ileti then checks rules and limits and changes state through
 * uygula for the tree or belgeleriUygula for documents. Both write the store first, then memory,
 * then find the affected listeners through an index. The listener maps, the two indexes and the
 * per-owner counters describe the same listeners and must change together, which the Ekle and Sil
 * helpers do. Outgoing text passes through yolla, which holds it back while iletiler runs a batch.
 * Query results may wait and are then sent in turns by sorguTuru.
 */
#include "agac/motor.hpp"

#include "agac/topluluk_ozeti.hpp"

#include "agac/oda_temizligi.hpp"

#include "sinir/json_oku.hpp"

#include <set>

namespace quvana::sunucu {

namespace {

// A missing field, a field that is not a string and a path yolCoz refuses all give nullopt, so
// callers treat them alike as a malformed request.
std::optional<Yol> yolAl(const json& j, const char* ad, const Sinirlar& s) {
  auto it = j.find(ad);
  if (it == j.end() || !it->is_string()) return std::nullopt;
  return yolCoz(it->get_ref<const std::string&>(), s);
}

// Turns the relative keys of "degerler" into full paths: base a/b with key c/d gives a/b/c/d. One
// bad key refuses the whole update, and so does an empty object or a key that names the base
// itself.
std::optional<std::vector<std::pair<Yol, json>>> degerlerAl(const json& j, const Yol& taban, const Sinirlar& s) {
  auto it = j.find("degerler");
  if (it == j.end() || !it->is_object() || it->empty()) return std::nullopt;
  std::vector<std::pair<Yol, json>> c;
  for (const auto& [k, v] : it->items()) {
    auto alt = yolCoz(k, s);
    if (!alt || alt->empty()) return std::nullopt;
    Yol tam = taban;
    tam.insert(tam.end(), alt->begin(), alt->end());
    // yolCoz has measured only the relative part, so the joined path is held to the depth limit
    // here.
    if (tam.size() > s.derinlik) return std::nullopt;
    c.emplace_back(std::move(tam), v);
  }
  // Overlapping paths in one update are ambiguous.
  for (std::size_t i = 0; i < c.size(); ++i)
    for (std::size_t j2 = 0; j2 < c.size(); ++j2)
      if (i != j2 && onEki(c[i].first, c[j2].first)) return std::nullopt;
  // No path left in c is a prefix of another, so the order of the writes cannot change the result:
  // a/b beside a/c passes, a beside a/b was refused.
  return c;
}

}  // namespace

// On failure hata holds the error code and n the request number, if one was read. n stays -1 until
// then, and red uses that to choose between a numbered reply and a plain error.
std::optional<Istek> istekOku(std::string_view metin, const Sinirlar& s, std::string& hata, std::int64_t& n) {
  n = -1;
  // Checked before parsing, so the work spent on one message is bounded by its length.
  if (metin.size() > s.ileti_bayt) {
    hata = "buyuk";
    return std::nullopt;
  }
  // Set ahead so that each early return below reports it; only the successful end clears it.
  hata = "gecersiz";
  json j = jsonOku(metin);
  if (!j.is_object()) return std::nullopt;
  auto nit = j.find("n");
  // Negative numbers are not unsigned, so a client can never send the -1 that marks a missing
  // number. Up to 2^53 a double holds every integer exactly, and the value fits int64.
  if (nit == j.end() || !nit->is_number_unsigned() || nit->get<std::uint64_t>() > (1ull << 53)) return std::nullopt;
  n = nit->get<std::int64_t>();
  auto tit = j.find("t");
  if (tit == j.end() || !tit->is_string()) return std::nullopt;
  const auto& t = tit->get_ref<const std::string&>();
  Istek r;
  r.n = n;
  // The client picks the listener id, and it has a meaning only within its own connection.
  auto dAl = [&]() {
    auto it = j.find("d");
    if (it == j.end() || !it->is_number_unsigned()) return false;
    r.d = it->get<std::uint64_t>();
    return true;
  };
  auto yol = [&]() {
    auto y = yolAl(j, "yol", s);
    if (!y) return false;
    r.yol = std::move(*y);
    return true;
  };
  if (t == "yetki") {
    r.tur = Istek::yetki;
    auto it = j.find("jeton");
    // The field must be present: a string is a token to check, null drops the identity, and
    // r.jeton stays empty for null.
    if (it == j.end()) return std::nullopt;
    if (it->is_string()) r.jeton = it->get<std::string>();
    else if (!it->is_null()) return std::nullopt;
  } else if (t == "oku" || t == "dinle") {
    r.tur = t == "oku" ? Istek::oku : Istek::dinle;
    if (!yol()) return std::nullopt;
    if (r.tur == Istek::dinle && !dAl()) return std::nullopt;
    auto it = j.find("sorgu");
    if (it != j.end()) {
      auto q = sorguCoz(*it);
      if (!q) return std::nullopt;
      r.sorgu = *q;
    }
  } else if (t == "yaz") {
    r.tur = Istek::yaz;
    // null is a valid value that deletes, so contains has to tell it from a missing field;
    // operator[] alone would insert a null and hide the difference.
    if (!yol() || !j.contains("deger")) return std::nullopt;
    r.deger = std::move(j["deger"]);
  } else if (t == "guncelle") {
    r.tur = Istek::guncelle;
    if (!yol()) return std::nullopt;
    auto d = degerlerAl(j, r.yol, s);
    if (!d) return std::nullopt;
    r.degerler = std::move(*d);
  } else if (t == "birak") {
    r.tur = Istek::birak;
    if (!dAl()) return std::nullopt;
  } else if (t == "kopunca") {
    r.tur = Istek::kopunca;
    if (!yol()) return std::nullopt;
    auto it = j.find("islem");
    if (it == j.end() || !it->is_string()) return std::nullopt;
    // Only "yaz" and "guncelle" carry values; "sil" and "iptal" need just the path, and other
    // words are refused.
    r.kip = it->get<std::string>();
    if (r.kip == "yaz") {
      if (!j.contains("deger")) return std::nullopt;
      r.deger = std::move(j["deger"]);
    } else if (r.kip == "guncelle") {
      auto d = degerlerAl(j, r.yol, s);
      if (!d) return std::nullopt;
      r.degerler = std::move(*d);
    } else if (r.kip != "sil" && r.kip != "iptal") {
      return std::nullopt;
    }
  } else if (t == "belge_oku") {
    r.tur = Istek::belge_oku;
    auto it = j.find("yol");
    if (it == j.end() || !it->is_string()) return std::nullopt;
    auto y = belgeYolu(it->get_ref<const std::string&>(), s);
    if (!y) return std::nullopt;
    r.yol = std::move(*y);
  } else if (t == "belge_yaz") {
    r.tur = Istek::belge_yaz;
    auto it = j.find("yazilar");
    // Takes 1 to 500 writes, and a single one that does not parse refuses them all.
    if (it == j.end() || !it->is_array() || it->empty() || it->size() > 500) return std::nullopt;
    for (const auto& y : *it) {
      auto by = belgeYazisiCoz(y, s);
      if (!by) return std::nullopt;
      r.belge_yazilari.push_back(std::move(*by));
    }
  } else if (t == "belge_sorgu" || t == "belge_dinle") {
    r.tur = t == "belge_sorgu" ? Istek::belge_sorgu : Istek::belge_dinle;
    if (r.tur == Istek::belge_dinle && !dAl()) return std::nullopt;
    auto q = j.find("sorgu");
    if (q != j.end()) {
      // A query that is present must parse; it does not fall back to the path. Without one,
      // belge_dinle listens to a single document, while belge_sorgu is refused.
      r.belge_sorgusu = belgeSorgusuCoz(*q, s);
      if (!r.belge_sorgusu) return std::nullopt;
    } else if (r.tur == Istek::belge_dinle) {
      auto it = j.find("yol");
      if (it == j.end() || !it->is_string()) return std::nullopt;
      auto y = belgeYolu(it->get_ref<const std::string&>(), s);
      if (!y) return std::nullopt;
      r.yol = std::move(*y);
    } else {
      return std::nullopt;
    }
    r.say = j.value("say", false) == true;
  } else if (t == "islem") {
    r.tur = Istek::islem;
    // A conditional write needs the value its sender expects to find as well as the new one;
    // either may be null, but neither may be left out.
    if (!yol() || !j.contains("deger") || !j.contains("onceki")) return std::nullopt;
    r.deger = std::move(j["deger"]);
    r.onceki = std::move(j["onceki"]);
  } else {
    return std::nullopt;
  }
  hata.clear();
  return r;
}

// Fills memory from the store once, the tree in the initialiser list and the documents in the
// body. From then on reads are answered from memory, and writes go to both.
AgacMotoru::AgacMotoru(Depo& depo, const Kurallar& kurallar, Sinirlar sinir, Gonder gonder, JetonCoz jeton, Saat saat)
    : depo_(depo), kurallar_(kurallar), sinir_(sinir), gonder_(std::move(gonder)), jeton_(std::move(jeton)),
      saat_(std::move(saat)), kok_(depo.agacYukle()) {
  // Stored paths are parsed with a depth of 1000 instead of the configured one, so lowering the
  // configured depth does not make existing documents vanish at the next start.
  Sinirlar genis;
  genis.derinlik = 1000;
  for (auto& [yol, veri] : depo_.belgeleriYukle()) {
    auto y = belgeYolu(yol, genis);
    if (!y) continue;
    auto id = y->back();
    y->pop_back();
    // Documents are kept by collection and then by id: communities/x is id x in the collection
    // communities. belgeAl and the write path split paths the same way.
    belgeler_[yolMetni(*y)][id] = std::move(veri);
  }
  // Data from before the summaries, or drifted from its records, is brought in line.
  static const std::map<std::string, json> bos;
  // Returns a reference, so a missing collection needs the static empty map, which outlives the
  // call.
  auto koleksiyon = [&](const std::string& ad) -> const std::map<std::string, json>& {
    auto it = belgeler_.find(yolMetni(Yol{ad}));
    return it == belgeler_.end() ? bos : it->second;
  };
  // The corrections take the ordinary write path, so store and memory both get them. No connection
  // exists yet, so there is no listener to tell.
  auto duzelt = ozet::hepsiniKur(koleksiyon("communities"), koleksiyon(ozet::OZETLER), koleksiyon(ozet::YASAKLAR));
  if (!duzelt.empty()) belgeYazilariniUygula(duzelt);
}

// Returns a copy, or null when the collection or the document is missing. The path must not be
// empty, because its last part is taken as the id.
json AgacMotoru::belgeAl(const Yol& yol) const {
  Yol k(yol.begin(), yol.end() - 1);
  auto it = belgeler_.find(yolMetni(k));
  if (it == belgeler_.end()) return nullptr;
  auto b = it->second.find(yol.back());
  return b == it->second.end() ? json(nullptr) : b->second;
}

// nullptr means the collection holds no documents, since a collection is dropped along with its
// last one. For the same reason the pointer must not be kept across a write.
const std::map<std::string, json>* AgacMotoru::koleksiyonBelgeleri(const Yol& yol) const {
  auto it = belgeler_.find(yolMetni(yol));
  return it == belgeler_.end() ? nullptr : &it->second;
}

// Rises by one with each document write to the collection, deletions included, and is 0 before the
// first. It lives apart from the documents, so emptying a collection does not reset it.
std::uint64_t AgacMotoru::koleksiyonSurumu(const Yol& yol) const {
  auto it = koleksiyon_surumu_.find(yolMetni(yol));
  return it == koleksiyon_surumu_.end() ? 0 : it->second;
}

json AgacMotoru::sorguSonucu(const BelgeSorgusu& q) const {
  // Only matches are copied; kept in id order, a query without an order of its own
  // stops at its limit.
  std::vector<std::pair<std::string, json>> hepsi;
  auto it = belgeler_.find(yolMetni(q.koleksiyon));
  if (it != belgeler_.end())
    for (const auto& [id, v] : it->second) {
      // With an order every match has to be gathered first, because the last id may sort to the
      // front. The test stands before the match, so a limit of 0 gathers nothing.
      if (q.sira.empty() && q.sinir && hepsi.size() >= *q.sinir) break;
      if (sorguyaUyar(q, v)) hepsi.emplace_back(id, v);
    }
  json c = json::array();
  for (auto& [id, v] : belgeSorgula(q, std::move(hepsi))) c.push_back(json::array({id, std::move(v)}));
  return c;
}

// The result is an object in both cases, which olayMetni relies on when it cuts off the opening
// brace.
json AgacMotoru::belgeDinlemeDegeri(const BelgeDinleme& dn) const {
  return dn.sorgu ? json{{"belgeler", sorguSonucu(*dn.sorgu)}} : json{{"deger", belgeAl(dn.yol)}};
}

namespace {
// The prefixes differ, so document keys and query keys cannot collide in the index and the value
// cache they share.
const std::string belge_onu = "\x01d", sorgu_onu = "\x01q";

// Ends each part with a slash, so a text prefix is also a path prefix: a/b/ starts a/b/c/ but not
// a/bc/. The root gives the empty string, a prefix of every key. uygula depends on both.
std::string dizinAnahtari(const Yol& yol) {
  std::string k;
  for (const auto& p : yol) {
    k += p;
    k += '/';
  }
  return k;
}

// The replace handler puts the replacement character in place of invalid UTF-8, where the default
// handler throws.
std::string degerMetni(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

// Splices text so that a value shared by many listeners is serialised once. For id 7, {"deger":1}
// becomes {"t":"belge_olay","d":7,"deger":1}; an empty object is two characters long and gets no
// comma.
std::string olayMetni(const char* tur, std::uint64_t d, const std::string& deger) {
  // deger is a JSON object; the event adds its kind and listener id in front.
  return std::string("{\"t\":\"") + tur + "\",\"d\":" + std::to_string(d) + (deger.size() > 2 ? "," : "") +
         deger.substr(1);
}
}  // namespace

// Gives listeners with the same key and text one shared string. The map holds weak pointers only,
// so a text is freed when its last listener lets go of it.
AgacMotoru::Deger AgacMotoru::paylas(const std::string& anahtar, std::string deger) {
  auto& w = paylasilan_[anahtar];
  if (auto p = w.lock(); p && *p == deger) return p;
  auto p = std::make_shared<const std::string>(std::move(deger));
  w = p;
  // Expired entries are swept only once the map has outgrown the listeners, with 100 listeners
  // above 1224 entries, so that most calls skip the full walk. p keeps the entry just set alive.
  if (paylasilan_.size() > 2 * toplam_dinleme_ + 1024) std::erase_if(paylasilan_, [](const auto& e) { return e.second.expired(); });
  return p;
}

// Equal keys share one computed result, so whatever changes a query's result has to be part of the
// key, or listeners would receive each other's data. The order of the conditions counts too: the
// same filters in another order merely cost a second computation.
std::string AgacMotoru::belgeDinlemeAnahtari(const BelgeDinleme& dn) {
  if (!dn.sorgu) return belge_onu + yolMetni(dn.yol);
  const auto& q = *dn.sorgu;
  json k = json::array();
  for (const auto& x : q.kosullar) k.push_back(json::array({x.alan, x.islec, x.deger}));
  json sr = json::array();
  for (const auto& [alan, azalan] : q.sira) sr.push_back(json::array({alan, azalan}));
  return sorgu_onu + json::array({yolMetni(q.koleksiyon), k, sr, q.sinir ? json(*q.sinir) : json()})
                         .dump(-1, ' ', false, json::error_handler_t::replace);
}

// An unknown connection and one without identity both give the empty string. The reference
// otherwise points into the connection and ends with its identity.
const std::string& AgacMotoru::hesabi(std::uint64_t no) const {
  static const std::string bos;
  auto it = baglantilar_.find(no);
  return it != baglantilar_.end() && it->second.kimlik ? it->second.kimlik->uid : bos;
}

// Returns nullptr when one more listener fits, else the error code. It is asked before adding,
// hence >=: with a limit of 100, the 100th passes and the 101st is refused. Owner counts span all
// connections of one account, so they are checked apart from the connection's own.
const char* AgacMotoru::dinlemeSiniri(const Baglanti& b, bool sorgu) const {
  if (b.dinlemeler.size() + b.belge_dinlemeleri.size() >= sinir_.dinleme_sayisi) return "sinir";
  if (toplam_dinleme_ >= sinir_.toplam_dinleme) return "sinir";
  auto it = sayaclar_.find(b.sahip);
  if (it == sayaclar_.end()) return nullptr;
  if (it->second.dinleme >= sinir_.kullanici_dinleme) return "sinir";
  if (sorgu && it->second.sorgu >= sinir_.sorgu_dinleme) return "sinir";
  return nullptr;
}

// The id must be free in this connection: overwriting a listener would count it twice and leave
// its old index entry behind. Callers run both Sil functions first.
void AgacMotoru::dinlemeEkle(std::uint64_t no, Baglanti& b, std::uint64_t d, Dinleme dn) {
  agac_dizini_[dizinAnahtari(dn.yol)].insert({no, d});
  b.dinlemeler[d] = std::move(dn);
  ++sayaclar_[b.sahip].dinleme;
  ++toplam_dinleme_;
}

void AgacMotoru::belgeDinlemeEkle(std::uint64_t no, Baglanti& b, std::uint64_t d, BelgeDinleme dn) {
  auto& s = sayaclar_[b.sahip];
  ++s.dinleme;
  ++toplam_dinleme_;
  if (dn.sorgu) ++s.sorgu;
  // Queries are indexed by collection, because a write to any document there may concern them; a
  // document listener is indexed by its own key. This must read dn before the move below.
  belge_dizini_[dn.sorgu ? sorgu_onu + yolMetni(dn.sorgu->koleksiyon) : dn.anahtar].insert({no, d});
  b.belge_dinlemeleri[d] = std::move(dn);
}

// An unknown id is ignored, so callers may try both kinds with one id. d has to stay a copy, since
// koptu passes the key of the very entry erased here.
void AgacMotoru::dinlemeSil(std::uint64_t no, Baglanti& b, std::uint64_t d) {
  auto dit = b.dinlemeler.find(d);
  if (dit == b.dinlemeler.end()) return;
  if (auto di = agac_dizini_.find(dizinAnahtari(dit->second.yol)); di != agac_dizini_.end()) {
    di->second.erase({no, d});
    // Empty index entries go at once, so the index holds only paths that somebody listens on.
    if (di->second.empty()) agac_dizini_.erase(di);
  }
  b.dinlemeler.erase(dit);
  auto it = sayaclar_.find(b.sahip);
  if (it != sayaclar_.end()) {
    --it->second.dinleme;
    if (it->second.dinleme == 0) sayaclar_.erase(it);
  }
  --toplam_dinleme_;
}

void AgacMotoru::belgeDinlemeSil(std::uint64_t no, Baglanti& b, std::uint64_t d) {
  auto bit = b.belge_dinlemeleri.find(d);
  if (bit == b.belge_dinlemeleri.end()) return;
  // Noted before the entry is erased, because the query counter needs it afterwards. A listener
  // still waiting in bekleyen_sorgular_ is left there; sorguTuru skips it once it is gone.
  bool sorgu = bit->second.sorgu.has_value();
  auto dizin = sorgu ? sorgu_onu + yolMetni(bit->second.sorgu->koleksiyon) : bit->second.anahtar;
  if (auto di = belge_dizini_.find(dizin); di != belge_dizini_.end()) {
    di->second.erase({no, d});
    if (di->second.empty()) belge_dizini_.erase(di);
  }
  b.belge_dinlemeleri.erase(bit);
  auto it = sayaclar_.find(b.sahip);
  if (it != sayaclar_.end()) {
    --it->second.dinleme;
    if (sorgu) --it->second.sorgu;
    if (it->second.dinleme == 0) sayaclar_.erase(it);
  }
  --toplam_dinleme_;
}

// Moves the connection's counts to its new owner after the identity changed. When connection 5
// with three listeners, one of them a query, signs in as x, "b:5" gives up 3 and 1 and "u:x" gains
// them. Later removals are charged to b.sahip, so it has to name the owner that holds the counts.
void AgacMotoru::sahipDegisti(std::uint64_t no, Baglanti& b) {
  auto yeni = b.kimlik ? "u:" + b.kimlik->uid : "b:" + std::to_string(no);
  if (yeni == b.sahip) return;
  Sayac tasinan;
  tasinan.dinleme = b.dinlemeler.size() + b.belge_dinlemeleri.size();
  for (const auto& [d, dn] : b.belge_dinlemeleri)
    if (dn.sorgu) ++tasinan.sorgu;
  // With nothing to move, no entry is made for the new owner, so no zero count stays behind.
  if (tasinan.dinleme > 0) {
    auto it = sayaclar_.find(b.sahip);
    if (it != sayaclar_.end()) {
      // The counts are unsigned; the min keeps a subtraction from wrapping to a huge number.
      it->second.dinleme -= std::min(it->second.dinleme, tasinan.dinleme);
      it->second.sorgu -= std::min(it->second.sorgu, tasinan.sorgu);
      if (it->second.dinleme == 0) sayaclar_.erase(it);
    }
    auto& s = sayaclar_[yeni];
    s.dinleme += tasinan.dinleme;
    s.sorgu += tasinan.sorgu;
  }
  b.sahip = std::move(yeni);
}

// Community records take their summaries and ban lists along, ahead of themselves in the
// same pass, so that whoever loses sight of a record can already read why.
void AgacMotoru::belgeleriUygula(const std::vector<std::pair<Yol, json>>& gelen) {
  // The old content is taken here, before any write reaches memory, so that izleyenler can compare
  // each record with its successor.
  std::vector<ozet::Degisim> degisimler;
  for (const auto& [yol, veri] : gelen)
    if (yol.size() == 2 && yol[0] == "communities") degisimler.push_back({yol, belgeAl(yol), veri});
  if (degisimler.empty()) return belgeYazilariniUygula(gelen);
  auto yazilar = ozet::izleyenler(degisimler, belge_oku_);
  yazilar.insert(yazilar.end(), gelen.begin(), gelen.end());
  belgeYazilariniUygula(yazilar);
}

// Only listeners a write can change are looked at: those of the written document, and
// queries of its collection that it matched before or matches after the write.
void AgacMotoru::belgeYazilariniUygula(const std::vector<std::pair<Yol, json>>& yazilar) {
  // The store comes first: if it throws, memory is unchanged and no listener has been told
  // anything.
  depo_.toplu([&] {
    for (const auto& [yol, veri] : yazilar) depo_.belgeYaz(yolMetni(yol), veri);
  });
  // A set, so a listener touched by several writes is looked at once, after all of them are in
  // memory.
  std::set<std::pair<std::uint64_t, std::uint64_t>> adaylar;
  Yazilar temizlik;
  bool haklar = false;  // who may read tree branches may have changed
  for (const auto& [yol, veri] : yazilar) {
    Yol k(yol.begin(), yol.end() - 1);
    auto ks = yolMetni(k);
    ++koleksiyon_surumu_[ks];
    // Has to be copied before the document is replaced below; the clean-up and the query match
    // both compare old with new.
    json eski = belgeAl(yol);
    if (yol.size() == 2 && (yol[0] == "communities" || yol[0] == "groups")) {
      haklar = true;
      if (yol[0] == "communities")
        for (auto& t : ayrilanlariCikar(kok_, eski, veri)) temizlik.push_back(std::move(t));
    }
    // null deletes, and an emptied collection goes too, as koleksiyonBelgeleri expects.
    if (veri.is_null()) {
      auto it = belgeler_.find(ks);
      if (it != belgeler_.end()) {
        it->second.erase(yol.back());
        if (it->second.empty()) belgeler_.erase(it);
      }
    } else {
      belgeler_[ks][yol.back()] = veri;
    }
    if (auto it = belge_dizini_.find(belge_onu + yolMetni(yol)); it != belge_dizini_.end())
      adaylar.insert(it->second.begin(), it->second.end());
    if (auto it = belge_dizini_.find(sorgu_onu + ks); it != belge_dizini_.end())
      for (const auto& nd : it->second) {
        // at() throws for an index entry without a listener, so an entry must never outlive the
        // listener it names.
        const auto& dn = baglantilar_.at(nd.first).belge_dinlemeleri.at(nd.second);
        if (sorguyaUyar(*dn.sorgu, eski) || sorguyaUyar(*dn.sorgu, veri)) adaylar.insert(nd);
      }
  }
  std::unordered_map<std::string, Deger> hesaplanan;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> iptal;
  for (const auto& [no, d] : adaylar) {
    auto& b = baglantilar_.at(no);
    auto& dn = b.belge_dinlemeleri.at(d);
    // A document whose reading depends on its content may have shut its reader out.
    if (!dn.sorgu && !belgeDinleyebilir(b, dn.yol, nullptr)) {
      iptal.emplace_back(no, d);
      continue;
    }
    // Queries take turns by account (sorguTuru), the first with the write.
    if (dn.sorgu && ertele_) {
      // The result is worked out only when the listener's turn comes, so several writes before
      // then end in one event with the latest state.
      bekleyen_sorgular_[b.sahip].emplace(no, d);
      continue;
    }
    belgeDinlemesiniGuncelle(no, d, dn, hesaplanan);
  }
  sorguTuru(hesaplanan);
  for (const auto& [no, d] : iptal) {
    yolla(no, json{{"t", "iptal"}, {"d", d}, {"hata", "permission_denied"}}.dump());
    belgeDinlemeSil(no, baglantilar_.at(no), d);
  }
  // The flag keeps one callback scheduled at a time however many writes arrive. The callback holds
  // this, so the engine must still exist when it runs.
  if (!bekleyen_sorgular_.empty() && !erteleme_kurulu_) {
    erteleme_kurulu_ = true;
    ertele_([this] { bekleyenSorgulariIsle(); });
  }
  // A kicked or banned member leaves the community's rooms, and its listeners there end.
  if (!temizlik.empty()) uygula(temizlik);
  // Runs after the documents and the clean-up are in place, so the rules judge the new state.
  if (haklar)
    for (auto& [no, b] : baglantilar_) agacDinlemeleriniDenetle(no, b);
}

// Tree listeners the connection may no longer read are cancelled.
void AgacMotoru::agacDinlemeleriniDenetle(std::uint64_t no, Baglanti& b) {
  // Ids are collected first because dinlemeSil erases from the map being walked.
  std::vector<std::uint64_t> agac;
  for (const auto& [d, dn] : b.dinlemeler)
    if (!kurallar_.okuyabilir(b.kimlik, dn.yol, kok_, &belge_oku_)) agac.push_back(d);
  for (auto d : agac) {
    yolla(no, json{{"t", "iptal"}, {"d", d}, {"hata", "permission_denied"}}.dump());
    dinlemeSil(no, b, d);
  }
}

void AgacMotoru::belgeDinlemesiniGuncelle(std::uint64_t no, std::uint64_t d, BelgeDinleme& dn,
                                          std::unordered_map<std::string, Deger>& hesaplanan) {
  // hesaplanan lives for one pass, so listeners with equal keys cost one computation between them.
  auto h = hesaplanan.find(dn.anahtar);
  if (h == hesaplanan.end())
    h = hesaplanan
            .emplace(dn.anahtar, paylas(dn.anahtar, belgeDinlemeDegeri(dn).dump(-1, ' ', false,
                                                                             json::error_handler_t::replace)))
            .first;
  // Equal pointers settle it without reading the text. Equal text sends nothing either, so a write
  // that leaves the result as it was stays silent.
  if (dn.son == h->second || *dn.son == *h->second) return;
  dn.son = h->second;
  yolla(no, olayMetni("belge_olay", d, *dn.son));
}

// One listener of each account in turn, so that an account holding thousands of queries gets
// no more of a turn than one holding a few; a turn works out at most kTurBasinaSorgu new results.
void AgacMotoru::sorguTuru(std::unordered_map<std::string, Deger>& hesaplanan) {
  std::size_t yeni = 0;
  while (!bekleyen_sorgular_.empty()) {
    // Takes the next account after the last one served and wraps round at the end. With A holding
    // three queries, B one, and A served last, the order is B, A, A, A.
    auto s = bekleyen_sorgular_.upper_bound(son_sahip_);
    if (s == bekleyen_sorgular_.end()) s = bekleyen_sorgular_.begin();
    auto [no, d] = *s->second.begin();
    BelgeDinleme* bulunan = nullptr;  // none when gone or replaced meanwhile
    if (auto b = baglantilar_.find(no); b != baglantilar_.end()) {
      auto bul = b->second.belge_dinlemeleri.find(d);
      if (bul != b->second.belge_dinlemeleri.end() && bul->second.sorgu) bulunan = &bul->second;
    }
    // A result already worked out in this turn is free and passes even when the allowance is
    // spent. The return comes before anything is removed, so this listener is first in line next
    // time.
    if (bulunan && !hesaplanan.count(bulunan->anahtar) && yeni++ >= kTurBasinaSorgu) return;
    // Copied before s may be erased two lines below.
    son_sahip_ = s->first;
    s->second.erase(s->second.begin());
    if (s->second.empty()) bekleyen_sorgular_.erase(s);
    if (bulunan) belgeDinlemesiniGuncelle(no, d, *bulunan, hesaplanan);
  }
}

void AgacMotoru::bekleyenSorgulariIsle() {
  erteleme_kurulu_ = false;
  // Starts empty on each turn, because writes may have changed the data since the last one.
  std::unordered_map<std::string, Deger> hesaplanan;
  sorguTuru(hesaplanan);
  if (!bekleyen_sorgular_.empty() && ertele_) {
    erteleme_kurulu_ = true;
    ertele_([this] { bekleyenSorgulariIsle(); });
  }
}

// A document listener reads the stored document; a query listener what its filters hold.
bool AgacMotoru::belgeDinleyebilir(const Baglanti& b, const Yol& yol, const BelgeSorgusu* sorgu) const {
  if (sorgu) return kurallar_.sorgulayabilir(b.kimlik, sorgu->koleksiyon, sorguOrnegi(*sorgu), &belge_oku_);
  // A missing document reaches the rules as null content, so they decide about absence as well.
  json kayit = belgeAl(yol);
  return kurallar_.belgeOkuyabilir(b.kimlik, yol, &kayit, &belge_oku_);
}

void AgacMotoru::belgeIstegi(std::uint64_t no, Baglanti& b, Istek& r) {
  switch (r.tur) {
    case Istek::belge_oku: {
      json kayit = belgeAl(r.yol);
      if (!kurallar_.belgeOkuyabilir(b.kimlik, r.yol, &kayit, &belge_oku_)) return red(no, r.n, "permission_denied");
      return cevap(no, r.n, {{"deger", std::move(kayit)}});
    }
    case Istek::belge_sorgu: {
      // The query is judged by its filters before it runs, so a refusal does not depend on which
      // documents happen to match.
      if (!kurallar_.sorgulayabilir(b.kimlik, r.belge_sorgusu->koleksiyon, sorguOrnegi(*r.belge_sorgusu), &belge_oku_))
        return red(no, r.n, "permission_denied");
      auto c = sorguSonucu(*r.belge_sorgusu);
      // Counts the finished result: an unordered query with a limit of 10 and 30 matches answers
      // 10.
      if (r.say) return cevap(no, r.n, {{"sayi", c.size()}});
      return cevap(no, r.n, {{"belgeler", std::move(c)}});
    }
    case Istek::belge_dinle: {
      if (!belgeDinleyebilir(b, r.yol, r.belge_sorgusu ? &*r.belge_sorgusu : nullptr))
        return red(no, r.n, "permission_denied");
      // A listener id given again replaces its listener.
      dinlemeSil(no, b, r.d);
      // Tree and document listeners share the ids of a connection, so both kinds are cleared.
      belgeDinlemeSil(no, b, r.d);
      if (auto h = dinlemeSiniri(b, r.belge_sorgusu.has_value())) return red(no, r.n, h);
      BelgeDinleme dn{r.yol, r.belge_sorgusu, {}, {}};
      dn.anahtar = belgeDinlemeAnahtari(dn);
      dn.son = paylas(dn.anahtar, belgeDinlemeDegeri(dn).dump(-1, ' ', false, json::error_handler_t::replace));
      // The reply goes ahead of the first event, so the client knows the listener was accepted
      // before its data arrives. dn.son keeps the text sent, and later writes are compared with
      // it.
      cevap(no, r.n);
      yolla(no, olayMetni("belge_olay", r.d, *dn.son));
      belgeDinlemeEkle(no, b, r.d, std::move(dn));
      return;
    }
    case Istek::belge_yaz: {
      // Each write sees the ones before it in the same batch; all or nothing. The rules
      // judge every write once the whole batch is known (a join writes the community and
      // its join record together).
      std::map<std::string, json> calisma;
      std::vector<std::pair<Yol, json>> sonuc;
      // One pair per write in request order; the rule check below pairs them by index.
      std::vector<std::pair<json, json>> oncesiSonrasi;
      double simdi = saat_();
      for (const auto& y : r.belge_yazilari) {
        auto anahtar = yolMetni(y.yol);
        auto it = calisma.find(anahtar);
        // A second write to the same path starts from the result of the first, not from the stored
        // document.
        json eski = it != calisma.end() ? it->second : belgeAl(y.yol);
        // A conditional write compares what its writer may read, as the tree's does.
        if (y.onceki) {
          if (!kurallar_.belgeOkuyabilir(b.kimlik, y.yol, &eski, &belge_oku_)) return red(no, r.n, "permission_denied");
          if (*y.onceki != eski) return red(no, r.n, "degisti");
        }
        std::string hata;
        auto yeni = belgeYazisiUygula(eski, y, simdi, hata);
        if (!yeni) return red(no, r.n, hata == "not-found" ? "not-found" : "gecersiz");
        // Some collections have a size limit of their own; the rest fall back to the message
        // limit. It applies to the resulting document, so small writes cannot add up past it.
        auto sinir = sinir_.belge_bayt.find(yolMetni(Yol(y.yol.begin(), y.yol.end() - 1)));
        if (yeni->dump().size() > (sinir == sinir_.belge_bayt.end() ? sinir_.ileti_bayt : sinir->second))
          return red(no, r.n, "buyuk");
        // Copied here because the next line moves the value away.
        calisma[anahtar] = *yeni;
        oncesiSonrasi.emplace_back(std::move(eski), std::move(*yeni));
      }
      // Lets the rules see the stored documents, the batch's results (nullptr where it leaves a
      // path alone) and whole collections. The pointers lead into calisma, which must stay
      // unchanged until the checks are over.
      Kurallar::BelgeBaglami baglam{
          [this](const Yol& y) { return belgeAl(y); },
          [&calisma](const Yol& y) -> const json* {
            auto it = calisma.find(yolMetni(y));
            return it == calisma.end() ? nullptr : &it->second;
          },
          simdi,
          [this](const Yol& y) {
            std::vector<std::pair<std::string, json>> c;
            auto it = belgeler_.find(yolMetni(y));
            if (it != belgeler_.end()) c.assign(it->second.begin(), it->second.end());
            return c;
          }};
      for (std::size_t i = 0; i < r.belge_yazilari.size(); ++i)
        if (!kurallar_.belgeYazabilir(b.kimlik, r.belge_yazilari[i].yol, oncesiSonrasi[i].first,
                                      oncesiSonrasi[i].second, &baglam))
          return red(no, r.n, "permission_denied");
      // Each path is written once, with its final content: for writes A, B, A the first A takes
      // the final value and the last finds nothing left.
      for (const auto& y : r.belge_yazilari) {
        auto anahtar = yolMetni(y.yol);
        auto it = calisma.find(anahtar);
        if (it == calisma.end()) continue;
        sonuc.emplace_back(y.yol, std::move(it->second));
        calisma.erase(it);
      }
      belgeleriUygula(sonuc);
      return cevap(no, r.n);
    }
    default:
      return;
  }
}

// Numbers are not reused, so a late message cannot reach a newer connection. Until it signs in, a
// connection is its own owner, and its listeners are counted under its number.
std::uint64_t AgacMotoru::baglandi() {
  auto no = sonraki_++;
  baglantilar_[no].sahip = "b:" + std::to_string(no);
  return no;
}

void AgacMotoru::merhaba(std::uint64_t no) {
  // saat_ gives milliseconds; the expiry checks divide it by 1000 to compare it with bitis.
  yolla(no, json{{"t", "merhaba"}, {"zaman", static_cast<std::int64_t>(saat_())}, {"baglanti", no}}.dump());
}

// An empty uid selects every connection, those without identity included.
std::vector<std::uint64_t> AgacMotoru::baglantilar(const std::string& uid) const {
  std::vector<std::uint64_t> c;
  for (const auto& [no, b] : baglantilar_)
    if (uid.empty() || (b.kimlik && b.kimlik->uid == uid)) c.push_back(no);
  return c;
}

void AgacMotoru::yolla(std::uint64_t b, std::string ileti) {
  if (grupta_) bekleyen_.emplace_back(b, std::move(ileti));
  else gonder_(b, std::move(ileti));
}

// Runs a group of messages inside one store batch and sends the answers only after it has ended,
// so no client hears of a write that was not kept.
void AgacMotoru::iletiler(const std::vector<Gelen>& gelen) {
  bekleyen_.clear();
  grupta_ = true;
  try {
    depo_.toplu([&] {
      for (const auto& g : gelen) {
        // An oversized message is only flagged, not parsed, so its error carries no request
        // number.
        if (g.buyuk) yolla(g.baglanti, R"({"t":"hata","hata":"buyuk"})");
        else ileti(g.baglanti, g.metin);
      }
    });
  } catch (...) {
    // Nothing of an uncommitted batch is told to anyone.
    grupta_ = false;
    bekleyen_.clear();
    throw;
  }
  grupta_ = false;
  // Moved to a local list, so a gonder_ that leads back into iletiler cannot change the list being
  // walked.
  auto giden = std::move(bekleyen_);
  bekleyen_.clear();
  for (auto& [b, m] : giden) gonder_(b, std::move(m));
}

void AgacMotoru::cevap(std::uint64_t b, std::int64_t n, json ek) {
  ek["t"] = "cevap";
  ek["n"] = n;
  ek["tamam"] = true;
  yolla(b, ek.dump(-1, ' ', false, json::error_handler_t::replace));
}

void AgacMotoru::red(std::uint64_t b, std::int64_t n, const char* hata, json ek) {
  // No request number was read, so there is no request to answer; the client gets a plain error
  // instead.
  if (n < 0) {
    yolla(b, json{{"t", "hata"}, {"hata", hata}}.dump());
    return;
  }
  ek["t"] = "cevap";
  ek["n"] = n;
  ek["tamam"] = false;
  ek["hata"] = hata;
  yolla(b, ek.dump(-1, ' ', false, json::error_handler_t::replace));
}

// Prepares all values or none. The clock is read once, so values of one update share the same
// time.
std::optional<std::vector<std::pair<Yol, json>>> AgacMotoru::hazirla(const std::vector<std::pair<Yol, json>>& g) const {
  std::vector<std::pair<Yol, json>> c;
  double simdi = saat_();
  for (const auto& [yol, deger] : g) {
    Sinirlar s = sinir_;
    // The value may be only as deep as its path leaves room for: with a limit of 32, a path of 3
    // parts leaves 29. The test keeps the unsigned subtraction from wrapping.
    s.derinlik = sinir_.derinlik > yol.size() ? sinir_.derinlik - yol.size() : 0;
    auto d = degerHazirla(deger, simdi, s);
    if (!d) return std::nullopt;
    c.emplace_back(yol, std::move(*d));
  }
  return c;
}

// Each write is judged against the tree as it stands before the update, so writes of one update do
// not see each other, unlike those of a document batch.
bool AgacMotoru::yazmaIzni(const std::optional<Kimlik>& k, const std::vector<std::pair<Yol, json>>& yazilar) const {
  for (const auto& [yol, deger] : yazilar)
    if (!kurallar_.yazabilir(k, yol, kok_, deger, &belge_oku_)) return false;
  return true;
}

// nullptr means no objection. The list is handed on as changeable, so callers apply it only after
// this call.
const char* AgacMotoru::sohbetDenetimi(const std::optional<Kimlik>& k, std::vector<std::pair<Yol, json>>& yazilar) {
  if (!k) return nullptr;
  return sohbet_.denetle(k->uid, yazilar, kok_, belge_oku_, static_cast<std::int64_t>(saat_()));
}

void AgacMotoru::uygula(const std::vector<std::pair<Yol, json>>& yazilar) {
  depo_.toplu([&] {
    for (const auto& [yol, deger] : yazilar) depo_.agacYaz(yol, deger);
  });
  for (const auto& [yol, deger] : yazilar) {
    // Must come before agacKoy, because it reads the old value from the tree to work out the
    // difference.
    kotaGuncelle(yol, deger);
    agacKoy(kok_, yol, deger);
  }
  // Only listeners on a written path, above it or below it can see a change.
  std::set<std::pair<std::uint64_t, std::uint64_t>> adaylar;
  auto ekle = [&](const auto& it) { adaylar.insert(it->second.begin(), it->second.end()); };
  for (const auto& [yol, deger] : yazilar) {
    // Looks up the root, then each step down to the path. A write to a/b tries "", "a/" and
    // "a/b/", and the walk below adds a/b/c/ and whatever else lies under it.
    std::string k;
    if (auto it = agac_dizini_.find(k); it != agac_dizini_.end()) ekle(it);
    for (const auto& p : yol) {
      k += p;
      k += '/';
      if (auto it = agac_dizini_.find(k); it != agac_dizini_.end()) ekle(it);
    }
    // Keys with a common prefix stand together in the ordered index, so the walk ends at the first
    // key without it. A write to the root has the empty key and reaches all listeners.
    for (auto it = agac_dizini_.upper_bound(k); it != agac_dizini_.end() && it->first.starts_with(k); ++it) ekle(it);
  }
  // Equal listeners (same path and query) share one computed value.
  std::unordered_map<std::string, Deger> hesaplanan;
  for (const auto& [no, d] : adaylar) {
    auto& dn = baglantilar_.at(no).dinlemeler.at(d);
    auto it = hesaplanan.find(dn.anahtar);
    if (it == hesaplanan.end())
      it = hesaplanan.emplace(dn.anahtar, paylas(dn.anahtar, degerMetni(sorguUygula(agacAl(kok_, dn.yol), dn.sorgu))))
               .first;
    // A listener above or below the path may see the same text as before, for instance when its
    // query leaves the change out; it gets no event.
    if (it->second == dn.son || *it->second == *dn.son) continue;
    dn.son = it->second;
    yolla(no, "{\"t\":\"olay\",\"d\":" + std::to_string(d) + ",\"deger\":" + *dn.son + "}");
  }
}

namespace {
// A value's share of its parent's JSON: the value, its key and the separators.
std::size_t payBoyutu(const std::string& anahtar, const json& deger) {
  // The 4 stands for two quotes, a colon and a comma: key ad with value "x" takes 2 + 4 + 3 = 9
  // bytes. null counts as 0 because it means the entry is absent.
  return deger.is_null() ? 0 : anahtar.size() + 4 + deger.dump().size();
}
}  // namespace

// The first call serialises the account's whole subtree; later calls use the cached size, which
// kotaGuncelle keeps up.
std::size_t AgacMotoru::kullaniciBoyutu(const std::string& uid) {
  auto it = kullanici_boyutu_.find(uid);
  if (it != kullanici_boyutu_.end()) return it->second;
  const json& v = agacAl(kok_, {"users", uid});
  return kullanici_boyutu_[uid] = v.is_null() ? 0 : v.dump().size();
}

void AgacMotoru::kotaGuncelle(const Yol& yol, const json& deger) {
  if (yol.size() < 2) {
    // A write to the root or to the whole users branch may change every account, so all sizes are
    // dropped and measured again on demand.
    if (yol.empty() || yol[0] == "users") kullanici_boyutu_.clear();
    return;
  }
  if (yol[0] != "users") return;
  auto it = kullanici_boyutu_.find(yol[1]);
  // An account that was never measured needs no upkeep; its size will be read from the tree when
  // asked for.
  if (it == kullanici_boyutu_.end()) return;
  if (yol.size() == 2) {
    it->second = deger.is_null() ? 0 : deger.dump().size();
    return;
  }
  // Below the account node the size is adjusted by the difference instead of measured again: at
  // 100 bytes, a share going from 9 to 19 gives 110. It is a running estimate, set afresh when the
  // whole account node is written.
  auto eski = payBoyutu(yol.back(), agacAl(kok_, yol)), yeni = payBoyutu(yol.back(), deger);
  it->second = it->second + yeni >= eski ? it->second + yeni - eski : 0;
}

bool AgacMotoru::kotaIcinde(const std::vector<std::pair<Yol, json>>& yazilar) {
  // Running sizes for this update alone; the cache is untouched, since the update may still be
  // refused. With an allowance of 1000 and a size of 990, two additions of 9 reach 999 and then
  // 1008, so the update fails.
  std::unordered_map<std::string, std::size_t> sonra;
  for (const auto& [yol, deger] : yazilar) {
    if (yol.size() < 2 || yol[0] != "users") continue;
    auto [it, yeni_uid] = sonra.try_emplace(yol[1], 0);
    if (yeni_uid) it->second = kullaniciBoyutu(yol[1]);
    std::size_t eski_pay = yol.size() == 2 ? it->second : payBoyutu(yol.back(), agacAl(kok_, yol));
    std::size_t yeni_pay = yol.size() == 2 ? (deger.is_null() ? 0 : deger.dump().size()) : payBoyutu(yol.back(), deger);
    // Only growth is refused: an account over its allowance may still shrink its tree.
    if (yeni_pay > eski_pay && it->second + yeni_pay - eski_pay > sinir_.kullanici_bayt) return false;
    it->second = it->second + yeni_pay >= eski_pay ? it->second + yeni_pay - eski_pay : 0;
  }
  return true;
}

// Listeners the connection's identity may no longer read are cancelled.
void AgacMotoru::kimlikDegisti(std::uint64_t no, Baglanti& b) {
  // Comes first, so the listeners cancelled below are taken from the new owner's count. b.kimlik
  // must already hold the new identity.
  sahipDegisti(no, b);
  agacDinlemeleriniDenetle(no, b);
  std::vector<std::uint64_t> belge;
  for (const auto& [d, dn] : b.belge_dinlemeleri)
    if (!belgeDinleyebilir(b, dn.yol, dn.sorgu ? &*dn.sorgu : nullptr)) belge.push_back(d);
  for (auto d : belge) {
    yolla(no, json{{"t", "iptal"}, {"d", d}, {"hata", "permission_denied"}}.dump());
    belgeDinlemeSil(no, b, d);
  }
}

void AgacMotoru::ileti(std::uint64_t no, std::string_view metin) {
  auto bit = baglantilar_.find(no);
  if (bit == baglantilar_.end()) return;
  std::string hata;
  std::int64_t n = -1;
  auto istek = istekOku(metin, sinir_, hata, n);
  if (!istek) {
    red(no, n, hata.c_str());
    return;
  }
  auto& b = bit->second;
  auto& r = *istek;
  // An identity lasts as long as the token that proved it; the client sends a fresh one
  // before the end, so a deleted or reset account loses its sockets' rights within the hour.
  if (b.kimlik && b.kimlik->bitis != 0 && saat_() / 1000 >= static_cast<double>(b.kimlik->bitis) &&
      r.tur != Istek::yetki) {
    // The connection goes on without identity, and its listeners are judged again before the
    // request is handled. A yetki request is exempt because it brings its own identity.
    b.kimlik.reset();
    kimlikDegisti(no, b);
  }
  switch (r.tur) {
    case Istek::yetki: {
      std::optional<Kimlik> k;
      if (r.jeton) {
        k = jeton_(*r.jeton);
        if (!k) {
          b.kimlik.reset();
          red(no, r.n, "gecersiz_jeton");
        }
      }
      // k is empty both for a dropped identity and for a refused token. red has already answered
      // the refused one, so only the other cases get a reply below.
      b.kimlik = k;
      kimlikDegisti(no, b);
      if (!r.jeton || k) cevap(no, r.n);
      return;
    }
    case Istek::oku:
      if (!kurallar_.okuyabilir(b.kimlik, r.yol, kok_, &belge_oku_)) return red(no, r.n, "permission_denied");
      return cevap(no, r.n, {{"deger", sorguUygula(agacAl(kok_, r.yol), r.sorgu)}});
    case Istek::dinle: {
      if (!kurallar_.okuyabilir(b.kimlik, r.yol, kok_, &belge_oku_)) return red(no, r.n, "permission_denied");
      // A listener id given again replaces its listener.
      dinlemeSil(no, b, r.d);
      // Freed before the limit is checked, so a replacement needs no spare slot. When the limit
      // still refuses, the id is left without a listener.
      belgeDinlemeSil(no, b, r.d);
      if (auto h = dinlemeSiniri(b, false)) return red(no, r.n, h);
      Dinleme dn{r.yol, r.sorgu, yolMetni(r.yol) + "?" + sorguMetni(r.sorgu), {}};
      dn.son = paylas(dn.anahtar, degerMetni(sorguUygula(agacAl(kok_, r.yol), r.sorgu)));
      cevap(no, r.n);
      yolla(no, "{\"t\":\"olay\",\"d\":" + std::to_string(r.d) + ",\"deger\":" + *dn.son + "}");
      dinlemeEkle(no, b, r.d, std::move(dn));
      return;
    }
    case Istek::birak:
      dinlemeSil(no, b, r.d);
      belgeDinlemeSil(no, b, r.d);
      return cevap(no, r.n);
    case Istek::belge_oku:
    case Istek::belge_yaz:
    case Istek::belge_sorgu:
    case Istek::belge_dinle:
      return belgeIstegi(no, b, r);
    case Istek::yaz:
    case Istek::guncelle:
    case Istek::islem: {
      std::vector<std::pair<Yol, json>> g;
      // degerler already holds full paths; the other two kinds write the single path of the
      // request.
      if (r.tur == Istek::guncelle) g = r.degerler;
      else g.emplace_back(r.yol, r.deger);
      auto yazilar = hazirla(g);
      if (!yazilar) return red(no, r.n, "gecersiz");
      if (r.tur == Istek::islem) {
        // A failed comparison answers with the current value, so the sender must be allowed to
        // read it.
        if (!kurallar_.okuyabilir(b.kimlik, r.yol, kok_, &belge_oku_)) return red(no, r.n, "permission_denied");
        // The expected value goes through the same preparation as written values, so both sides
        // are compared in the same form.
        auto onceki = degerHazirla(r.onceki, 0, sinir_);
        const json& simdiki = agacAl(kok_, r.yol);
        if (!onceki || *onceki != simdiki) return red(no, r.n, "degisti", {{"guncel", simdiki}});
      }
      if (!yazmaIzni(b.kimlik, *yazilar)) return red(no, r.n, "permission_denied");
      // The tree is changed only after rights, quota and the chat check have passed, in that
      // order; the first refusal is the one reported.
      if (!kotaIcinde(*yazilar)) return red(no, r.n, "sinir");
      if (auto h = sohbetDenetimi(b.kimlik, *yazilar)) return red(no, r.n, h);
      uygula(*yazilar);
      json ek = json::object();
      // Read back from the tree, so the client sees the value as stored and not as it was sent.
      if (r.tur == Istek::islem) ek["deger"] = agacAl(kok_, r.yol);
      return cevap(no, r.n, std::move(ek));
    }
    case Istek::kopunca: {
      if (r.kip == "iptal") {
        // Drops the hooks on the path and below it: cancelling a/b also removes one on a/b/c, but
        // not one on a.
        std::erase_if(b.kopunca, [&](const Kopunca& k) { return onEki(r.yol, k.yol); });
        // Summed up again from the hooks that remain, since several may have gone at once.
        b.kopunca_bayt = 0;
        for (const auto& k : b.kopunca) b.kopunca_bayt += k.bayt;
        return cevap(no, r.n);
      }
      if (b.kopunca.size() >= sinir_.kopunca_sayisi) return red(no, r.n, "sinir");
      // The values wait in memory until the connection ends: their bytes are bounded too.
      std::size_t bayt = r.deger.dump().size();
      for (const auto& [y, d] : r.degerler) bayt += d.dump().size();
      if (b.kopunca_bayt + bayt > sinir_.kopunca_bayt) return red(no, r.n, "sinir");
      std::vector<std::pair<Yol, json>> g;
      if (r.kip == "guncelle") g = r.degerler;
      else g.emplace_back(r.yol, r.kip == "sil" ? json(nullptr) : r.deger);
      auto yazilar = hazirla(g);
      if (!yazilar) return red(no, r.n, "gecersiz");
      if (!yazmaIzni(b.kimlik, *yazilar)) return red(no, r.n, "permission_denied");
      // Keeps the values as they were sent. The prepared ones served only for the checks, and
      // koptu prepares them anew with the time of the disconnect.
      b.kopunca.push_back({r.kip, r.yol, r.deger, r.degerler, bayt});
      b.kopunca_bayt += bayt;
      return cevap(no, r.n);
    }
  }
}

void AgacMotoru::koptu(std::uint64_t no) {
  auto it = baglantilar_.find(no);
  if (it == baglantilar_.end()) return;
  {
    // Listeners go while the connection is still in the map. The hooks below write to the tree,
    // and an index entry left behind would make uygula look for a connection that no longer
    // exists.
    auto& bb = it->second;
    while (!bb.dinlemeler.empty()) dinlemeSil(no, bb, bb.dinlemeler.begin()->first);
    while (!bb.belge_dinlemeleri.empty()) belgeDinlemeSil(no, bb, bb.belge_dinlemeleri.begin()->first);
  }
  auto b = std::move(it->second);
  baglantilar_.erase(it);
  // A token that has run out gives its hooks no rights either; they are then judged as those of a
  // connection without identity.
  if (b.kimlik && b.kimlik->bitis != 0 && saat_() / 1000 >= static_cast<double>(b.kimlik->bitis)) b.kimlik.reset();
  // Hooks run in the order they were set, each as an update of its own, so later ones see earlier
  // ones, and a refused hook is skipped without stopping the rest.
  for (const auto& k : b.kopunca) {
    std::vector<std::pair<Yol, json>> g;
    if (k.kip == "guncelle") g = k.degerler;
    else g.emplace_back(k.yol, k.kip == "sil" ? json(nullptr) : k.deger);
    auto yazilar = hazirla(g);
    // Checked again: the data may have changed hands since the hook was set.
    if (yazilar && yazmaIzni(b.kimlik, *yazilar) && kotaIcinde(*yazilar) && !sohbetDenetimi(b.kimlik, *yazilar))
      uygula(*yazilar);
  }
}

}  // namespace quvana::sunucu
