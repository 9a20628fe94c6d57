// The lesson-call gateway (POST /gorusme/*): the teacher's personal code, the guests'
// tickets and the teacher's say over who is in. The calls themselves run on a media
// server; without one the ticket routes answer 404 {"hata":"sfu-yok"}.
#pragma once
#include "sinir/pencere.hpp"

#include <nlohmann/json.hpp>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quvana::sunucu::gorusme {

using json = nlohmann::json;

// Ten characters, without the look-alikes I, O, l, 0 and 1.
inline constexpr std::string_view kKodAlfabesi = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
inline constexpr std::size_t kKodUzunlugu = 10;
bool kodGecerli(std::string_view kod);
// Control and format characters become blanks, blanks collapse, trimmed, at most 40 code points.
std::string adTemizle(std::string_view ad);

// What the gateway needs of the media server's administration side.
struct Katilimci {
  std::string kimlik, ad;
  json metadata;  // {"rol": ...}
  bool yayin = false;
};
class MedyaSunucusu {
 public:
  virtual ~MedyaSunucusu() = default;
  virtual std::string adres() const = 0;  // where pages connect
  // A join ticket for the room with the participant's identity, name, metadata and rights.
  virtual std::string bilet(const std::string& oda, const Katilimci& k) = 0;
  virtual std::vector<Katilimci> katilimcilar(const std::string& oda) = 0;
  virtual bool guncelle(const std::string& oda, const Katilimci& k) = 0;
  virtual bool cikar(const std::string& oda, const std::string& kimlik) = 0;
  virtual void odaKapat(const std::string& oda) = 0;
};

struct Cevap {
  unsigned durum = 200;
  json govde = json::object();
};

class Kapi {
 public:
  // Where the personal codes live (the tree, past its rules) and whose token is whose.
  struct Ortam {
    std::function<json(const std::vector<std::string>&)> oku;
    std::function<void(const std::vector<std::string>&, const json&)> yaz;
    std::function<std::optional<std::string>(const std::string&)> uid;  // ID token -> account
    std::function<std::int64_t()> simdi_ms;
    std::function<std::string(std::size_t)> rastgele;  // n characters of the code alphabet
  };
  static constexpr std::size_t kEnCokKonuk = 8;        // guests inside at once
  static constexpr std::size_t kEnCokBekleyen = 30;     // guests on the line
  static constexpr std::int64_t kCikarmaMs = 10 * 60 * 1000;
  static constexpr std::size_t kDakikadaBilet = 10;     // ticket asks per code and minute

  explicit Kapi(Ortam o) : o_(std::move(o)) {}
  void medyaAyarla(std::shared_ptr<MedyaSunucusu> m) { medya_ = std::move(m); }
  // route without the "/gorusme/" prefix, the request body as JSON.
  Cevap isle(const std::string& yol, const json& govde);

 private:
  std::optional<std::string> sahip(const json& g);
  std::string yeniKod(const std::string& uid, const std::string& ad);
  static std::string oda(const std::string& uid) { return "gorusme-" + uid; }
  bool cikarilmis(const std::string& uid, const std::string& ad);

  Ortam o_;
  std::shared_ptr<MedyaSunucusu> medya_;
  PencereSayaci biletler_{60'000};
  // Per teacher: removed guests' identity -> {name, until}.
  struct Cikarma {
    std::string ad;
    std::int64_t bitis;
  };
  std::map<std::string, std::map<std::string, Cikarma>> cikarilanlar_;
};

}  // namespace quvana::sunucu::gorusme
