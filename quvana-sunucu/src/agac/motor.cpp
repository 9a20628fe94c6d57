#include "agac/motor.hpp"

#include <set>

namespace quvana::sunucu {

namespace {

std::optional<Yol> yolAl(const json& j, const char* ad, const Sinirlar& s) {
  auto it = j.find(ad);
  if (it == j.end() || !it->is_string()) return std::nullopt;
  return yolCoz(it->get_ref<const std::string&>(), s);
}

std::optional<std::vector<std::pair<Yol, json>>> degerlerAl(const json& j, const Yol& taban, const Sinirlar& s) {
  auto it = j.find("degerler");
  if (it == j.end() || !it->is_object() || it->empty()) return std::nullopt;
  std::vector<std::pair<Yol, json>> c;
  for (const auto& [k, v] : it->items()) {
    auto alt = yolCoz(k, s);
    if (!alt || alt->empty()) return std::nullopt;
    Yol tam = taban;
    tam.insert(tam.end(), alt->begin(), alt->end());
    if (tam.size() > s.derinlik) return std::nullopt;
    c.emplace_back(std::move(tam), v);
  }
  // Overlapping paths in one update are ambiguous.
  for (std::size_t i = 0; i < c.size(); ++i)
    for (std::size_t j2 = 0; j2 < c.size(); ++j2)
      if (i != j2 && onEki(c[i].first, c[j2].first)) return std::nullopt;
  return c;
}

}  // namespace

std::optional<Istek> istekOku(std::string_view metin, const Sinirlar& s, std::string& hata, std::int64_t& n) {
  n = -1;
  if (metin.size() > s.ileti_bayt) {
    hata = "buyuk";
    return std::nullopt;
  }
  hata = "gecersiz";
  json j = json::parse(metin, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  auto nit = j.find("n");
  if (nit == j.end() || !nit->is_number_unsigned() || nit->get<std::uint64_t>() > (1ull << 53)) return std::nullopt;
  n = nit->get<std::int64_t>();
  auto tit = j.find("t");
  if (tit == j.end() || !tit->is_string()) return std::nullopt;
  const auto& t = tit->get_ref<const std::string&>();
  Istek r;
  r.n = n;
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
    if (!yol() || !j.contains("deger") || !j.contains("onceki")) return std::nullopt;
    r.deger = std::move(j["deger"]);
    r.onceki = std::move(j["onceki"]);
  } else {
    return std::nullopt;
  }
  hata.clear();
  return r;
}

AgacMotoru::AgacMotoru(Depo& depo, const Kurallar& kurallar, Sinirlar sinir, Gonder gonder, JetonCoz jeton, Saat saat)
    : depo_(depo), kurallar_(kurallar), sinir_(sinir), gonder_(std::move(gonder)), jeton_(std::move(jeton)),
      saat_(std::move(saat)), kok_(depo.agacYukle()) {
  Sinirlar genis;
  genis.derinlik = 1000;
  for (auto& [yol, veri] : depo_.belgeleriYukle()) {
    auto y = belgeYolu(yol, genis);
    if (!y) continue;
    auto id = y->back();
    y->pop_back();
    belgeler_[yolMetni(*y)][id] = std::move(veri);
  }
}

json AgacMotoru::belgeAl(const Yol& yol) const {
  Yol k(yol.begin(), yol.end() - 1);
  auto it = belgeler_.find(yolMetni(k));
  if (it == belgeler_.end()) return nullptr;
  auto b = it->second.find(yol.back());
  return b == it->second.end() ? json(nullptr) : b->second;
}

json AgacMotoru::sorguSonucu(const BelgeSorgusu& q) const {
  std::vector<std::pair<std::string, json>> hepsi;
  auto it = belgeler_.find(yolMetni(q.koleksiyon));
  if (it != belgeler_.end())
    for (const auto& [id, v] : it->second) hepsi.emplace_back(id, v);
  json c = json::array();
  for (auto& [id, v] : belgeSorgula(q, std::move(hepsi))) c.push_back(json::array({id, std::move(v)}));
  return c;
}

json AgacMotoru::belgeDinlemeDegeri(const BelgeDinleme& dn) const {
  return dn.sorgu ? json{{"belgeler", sorguSonucu(*dn.sorgu)}} : json{{"deger", belgeAl(dn.yol)}};
}

void AgacMotoru::belgeleriUygula(const std::vector<std::pair<Yol, json>>& yazilar) {
  depo_.toplu([&] {
    for (const auto& [yol, veri] : yazilar) depo_.belgeYaz(yolMetni(yol), veri);
  });
  std::set<std::string> koleksiyonlar, belgeler;
  for (const auto& [yol, veri] : yazilar) {
    Yol k(yol.begin(), yol.end() - 1);
    auto ks = yolMetni(k);
    if (veri.is_null()) {
      auto it = belgeler_.find(ks);
      if (it != belgeler_.end()) {
        it->second.erase(yol.back());
        if (it->second.empty()) belgeler_.erase(it);
      }
    } else {
      belgeler_[ks][yol.back()] = veri;
    }
    koleksiyonlar.insert(ks);
    belgeler.insert(yolMetni(yol));
  }
  for (auto& [no, b] : baglantilar_) {
    for (auto& [d, dn] : b.belge_dinlemeleri) {
      bool ilgili = dn.sorgu ? koleksiyonlar.count(yolMetni(dn.sorgu->koleksiyon)) > 0
                             : belgeler.count(yolMetni(dn.yol)) > 0;
      if (!ilgili) continue;
      json olay = belgeDinlemeDegeri(dn);
      auto m = olay.dump();
      if (m == dn.son) continue;
      dn.son = m;
      olay["t"] = "belge_olay";
      olay["d"] = d;
      gonder_(no, olay.dump(-1, ' ', false, json::error_handler_t::replace));
    }
  }
}

void AgacMotoru::belgeIstegi(std::uint64_t no, Baglanti& b, Istek& r) {
  switch (r.tur) {
    case Istek::belge_oku:
      if (!kurallar_.belgeOkuyabilir(b.kimlik, r.yol)) return red(no, r.n, "permission_denied");
      return cevap(no, r.n, {{"deger", belgeAl(r.yol)}});
    case Istek::belge_sorgu: {
      if (!kurallar_.sorgulayabilir(b.kimlik, r.belge_sorgusu->koleksiyon)) return red(no, r.n, "permission_denied");
      auto c = sorguSonucu(*r.belge_sorgusu);
      if (r.say) return cevap(no, r.n, {{"sayi", c.size()}});
      return cevap(no, r.n, {{"belgeler", std::move(c)}});
    }
    case Istek::belge_dinle: {
      bool izin = r.belge_sorgusu ? kurallar_.sorgulayabilir(b.kimlik, r.belge_sorgusu->koleksiyon)
                                  : kurallar_.belgeOkuyabilir(b.kimlik, r.yol);
      if (!izin) return red(no, r.n, "permission_denied");
      if (b.dinlemeler.size() + b.belge_dinlemeleri.size() >= sinir_.dinleme_sayisi &&
          !b.belge_dinlemeleri.count(r.d))
        return red(no, r.n, "sinir");
      BelgeDinleme dn{r.yol, r.belge_sorgusu, {}};
      json olay = belgeDinlemeDegeri(dn);
      dn.son = olay.dump();
      cevap(no, r.n);
      olay["t"] = "belge_olay";
      olay["d"] = r.d;
      gonder_(no, olay.dump(-1, ' ', false, json::error_handler_t::replace));
      b.belge_dinlemeleri[r.d] = std::move(dn);
      return;
    }
    case Istek::belge_yaz: {
      // Each write sees the ones before it in the same batch; all or nothing. The rules
      // judge every write once the whole batch is known (a join writes the community and
      // its join record together).
      std::map<std::string, json> calisma;
      std::vector<std::pair<Yol, json>> sonuc;
      std::vector<std::pair<json, json>> oncesiSonrasi;
      double simdi = saat_();
      for (const auto& y : r.belge_yazilari) {
        auto anahtar = yolMetni(y.yol);
        auto it = calisma.find(anahtar);
        json eski = it != calisma.end() ? it->second : belgeAl(y.yol);
        std::string hata;
        auto yeni = belgeYazisiUygula(eski, y, simdi, hata);
        if (!yeni) return red(no, r.n, hata == "not-found" ? "not-found" : "gecersiz");
        if (yeni->dump().size() > sinir_.ileti_bayt) return red(no, r.n, "buyuk");
        calisma[anahtar] = *yeni;
        oncesiSonrasi.emplace_back(std::move(eski), std::move(*yeni));
      }
      Kurallar::BelgeBaglami baglam{
          [this](const Yol& y) { return belgeAl(y); },
          [&calisma](const Yol& y) -> const json* {
            auto it = calisma.find(yolMetni(y));
            return it == calisma.end() ? nullptr : &it->second;
          },
          simdi};
      for (std::size_t i = 0; i < r.belge_yazilari.size(); ++i)
        if (!kurallar_.belgeYazabilir(b.kimlik, r.belge_yazilari[i].yol, oncesiSonrasi[i].first,
                                      oncesiSonrasi[i].second, &baglam))
          return red(no, r.n, "permission_denied");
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

std::uint64_t AgacMotoru::baglandi() {
  auto no = sonraki_++;
  baglantilar_[no];
  return no;
}

void AgacMotoru::merhaba(std::uint64_t no) {
  gonder_(no, json{{"t", "merhaba"}, {"zaman", static_cast<std::int64_t>(saat_())}, {"baglanti", no}}.dump());
}

std::vector<std::uint64_t> AgacMotoru::baglantilar(const std::string& uid) const {
  std::vector<std::uint64_t> c;
  for (const auto& [no, b] : baglantilar_)
    if (uid.empty() || (b.kimlik && b.kimlik->uid == uid)) c.push_back(no);
  return c;
}

void AgacMotoru::cevap(std::uint64_t b, std::int64_t n, json ek) {
  ek["t"] = "cevap";
  ek["n"] = n;
  ek["tamam"] = true;
  gonder_(b, ek.dump(-1, ' ', false, json::error_handler_t::replace));
}

void AgacMotoru::red(std::uint64_t b, std::int64_t n, const char* hata, json ek) {
  if (n < 0) {
    gonder_(b, json{{"t", "hata"}, {"hata", hata}}.dump());
    return;
  }
  ek["t"] = "cevap";
  ek["n"] = n;
  ek["tamam"] = false;
  ek["hata"] = hata;
  gonder_(b, ek.dump(-1, ' ', false, json::error_handler_t::replace));
}

std::optional<std::vector<std::pair<Yol, json>>> AgacMotoru::hazirla(const std::vector<std::pair<Yol, json>>& g) const {
  std::vector<std::pair<Yol, json>> c;
  double simdi = saat_();
  for (const auto& [yol, deger] : g) {
    Sinirlar s = sinir_;
    s.derinlik = sinir_.derinlik > yol.size() ? sinir_.derinlik - yol.size() : 0;
    auto d = degerHazirla(deger, simdi, s);
    if (!d) return std::nullopt;
    c.emplace_back(yol, std::move(*d));
  }
  return c;
}

bool AgacMotoru::yazmaIzni(const std::optional<Kimlik>& k, const std::vector<std::pair<Yol, json>>& yazilar) const {
  for (const auto& [yol, deger] : yazilar)
    if (!kurallar_.yazabilir(k, yol, kok_, deger)) return false;
  return true;
}

void AgacMotoru::uygula(const std::vector<std::pair<Yol, json>>& yazilar) {
  depo_.toplu([&] {
    for (const auto& [yol, deger] : yazilar) depo_.agacYaz(yol, deger);
  });
  for (const auto& [yol, deger] : yazilar) agacKoy(kok_, yol, deger);
  // Equal listeners (same path and query) share one computed value.
  std::unordered_map<std::string, std::string> hesaplanan;
  for (auto& [no, b] : baglantilar_) {
    for (auto& [d, dn] : b.dinlemeler) {
      bool ilgili = false;
      for (const auto& [yol, deger] : yazilar)
        if (onEki(dn.yol, yol) || onEki(yol, dn.yol)) ilgili = true;
      if (!ilgili) continue;
      auto it = hesaplanan.find(dn.anahtar);
      if (it == hesaplanan.end()) {
        json olay = {{"t", "olay"}, {"d", 0}, {"deger", sorguUygula(agacAl(kok_, dn.yol), dn.sorgu)}};
        it = hesaplanan.emplace(dn.anahtar, olay["deger"].dump()).first;
      }
      if (it->second == dn.son) continue;
      dn.son = it->second;
      gonder_(no, "{\"t\":\"olay\",\"d\":" + std::to_string(d) + ",\"deger\":" + dn.son + "}");
    }
  }
}

// Listeners the connection's identity may no longer read are cancelled.
void AgacMotoru::kimlikDegisti(std::uint64_t no, Baglanti& b) {
  for (auto it = b.dinlemeler.begin(); it != b.dinlemeler.end();) {
    if (kurallar_.okuyabilir(b.kimlik, it->second.yol)) {
      ++it;
      continue;
    }
    gonder_(no, json{{"t", "iptal"}, {"d", it->first}, {"hata", "permission_denied"}}.dump());
    it = b.dinlemeler.erase(it);
  }
  for (auto it = b.belge_dinlemeleri.begin(); it != b.belge_dinlemeleri.end();) {
    bool izin = it->second.sorgu ? kurallar_.sorgulayabilir(b.kimlik, it->second.sorgu->koleksiyon)
                                 : kurallar_.belgeOkuyabilir(b.kimlik, it->second.yol);
    if (izin) {
      ++it;
      continue;
    }
    gonder_(no, json{{"t", "iptal"}, {"d", it->first}, {"hata", "permission_denied"}}.dump());
    it = b.belge_dinlemeleri.erase(it);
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
      b.kimlik = k;
      kimlikDegisti(no, b);
      if (!r.jeton || k) cevap(no, r.n);
      return;
    }
    case Istek::oku:
      if (!kurallar_.okuyabilir(b.kimlik, r.yol)) return red(no, r.n, "permission_denied");
      return cevap(no, r.n, {{"deger", sorguUygula(agacAl(kok_, r.yol), r.sorgu)}});
    case Istek::dinle: {
      if (!kurallar_.okuyabilir(b.kimlik, r.yol)) return red(no, r.n, "permission_denied");
      if (b.dinlemeler.size() >= sinir_.dinleme_sayisi && !b.dinlemeler.count(r.d))
        return red(no, r.n, "sinir");
      Dinleme dn{r.yol, r.sorgu, yolMetni(r.yol) + "?" + sorguMetni(r.sorgu), {}};
      dn.son = sorguUygula(agacAl(kok_, r.yol), r.sorgu).dump();
      cevap(no, r.n);
      gonder_(no, "{\"t\":\"olay\",\"d\":" + std::to_string(r.d) + ",\"deger\":" + dn.son + "}");
      b.dinlemeler[r.d] = std::move(dn);
      return;
    }
    case Istek::birak:
      b.dinlemeler.erase(r.d);
      b.belge_dinlemeleri.erase(r.d);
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
      if (r.tur == Istek::guncelle) g = r.degerler;
      else g.emplace_back(r.yol, r.deger);
      auto yazilar = hazirla(g);
      if (!yazilar) return red(no, r.n, "gecersiz");
      if (r.tur == Istek::islem) {
        if (!kurallar_.okuyabilir(b.kimlik, r.yol)) return red(no, r.n, "permission_denied");
        auto onceki = degerHazirla(r.onceki, 0, sinir_);
        const json& simdiki = agacAl(kok_, r.yol);
        if (!onceki || *onceki != simdiki) return red(no, r.n, "degisti", {{"guncel", simdiki}});
      }
      if (!yazmaIzni(b.kimlik, *yazilar)) return red(no, r.n, "permission_denied");
      uygula(*yazilar);
      json ek = json::object();
      if (r.tur == Istek::islem) ek["deger"] = agacAl(kok_, r.yol);
      return cevap(no, r.n, std::move(ek));
    }
    case Istek::kopunca: {
      if (r.kip == "iptal") {
        std::erase_if(b.kopunca, [&](const Kopunca& k) { return onEki(r.yol, k.yol); });
        return cevap(no, r.n);
      }
      if (b.kopunca.size() >= sinir_.kopunca_sayisi) return red(no, r.n, "sinir");
      std::vector<std::pair<Yol, json>> g;
      if (r.kip == "guncelle") g = r.degerler;
      else g.emplace_back(r.yol, r.kip == "sil" ? json(nullptr) : r.deger);
      auto yazilar = hazirla(g);
      if (!yazilar) return red(no, r.n, "gecersiz");
      if (!yazmaIzni(b.kimlik, *yazilar)) return red(no, r.n, "permission_denied");
      b.kopunca.push_back({r.kip, r.yol, r.deger, r.degerler});
      return cevap(no, r.n);
    }
  }
}

void AgacMotoru::koptu(std::uint64_t no) {
  auto it = baglantilar_.find(no);
  if (it == baglantilar_.end()) return;
  auto b = std::move(it->second);
  baglantilar_.erase(it);
  if (b.kimlik && b.kimlik->bitis != 0 && saat_() / 1000 >= static_cast<double>(b.kimlik->bitis)) b.kimlik.reset();
  for (const auto& k : b.kopunca) {
    std::vector<std::pair<Yol, json>> g;
    if (k.kip == "guncelle") g = k.degerler;
    else g.emplace_back(k.yol, k.kip == "sil" ? json(nullptr) : k.deger);
    auto yazilar = hazirla(g);
    // Checked again: the data may have changed hands since the hook was set.
    if (yazilar && yazmaIzni(b.kimlik, *yazilar)) uygula(*yazilar);
  }
}

}  // namespace quvana::sunucu
