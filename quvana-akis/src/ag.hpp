// The peer network object: one UDP socket, the shared state of the receiver
// and sender threads, and the operations the engine's commands call.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "adres.hpp"
#include "aktarma.hpp"
#include "es.hpp"
#include "paket.hpp"
#include "sifre.hpp"
#include "uyandirici.hpp"

namespace akis {

enum class Nat { Koni, Simetrik, Bilinmiyor };
const char* nat_adi(Nat n);

using Saat = std::function<An()>;
using Gunluk = std::function<void(std::string_view)>;  // receives whole lines

// Environment switch: on unless the value is exactly "0".
bool ortam_anahtari_acik(const char* deger);

// The user's setup moves the STUN servers (a comma list of "host:port") and the
// LAN-probe address ("ip:port") with these; set but empty means none.
inline constexpr const char* kStunDegiskeni = "QUVANA_STUN_SUNUCULARI";
inline constexpr const char* kLanYoklamaDegiskeni = "QUVANA_LAN_YOKLAMA";

// "a:1, b:2,,c:3" -> {"a:1", "b:2", "c:3"}: entries trimmed, empty ones dropped.
std::vector<std::string> virgullu_liste(std::string_view metin);

// Switches the engine's commands set for every network it opens: adapt frame
// length and raw mode to the peers (read by the sender thread), and the
// requested playout profile 0, 1 or 2 (read by the audio endpoint).
struct Anahtarlar {
  std::atomic<bool> UYARLANIR{true};
  std::atomic<std::uint8_t> ISTENEN_KIP{0};
};

struct Ayarlar {
  // Tried in order; "host:port". A name is resolved, a numeric address is not.
  std::vector<std::string> stun_sunuculari{"stun.l.google.com:19302", "stun1.l.google.com:19302",
                                           "stun.cloudflare.com:3478"};
  // Connected to (nothing is sent) to learn the LAN address: "ip:port".
  std::string lan_yoklama = "1.1.1.1:80";
  std::string baglanti = "0.0.0.0:0";
  bool ham_ses = true;       // QUVANA_HAM_SES
  bool kisa_cerceve = true;  // QUVANA_KISA_CERCEVE
  Gunluk gunluk;  // empty: standard error
  Saat saat;      // empty: steady clock
  std::chrono::milliseconds stun_bekleme{400};
  std::chrono::milliseconds alma_bekleme{200};
  // Tests of the audio endpoint drive the sender's shared values themselves.
  bool gonderici = true;
  // Shared with whoever sets them; empty: the network's own, at their defaults.
  std::shared_ptr<Anahtarlar> anahtarlar;

  // Defaults with the two switches, the STUN servers and the LAN probe read
  // from the environment.
  static Ayarlar ortamdan();
};

// What the audio endpoint installs so the peer table can hand it peers.
struct UcBaglantisi {
  std::shared_ptr<std::atomic<bool>> canli;
  std::uint32_t hiz = 48000;
  std::size_t blok = 0;
  // Builds the peer's audio object over its incoming ring and queues it;
  // false when that failed or the command ring is full.
  std::function<bool(const std::string& kimlik, GelenTuketici, std::shared_ptr<EsDurumu>)> ekle;
  // Queues a removal; false when the command ring is full.
  std::function<bool(const std::string& kimlik)> cikar;
};

// State shared by the network object and its two threads.
struct Ortak {
  Ortak() = default;
  ~Ortak();
  Ortak(const Ortak&) = delete;
  Ortak& operator=(const Ortak&) = delete;

  Saat saat;
  An baslangic;
  Gunluk gunluk_yazici;
  // "[udp] " + text into the log.
  void gunluk(std::string_view metin) const;
  An simdi() const { return saat(); }
  // Microseconds since the network opened; 0 if the clock reads earlier.
  std::uint64_t simdi_us() const;
  std::uint64_t us(An an) const;

  std::shared_ptr<const Anahtarlar> anahtarlar = std::make_shared<Anahtarlar>();
  std::atomic<std::uint32_t> istenen_cerceve{240};
  std::atomic<bool> ham_istek{false};

  std::mutex es_kilidi;
  std::vector<AgEs> esler;

  sifre::Anahtar anahtar{};
  std::mutex sifre_kilidi;
  std::unique_ptr<sifre::Sifreleyici> sifreleyici;

  std::mutex uc_kilidi;
  std::optional<UcBaglantisi> uc;
  std::mutex iade_kilidi;
  std::function<void()> iade_bosalt;  // frees what the audio side handed back
  std::mutex giden_kilidi;
  std::optional<GidenTuketici> giden;

  std::mutex varsayilan_kilidi;
  float varsayilan_kazanc = 1.0f;
  float varsayilan_pan = 0.0f;
  std::mutex zincir_kilidi;
  std::optional<std::string> zincir;

