#include "kurallar/kurallar.hpp"

#include <fstream>
#include <sstream>

namespace quvana::sunucu {

namespace {
bool kosullarCoz(const json& j, std::vector<std::vector<std::string>>& c) {
  if (!j.is_array()) return false;
  for (const auto& k : j) {
    if (!k.is_string()) return false;
    std::istringstream s(k.get<std::string>());
    std::vector<std::string> terimler;
    for (std::string t; s >> t;) terimler.push_back(t);
    if (terimler.empty()) return false;
    c.push_back(std::move(terimler));
  }
  return true;
}
}  // namespace

bool Kurallar::dugumCoz(const json& j, Dugum& d, std::string& hata, const std::string& yer) {
  if (!j.is_object()) {
    hata = yer + ": nesne bekleniyordu";
    return false;
  }
  for (const auto& [k, v] : j.items()) {
    if (k == ".oku" || k == ".yaz") {
      std::vector<std::vector<std::string>> metin;
      if (!kosullarCoz(v, metin)) {
        hata = yer + "/" + k + ": kosul listesi bekleniyordu";
        return false;
      }
      for (const auto& terimler : metin) {
        Kosul kosul;
        for (const auto& t : terimler) {
          Terim terim{Terim::herkes, {}};
          if (t == "herkes") terim.tur = Terim::herkes;
          else if (t == "uye") terim.tur = Terim::uye;
          else if (t == "dogrulanmis") terim.tur = Terim::dogrulanmis;
          else if (t.rfind("kendi:$", 0) == 0 && t.size() > 7) terim = {Terim::kendi, t.substr(6)};
          else if (t.rfind("alan:", 0) == 0 && t.size() > 5) terim = {Terim::alan, t.substr(5)};
          else {
            hata = yer + "/" + k + ": bilinmeyen terim " + t;
            return false;
          }
          kosul.push_back(std::move(terim));
        }
        (k == ".oku" ? d.oku : d.yaz).push_back(std::move(kosul));
      }
    } else if (k == ".korunan") {
      if (!v.is_array()) {
        hata = yer + "/.korunan: alan listesi bekleniyordu";
        return false;
      }
      for (const auto& a : v) {
        if (!a.is_string()) {
          hata = yer + "/.korunan: alan listesi bekleniyordu";
          return false;
        }
        d.korunan.push_back(a.get<std::string>());
      }
    } else if (!k.empty() && k[0] == '.') {
      hata = yer + ": bilinmeyen anahtar " + k;
      return false;
    } else if (k[0] == '$') {
      if (d.joker) {
        hata = yer + ": birden fazla $ anahtari";
        return false;
      }
      d.joker_ad = k;
      d.joker = std::make_unique<Dugum>();
      if (!dugumCoz(v, *d.joker, hata, yer + "/" + k)) return false;
    } else {
      auto alt = std::make_unique<Dugum>();
      if (!dugumCoz(v, *alt, hata, yer + "/" + k)) return false;
      d.cocuk.emplace(k, std::move(alt));
    }
  }
  return true;
}

std::optional<Kurallar> Kurallar::coz(const json& j, std::string& hata) {
  if (!j.is_object() || !j.contains("kurallar")) {
    hata = "\"kurallar\" anahtari yok";
    return std::nullopt;
  }
  Kurallar k;
  k.kok_ = std::make_unique<Dugum>();
  if (!dugumCoz(j["kurallar"], *k.kok_, hata, "kurallar")) return std::nullopt;
  k.belge_kok_ = std::make_unique<Dugum>();
  if (j.contains("belgeler") && !dugumCoz(j["belgeler"], *k.belge_kok_, hata, "belgeler")) return std::nullopt;
  return k;
}

std::optional<Kurallar> Kurallar::dosyadan(const std::string& yol, std::string& hata) {
  std::ifstream f(yol);
  if (!f) {
    hata = yol + " okunamadi";
    return std::nullopt;
  }
  json j = json::parse(f, nullptr, false);
  if (j.is_discarded()) {
    hata = yol + " gecerli JSON degil";
    return std::nullopt;
  }
  return coz(j, hata);
}

namespace {
using Degiskenler = std::map<std::string, std::string>;

bool sahibi(const json& kayit, const std::string& alan, const std::string& uid) {
  if (kayit.is_null()) return true;
  if (!kayit.is_object()) return false;
  auto it = kayit.find(alan);
  return it != kayit.end() && it->is_string() && it->get_ref<const std::string&>() == uid;
}
}  // namespace

bool Kurallar::okuyabilir(const std::optional<Kimlik>& k, const Yol& yol) const {
  if (!kok_) return false;
  Degiskenler dg;
  const Dugum* d = kok_.get();
  auto saglar = [&](const std::vector<std::vector<Terim>>& kosullar) {
    for (const auto& kosul : kosullar) {
      bool hepsi = true;
      for (const auto& t : kosul) {
        switch (t.tur) {
          case Terim::herkes: break;
          case Terim::uye: hepsi = hepsi && k.has_value(); break;
          case Terim::dogrulanmis: hepsi = hepsi && k && k->dogrulandi; break;
          case Terim::kendi: hepsi = hepsi && k && dg.count(t.arg) && dg[t.arg] == k->uid; break;
          case Terim::alan: hepsi = false; break;  // records are not consulted for reads
        }
      }
      if (hepsi) return true;
    }
    return false;
  };
  for (std::size_t i = 0;; ++i) {
    if (saglar(d->oku)) return true;
    if (i == yol.size()) return false;
    auto it = d->cocuk.find(yol[i]);
    if (it != d->cocuk.end()) d = it->second.get();
    else if (d->joker) {
      dg[d->joker_ad] = yol[i];
      d = d->joker.get();
    } else return false;
  }
}

bool Kurallar::yazabilir(const std::optional<Kimlik>& k, const Yol& yol, const json& kok,
                         const json& deger) const {
  if (!kok_) return false;
  Degiskenler dg;
  const Dugum* d = kok_.get();
  for (std::size_t i = 0;; ++i) {
    if (!d->yaz.empty()) {
      Yol burasi(yol.begin(), yol.begin() + static_cast<std::ptrdiff_t>(i));
      const json& eski = agacAl(kok, burasi);
      std::optional<json> yeni;  // built only when a term needs it
      for (const auto& kosul : d->yaz) {
        bool hepsi = true;
        for (const auto& t : kosul) {
          if (!hepsi) break;
          switch (t.tur) {
            case Terim::herkes: break;
            case Terim::uye: hepsi = k.has_value(); break;
            case Terim::dogrulanmis: hepsi = k && k->dogrulandi; break;
            case Terim::kendi: hepsi = k && dg.count(t.arg) && dg[t.arg] == k->uid; break;
            case Terim::alan: {
              if (!k) {
                hepsi = false;
                break;
              }
              if (!yeni) {
                yeni = eski;
                agacKoy(*yeni, Yol(yol.begin() + static_cast<std::ptrdiff_t>(i), yol.end()), deger);
              }
              hepsi = sahibi(eski, t.arg, k->uid) && sahibi(*yeni, t.arg, k->uid);
              break;
            }
          }
        }
        if (hepsi) return true;
      }
    }
    if (i == yol.size()) return false;
    auto it = d->cocuk.find(yol[i]);
    if (it != d->cocuk.end()) d = it->second.get();
    else if (d->joker) {
      dg[d->joker_ad] = yol[i];
      d = d->joker.get();
    } else return false;
  }
}

namespace {
bool terimSaglar(const auto& t, const std::optional<Kimlik>& k, std::map<std::string, std::string>& dg,
                 const json& eski, const json& yeni, bool yazma) {
  using T = std::decay_t<decltype(t)>;
  switch (t.tur) {
    case T::herkes: return true;
    case T::uye: return k.has_value();
    case T::dogrulanmis: return k && k->dogrulandi;
    case T::kendi: return k && dg.count(t.arg) && dg[t.arg] == k->uid;
    case T::alan:
      if (!k) return false;
      if (!yazma) return sahibi(eski, t.arg, k->uid) && !eski.is_null();
      return sahibi(eski, t.arg, k->uid) && sahibi(yeni, t.arg, k->uid);
  }
  return false;
}
}  // namespace

bool Kurallar::belgeOkuyabilir(const std::optional<Kimlik>& k, const Yol& yol) const {
  // Reading a document's own field ("alan:") needs the document; the engine passes it
  // through belgeYazabilir's twin below only for writes, so reads grant on the path.
  if (!belge_kok_) return false;
  std::map<std::string, std::string> dg;
  const Dugum* d = belge_kok_.get();
  static const json bos = nullptr;
  for (std::size_t i = 0;; ++i) {
    for (const auto& kosul : d->oku) {
      bool hepsi = true;
      for (const auto& t : kosul) hepsi = hepsi && terimSaglar(t, k, dg, bos, bos, false);
      if (hepsi) return true;
    }
    if (i == yol.size()) return false;
    auto it = d->cocuk.find(yol[i]);
    if (it != d->cocuk.end()) d = it->second.get();
    else if (d->joker) {
      dg[d->joker_ad] = yol[i];
      d = d->joker.get();
    } else return false;
  }
}

bool Kurallar::sorgulayabilir(const std::optional<Kimlik>& k, const Yol& koleksiyon) const {
  // A stand-in id that no account id equals: only grants that hold for every document count.
  Yol y = koleksiyon;
  y.push_back(std::string(1, '\x01'));
  return belgeOkuyabilir(k, y);
}

bool Kurallar::belgeYazabilir(const std::optional<Kimlik>& k, const Yol& yol, const json& eski,
                              const json& yeni) const {
  if (!belge_kok_) return false;
  std::map<std::string, std::string> dg;
  const Dugum* d = belge_kok_.get();
  bool izin = false;
  for (std::size_t i = 0;; ++i) {
    for (const auto& alan : d->korunan) {
      auto deger = [&](const json& b) -> json {
        return b.is_object() && b.contains(alan) ? b[alan] : json(nullptr);
      };
      // Removing the whole document is not a change of its fields.
      if (!yeni.is_null() && deger(eski) != deger(yeni)) return false;
    }
    for (const auto& kosul : d->yaz) {
      bool hepsi = true;
      for (const auto& t : kosul) hepsi = hepsi && terimSaglar(t, k, dg, eski, yeni, true);
      if (hepsi) izin = true;
    }
    if (i == yol.size()) return izin;
    auto it = d->cocuk.find(yol[i]);
    if (it != d->cocuk.end()) d = it->second.get();
    else if (d->joker) {
      dg[d->joker_ad] = yol[i];
      d = d->joker.get();
    } else return izin;
  }
}

}  // namespace quvana::sunucu
