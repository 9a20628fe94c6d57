// Client of the companion mixer app "Quvana Connect": finds it through its
// connection file, talks line-based JSON over loopback TCP and mirrors its state.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "komut.hpp"

namespace connect_istemci {

using json = nlohmann::json;

enum Asama : std::uint8_t { bekleniyor, baglaniyor, bagli, uyumsuz, mesgul };

struct Serit {
  std::string kimlik;
  std::string ad;
  std::string giris_kipi;
  json fx = json::object();
  float denge = 0.0f;
  float seviye_db = 0.0f;
  bool quvana = false;
  bool sessiz = false;
  bool a1 = false;
  bool a2 = false;
  bool dinle = false;
  std::uint8_t kanal = 2;
};

struct Donus {
  std::string bellek;
  std::string olay;
  std::uint32_t halka_kare = 4096;
};

struct Ses {
  std::string bellek;
  std::string olay;
  std::uint32_t ornek_hizi = 48000;
  std::uint32_t yuva_sayisi = 16;
  std::uint32_t halka_kare = 4096;
  std::optional<Donus> donus;
};

struct Durum {
  std::uint8_t asama = bekleniyor;
  std::string sunucu;
  std::vector<std::string> yetenekler;
  std::vector<Serit> seritler;
  std::string hata;
  std::string dinleme_cikis;
  std::optional<Ses> ses;
  std::optional<json> son_aktarim;
  std::uint64_t sira = 0;
};

struct BaglantiDosyasi {
  std::uint16_t port = 0;
  std::string anahtar;
};

// The connection file's text as the client reads it; nothing when not valid.
std::optional<BaglantiDosyasi> dosya_oku(std::string_view metin);

class Istemci {
 public:
  explicit Istemci(std::filesystem::path klasor);

  // The client loop; never returns.
  [[noreturn]] void dongu();
  // Writes one message line; the error text on failure.
  std::optional<std::string> gonder(const json& mesaj);
  // Applies one message from the app to the state.
  void mesaj_isle(const json& mesaj);

  std::uint64_t istek_al() { return istek_.fetch_add(1); }
  json durum_json();
  void son_aktarimi_sil();
  void karisim_ayarla(const std::vector<komut::ConnectKarisimi>& seritler);
  std::map<std::string, std::pair<float, float>> karisim();

 private:
  // One connection's life; returns why it ended.
  std::string baglan_ve_konus(const BaglantiDosyasi& dosya);
  void yaziciyi_birak();

  std::filesystem::path klasor_;
  std::mutex durum_mu_;
  Durum durum_;
  std::atomic<std::uint64_t> istek_{1};
  std::mutex karisim_mu_;
  std::map<std::string, std::pair<float, float>> karisim_;
  std::mutex yazici_mu_;
  int yazici_ = -1;
  std::atomic<std::uint32_t> tepe_{0};
};

// The process-wide client, created (with its thread) on first use.
Istemci& ISTEMCI();

json connect_durum();
json connect_ayarla(const std::string& serit, const json& alanlar);
json connect_ayarla_genel(const json& alanlar);
json connect_voicemeeter();
json connect_karisim(const std::vector<komut::ConnectKarisimi>& seritler);

}  // namespace connect_istemci