  KimlikBayt aktarma_kimligi{};
  std::mutex aktarici_kilidi;
  std::vector<Aktarici> aktaricilar;

  int soket = -1;
  bool ham_ses = true;
  bool kisa_cerceve = true;
  std::atomic<bool> dur{false};
  std::atomic<bool> gizli{false};
  Uyandirici gonderici_uyandir;

  // Fire-and-forget send on the network's socket.
  void gonder(const Adres& hedef, std::span<const std::uint8_t> veri) const;
};

// Thread bodies (alici.cpp, gonderici.cpp).
void alici_dongusu(std::shared_ptr<Ortak> o);
void gonderici_dongusu(std::shared_ptr<Ortak> o);

// One item of a peer list.
struct EsOgesi {
  std::string kimlik;
  Adres adres;
  sifre::Anahtar anahtar;
};

// A snapshot of one peer for the status query.
struct DurumKaydi {
  std::string kimlik;
  std::optional<std::uint64_t> sessizlik_ms;
  Adres adres;
  std::optional<Adres> aktarici;  // relay in use, while still listed
  std::uint64_t alinan = 0, kayip = 0, gizlenen = 0, bosalma = 0;
  float tepe = 0, gecikme_ms = 0, ort_gecikme_ms = 0, titreme_ms = 0, ceza_ms = 0, topak_yuzde = 0,
        aralik_ms = 0, takilma_dk = 0;
  float rtt_ms = 0;
  float cerceve_ms = 0;
  bool eski_surum = false, yeni_surum = false, ham = false, aktarmada = false;
  bool yerel = false;
};

class SesUcu;

class Ag {
 public:
  // Opens the network; nothing (and the reason in `hata`) when the socket or a
  // thread cannot be made. STUN and LAN failures do not fail the opening.
  static std::shared_ptr<Ag> baslat_ayarli(Ayarlar ayarlar, std::string& hata);
  // Sets the stop flag, wakes the sender and waits for both threads.
  ~Ag();
  Ag(const Ag&) = delete;
  Ag& operator=(const Ag&) = delete;

  std::uint16_t yerel_port() const { return yerel_port_; }
  const std::optional<Adres>& dis_adres() const { return dis_adres_; }
  const std::optional<std::string>& lan() const { return lan_; }
  Nat nat() const { return nat_; }
  const std::shared_ptr<Ortak>& ortak() const { return ortak_; }

  // Identity.
  std::string anahtar_metni() const;
  std::string aktarma_kimligi() const;  // 16 lowercase hex digits

  // Peer table.
  void esle(const std::vector<EsOgesi>& liste);
  void es_cikar(const std::string& kimlik);
  void cop_topla();
  // Sets the relay id of the first peer with this id (none clears it).
  void es_aktarma_ayarla(const std::string& kimlik, std::optional<KimlikBayt> aktarma);
  void kazanc_ayarla(const std::optional<std::string>& kimlik, float kazanc, float pan);
  void parlak_ayarla(const std::optional<std::string>& kimlik, float parlak);
  void zincir_ayarla(const std::optional<std::string>& kimlik);
  bool ses_ucu_canli();
  std::vector<DurumKaydi> durumlar();
  std::vector<std::pair<std::string, float>> seviyeler();

  // The audio endpoint for one output stream (rate, block frames, 1 or 2
  // channels); nothing and `hata` on failure. Replaces any earlier endpoint.
  std::unique_ptr<SesUcu> ses_ucu(std::uint32_t hiz, std::size_t blok, int kanal, std::string& hata);

  // Relays and IP hiding.
  void gizli_ayarla(bool gizli);
  void aktarici_ayarla(const std::optional<Adres>& adres, const std::vector<std::uint8_t>& bilet);
  void aktaricilari_ayarla(const std::vector<std::pair<Adres, std::vector<std::uint8_t>>>& liste);
  bool aktarici_hazir();

 private:
  Ag() = default;
  std::shared_ptr<Ortak> ortak_;
  std::uint16_t yerel_port_ = 0;
  std::optional<Adres> dis_adres_;
  std::optional<std::string> lan_;
  Nat nat_ = Nat::Bilinmiyor;
  std::thread alici_;
  std::thread gonderici_;
};

// Pieces of the opening, exposed for tests.
struct StunSonucu {
  std::vector<Adres> yanitlar;  // at most two
  Nat nat = Nat::Bilinmiyor;
  std::optional<Adres> dis_adres;
};
// Each attempt waits for one datagram within the socket's receive timeout.
StunSonucu stun_yokla(int soket, const std::vector<std::string>& sunucular);
std::optional<std::string> lan_adresi(const std::string& yoklama);
std::string acilis_satiri(std::uint16_t port, const std::optional<Adres>& dis, Nat nat,
                          const std::optional<std::string>& lan);

}  // namespace akis
