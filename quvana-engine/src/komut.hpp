// The engine's control command: one JSON text message from a page.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "audio/types.h"

namespace paylasim_ses {
// Share-audio mode; the order is the wire order.
enum class Kip : std::uint8_t { akilli, sistem, kapali };
}  // namespace paylasim_ses

namespace komut {

using json = nlohmann::json;
using paylasim_ses::Kip;

struct UdpEs {
  std::string kimlik;
  std::string ip;
  std::uint16_t port = 0;
  std::string anahtar;
  std::optional<std::string> aktarma;
};

struct AktariciBilgisi {
  std::string adres;
  std::string bilet;
};

struct ConnectKarisimi {
  std::string kimlik;
  float gain = 1.0f;
  float pan = 0.0f;
};

using Liste = std::vector<std::string>;

struct StartCapture {
  std::uint32_t pid = 0;
  bool audio = true;
  bool video = true;
  std::uint32_t max_height = 0;
  std::uint64_t fps = 0;
  std::uint32_t monitor = 0;
  std::optional<Kip> ses_kipi;
  Liste haric_adlar;
  Liste dahil_adlar;
  Liste ogrenilen_adlar;
};
struct PaylasimSesAyarla {
  std::optional<Kip> ses_kipi;
  std::optional<Liste> haric_adlar;
  std::optional<Liste> dahil_adlar;
  std::optional<Liste> ogrenilen_adlar;
};
struct PaylasimSesDurumu {};
struct Thumbnails {
  std::vector<std::uint32_t> pids;
  std::uint32_t max_height = 0;
};
struct StopCapture {};
struct Monitors {};
struct AudioBackends {};
struct AudioDevices {
  audio::Backend backend = audio::Backend::wasapi_exclusive;
};
struct StartMonitor {
  audio::MonitorConfig config;
};
struct StopMonitor {};
struct MonitorGain {
  float gain = 0.0f;
};
struct MonitorStats {};
struct GecikmeOlc {};
struct GecikmeOlcDurum {};
struct DinlemeYoklama {
  std::string giris;
  std::string cikis;
};
struct DinlemeYoklamaDurum {};
struct Gurultu {
  bool acik = false;
};
struct UdpBilgi {};
struct UdpEsler {
  std::vector<UdpEs> esler;
};
struct UdpKazanc {
  std::optional<std::string> kimlik;
  float gain = 0.0f;
  float pan = 0.0f;
  float parlak = 1.0f;
};
struct UdpKip {
  std::uint8_t kip = 0;
};
struct UdpUyarlanir {
  bool acik = false;
};
struct UdpGonder {
  bool acik = false;
};
struct UdpDurum {};
struct UdpSeviye {};
struct UdpAktarici {
  std::optional<std::string> adres;
  std::optional<std::string> bilet;
  bool gizli = false;
  std::optional<std::vector<AktariciBilgisi>> aktaricilar;
};
struct ConnectDurum {};
struct ConnectAyarla {
  std::string serit;
  json alanlar;
};
struct ConnectKarisim {
  std::vector<ConnectKarisimi> seritler;
};
struct ConnectAyarlaGenel {
  json alanlar;
};
struct ConnectVoicemeeter {};
struct EfektAyarla {
  json alanlar;
};
struct EfektDurum {};
struct Ping {};
struct KaraokeYukleBas {
  std::string ad;
  std::uint64_t boy = 0;
};
struct KaraokeYukleBitti {};
struct KaraokeOynat {
  bool acik = false;
};
struct KaraokeAra {
  double sn = 0.0;
};
struct KaraokeKapat {};
struct KaraokeAyar {
  std::optional<float> kulak;
  std::optional<float> gonder;
  std::optional<std::int32_t> senkron_ms;
  std::optional<std::int32_t> transpoze;
};
struct KaraokeUygulama {
  std::uint32_t pid = 0;
  std::string ad;
};
struct KaraokeDurum {};
struct KaraokeUygulamalar {};
struct KaraokeKendi {};
struct ZincirKaynak {
  std::optional<std::string> kaynak;
};
struct ZincirAyar {
  std::optional<float> seviye;
  std::optional<std::int32_t> senkron_ms;
};
struct ZincirDurum {};

}  // namespace komut

// The variant index is the command's number on the wire table.
using Command = std::variant<
    komut::StartCapture, komut::PaylasimSesAyarla, komut::PaylasimSesDurumu, komut::Thumbnails,
    komut::StopCapture, komut::Monitors, komut::AudioBackends, komut::AudioDevices, komut::StartMonitor,
    komut::StopMonitor, komut::MonitorGain, komut::MonitorStats, komut::GecikmeOlc, komut::GecikmeOlcDurum,
    komut::DinlemeYoklama, komut::DinlemeYoklamaDurum, komut::Gurultu, komut::UdpBilgi, komut::UdpEsler,
    komut::UdpKazanc, komut::UdpKip, komut::UdpUyarlanir, komut::UdpGonder, komut::UdpDurum, komut::UdpSeviye,
    komut::UdpAktarici, komut::ConnectDurum, komut::ConnectAyarla, komut::ConnectKarisim,
    komut::ConnectAyarlaGenel, komut::ConnectVoicemeeter, komut::EfektAyarla, komut::EfektDurum, komut::Ping,
    komut::KaraokeYukleBas, komut::KaraokeYukleBitti, komut::KaraokeOynat, komut::KaraokeAra,
    komut::KaraokeKapat, komut::KaraokeAyar, komut::KaraokeUygulama, komut::KaraokeDurum,
    komut::KaraokeUygulamalar, komut::KaraokeKendi, komut::ZincirKaynak, komut::ZincirAyar, komut::ZincirDurum>;

namespace komut {

inline constexpr std::size_t komut_sayisi = 47;
static_assert(std::variant_size_v<Command> == komut_sayisi);

// Wire names in index order.
extern const std::array<std::string_view, komut_sayisi> ADLAR;

std::string_view ad(const Command& k);

// A command, or the reader's complaint.
using Okunan = std::variant<Command, std::string>;

}  // namespace komut

// Reads one text message as a command. Keeps no state.
komut::Okunan parse_command(std::string_view metin);
