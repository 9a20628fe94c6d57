// The engine's control commands: one JSON text message from a page each.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "audio/types.h"

namespace paylasim_ses {
// Share-audio mode; the order is the wire order.
enum class Kip : std::uint8_t { akilli, sistem, kapali };
}  // namespace paylasim_ses

namespace server {
struct Baglam;
}  // namespace server

namespace komut {

using json = nlohmann::json;
using paylasim_ses::Kip;

// Records inside commands: their name in refusals and their fields.
template <class T>
struct IcKayit;

struct UdpEs {
  std::string kimlik;
  std::string ip;
  std::uint16_t port = 0;
  std::string anahtar;
  std::optional<std::string> aktarma;
};
template <>
struct IcKayit<UdpEs> {
  static constexpr std::string_view tur = "struct UdpEs";
  template <class A>
  static void uyeler(A& a, UdpEs& e) {
    a.gerekli("kimlik", e.kimlik);
    a.gerekli("ip", e.ip);
    a.gerekli("port", e.port);
    a.gerekli("anahtar", e.anahtar);
    a.istege("aktarma", e.aktarma);
  }
};

struct AktariciBilgisi {
  std::string adres;
  std::string bilet;
};
template <>
struct IcKayit<AktariciBilgisi> {
  static constexpr std::string_view tur = "struct AktariciBilgisi";
  template <class A>
  static void uyeler(A& a, AktariciBilgisi& b) {
    a.gerekli("adres", b.adres);
    a.gerekli("bilet", b.bilet);
  }
};

struct ConnectKarisimi {
  std::string kimlik;
  float gain = 1.0f;
  float pan = 0.0f;
};
template <>
struct IcKayit<ConnectKarisimi> {
  static constexpr std::string_view tur = "struct ConnectKarisimi";
  template <class A>
  static void uyeler(A& a, ConnectKarisimi& c) {
    a.gerekli("kimlik", c.kimlik);
    a.istege("gain", c.gain);
    a.istege("pan", c.pan);
  }
};

template <>
struct IcKayit<audio::GirisKarisimi> {
  static constexpr std::string_view tur = "struct GirisKarisimi";
  template <class A>
  static void uyeler(A& a, audio::GirisKarisimi& g) {
    a.gerekli("channel", g.channel);
    a.istege("pan", g.pan);
    a.istege("gain", g.gain);
  }
};

using Liste = std::vector<std::string>;

// ---------------------------------------------------------------- the command table
//
// One entry per command: the record, which names itself on the wire (`tur`,
// the "type" member) and lists its fields for the reader (`uyeler`; a record
// without fields has none), and its handler (`isle`, defined in
// isleyici_<area>.cpp), which runs the command and returns the reply object.
//
// Adding a command: a record here, its place in `Command` below, its handler.

using server::Baglam;

struct StartCapture {
  static constexpr std::string_view tur = "start_capture";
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
  template <class A>
  void uyeler(A& a) {
    a.istege("pid", pid);
    a.istege("audio", audio);
    a.istege("video", video);
    a.istege("max_height", max_height);
    a.istege("fps", fps);
    a.istege("monitor", monitor);
    a.istege("ses_kipi", ses_kipi);
    a.istege("haric_adlar", haric_adlar);
    a.istege("dahil_adlar", dahil_adlar);
    a.istege("ogrenilen_adlar", ogrenilen_adlar);
  }
};
json isle(StartCapture& k, Baglam& b);

struct PaylasimSesAyarla {
  static constexpr std::string_view tur = "paylasim_ses_ayarla";
  std::optional<Kip> ses_kipi;
  std::optional<Liste> haric_adlar;
  std::optional<Liste> dahil_adlar;
  std::optional<Liste> ogrenilen_adlar;
  template <class A>
  void uyeler(A& a) {
    a.istege("ses_kipi", ses_kipi);
    a.istege("haric_adlar", haric_adlar);
    a.istege("dahil_adlar", dahil_adlar);
    a.istege("ogrenilen_adlar", ogrenilen_adlar);
  }
};
json isle(PaylasimSesAyarla& k, Baglam& b);

struct PaylasimSesDurumu {
  static constexpr std::string_view tur = "paylasim_ses_durumu";
};
json isle(PaylasimSesDurumu& k, Baglam& b);

struct Thumbnails {
  static constexpr std::string_view tur = "thumbnails";
  std::vector<std::uint32_t> pids;
  std::uint32_t max_height = 0;
  template <class A>
  void uyeler(A& a) {
    a.gerekli("pids", pids);
    a.istege("max_height", max_height);
  }
};
json isle(Thumbnails& k, Baglam& b);

struct StopCapture {
  static constexpr std::string_view tur = "stop_capture";
};
json isle(StopCapture& k, Baglam& b);

struct Monitors {
  static constexpr std::string_view tur = "monitors";
};
json isle(Monitors& k, Baglam& b);

struct AudioBackends {
  static constexpr std::string_view tur = "audio_backends";
};
json isle(AudioBackends& k, Baglam& b);

struct AudioDevices {
  static constexpr std::string_view tur = "audio_devices";
  audio::Backend backend = audio::Backend::wasapi_exclusive;
  template <class A>
  void uyeler(A& a) {
    a.istege("backend", backend);
  }
};
json isle(AudioDevices& k, Baglam& b);

struct StartMonitor {
  static constexpr std::string_view tur = "start_monitor";
  // The settings sit beside "type", so only the object form reads.
  static constexpr bool yalniz_nesne = true;
  audio::MonitorConfig config;
  template <class A>
  void uyeler(A& a) {
    auto& c = config;
    a.gerekli("backend", c.backend);
    a.istege("input_id", c.input_id);
    a.istege("output_id", c.output_id);
    a.istege("buffer_frames", c.buffer_frames);
    a.istege("sample_rate", c.sample_rate);
    a.istege("monitor_gain", c.monitor_gain);
    a.istege("input_left", c.input_left);
    a.istege("input_right", c.input_right);
    a.istege("output_left", c.output_left);
    a.istege("output_right", c.output_right);
    a.istege("input_mix", c.input_mix);
    a.istege("gurultu", c.gurultu);
    a.istege("kucuk_dilim", c.kucuk_dilim);
    a.istege("ozel_kip", c.ozel_kip);
    a.istege("ozel_giris_kapali", c.ozel_giris_kapali);
    a.istege("ks", c.ks);
  }
};
json isle(StartMonitor& k, Baglam& b);

struct StopMonitor {
  static constexpr std::string_view tur = "stop_monitor";
};
json isle(StopMonitor& k, Baglam& b);

struct MonitorGain {
  static constexpr std::string_view tur = "monitor_gain";
  float gain = 0.0f;
  template <class A>
  void uyeler(A& a) {
    a.gerekli("gain", gain);
  }
};
json isle(MonitorGain& k, Baglam& b);

struct MonitorStats {
  static constexpr std::string_view tur = "monitor_stats";
};
json isle(MonitorStats& k, Baglam& b);

struct GecikmeOlc {
  static constexpr std::string_view tur = "gecikme_olc";
};
json isle(GecikmeOlc& k, Baglam& b);

struct GecikmeOlcDurum {
  static constexpr std::string_view tur = "gecikme_olc_durum";
};
json isle(GecikmeOlcDurum& k, Baglam& b);

struct DinlemeYoklama {
  static constexpr std::string_view tur = "dinleme_yoklama";
  std::string giris;
  std::string cikis;
  template <class A>
  void uyeler(A& a) {
    a.istege("giris", giris);
    a.istege("cikis", cikis);
  }
};
json isle(DinlemeYoklama& k, Baglam& b);

struct DinlemeYoklamaDurum {
  static constexpr std::string_view tur = "dinleme_yoklama_durum";
};
json isle(DinlemeYoklamaDurum& k, Baglam& b);

struct Gurultu {
  static constexpr std::string_view tur = "gurultu";
  bool acik = false;
  template <class A>
  void uyeler(A& a) {
    a.gerekli("acik", acik);
  }
};
json isle(Gurultu& k, Baglam& b);

struct UdpBilgi {
  static constexpr std::string_view tur = "udp_bilgi";
};
json isle(UdpBilgi& k, Baglam& b);

struct UdpEsler {
  static constexpr std::string_view tur = "udp_esler";
  std::vector<UdpEs> esler;
  template <class A>
  void uyeler(A& a) {
    a.gerekli("esler", esler);
  }
};
json isle(UdpEsler& k, Baglam& b);

struct UdpKazanc {
  static constexpr std::string_view tur = "udp_kazanc";
  std::optional<std::string> kimlik;
  float gain = 0.0f;
  float pan = 0.0f;
  float parlak = 1.0f;
  template <class A>
  void uyeler(A& a) {
    a.istege("kimlik", kimlik);
    a.gerekli("gain", gain);
    a.istege("pan", pan);
    a.istege("parlak", parlak);
  }
};
json isle(UdpKazanc& k, Baglam& b);

struct UdpKip {
  static constexpr std::string_view tur = "udp_kip";
  std::uint8_t kip = 0;
  template <class A>
  void uyeler(A& a) {
    a.gerekli("kip", kip);
  }
};
json isle(UdpKip& k, Baglam& b);

struct UdpUyarlanir {
  static constexpr std::string_view tur = "udp_uyarlanir";
  bool acik = false;
  template <class A>
  void uyeler(A& a) {
    a.gerekli("acik", acik);
  }
};
json isle(UdpUyarlanir& k, Baglam& b);

struct UdpGonder {
  static constexpr std::string_view tur = "udp_gonder";
  bool acik = false;
  template <class A>
  void uyeler(A& a) {
    a.gerekli("acik", acik);
  }
};
json isle(UdpGonder& k, Baglam& b);

struct UdpDurum {
  static constexpr std::string_view tur = "udp_durum";
};
json isle(UdpDurum& k, Baglam& b);

struct UdpSeviye {
  static constexpr std::string_view tur = "udp_seviye";
};
json isle(UdpSeviye& k, Baglam& b);

struct UdpAktarici {
  static constexpr std::string_view tur = "udp_aktarici";
  std::optional<std::string> adres;
  std::optional<std::string> bilet;
  bool gizli = false;
  std::optional<std::vector<AktariciBilgisi>> aktaricilar;
  template <class A>
  void uyeler(A& a) {
    a.istege("adres", adres);
    a.istege("bilet", bilet);
    a.istege("gizli", gizli);
    a.istege("aktaricilar", aktaricilar);
  }
};
json isle(UdpAktarici& k, Baglam& b);

struct ConnectDurum {
  static constexpr std::string_view tur = "connect_durum";
};
json isle(ConnectDurum& k, Baglam& b);

struct ConnectAyarla {
  static constexpr std::string_view tur = "connect_ayarla";
  std::string serit;
  json alanlar;
  template <class A>
  void uyeler(A& a) {
    a.gerekli("serit", serit);
    a.gerekli("alanlar", alanlar);
  }
};
json isle(ConnectAyarla& k, Baglam& b);

struct ConnectKarisim {
  static constexpr std::string_view tur = "connect_karisim";
  std::vector<ConnectKarisimi> seritler;
  template <class A>
  void uyeler(A& a) {
    a.gerekli("seritler", seritler);
  }
};
json isle(ConnectKarisim& k, Baglam& b);

struct ConnectAyarlaGenel {
  static constexpr std::string_view tur = "connect_ayarla_genel";
  json alanlar;
  template <class A>
  void uyeler(A& a) {
    a.gerekli("alanlar", alanlar);
  }
};
json isle(ConnectAyarlaGenel& k, Baglam& b);

struct ConnectVoicemeeter {
  static constexpr std::string_view tur = "connect_voicemeeter";
};
json isle(ConnectVoicemeeter& k, Baglam& b);

struct EfektAyarla {
  static constexpr std::string_view tur = "efekt_ayarla";
  json alanlar;
  template <class A>
  void uyeler(A& a) {
    a.gerekli("alanlar", alanlar);
  }
};
json isle(EfektAyarla& k, Baglam& b);

struct EfektDurum {
  static constexpr std::string_view tur = "efekt_durum";
};
json isle(EfektDurum& k, Baglam& b);

struct Ping {
  static constexpr std::string_view tur = "ping";
};
json isle(Ping& k, Baglam& b);

struct KaraokeYukleBas {
  static constexpr std::string_view tur = "karaoke_yukle_bas";
  std::string ad;
  std::uint64_t boy = 0;
  template <class A>
  void uyeler(A& a) {
    a.gerekli("ad", ad);
    a.gerekli("boy", boy, "usize");
  }
};
json isle(KaraokeYukleBas& k, Baglam& b);

struct KaraokeYukleBitti {
  static constexpr std::string_view tur = "karaoke_yukle_bitti";
};
json isle(KaraokeYukleBitti& k, Baglam& b);

struct KaraokeOynat {
  static constexpr std::string_view tur = "karaoke_oynat";
  bool acik = false;
  template <class A>
  void uyeler(A& a) {
    a.gerekli("acik", acik);
  }
};
json isle(KaraokeOynat& k, Baglam& b);

struct KaraokeAra {
  static constexpr std::string_view tur = "karaoke_ara";
  double sn = 0.0;
  template <class A>
  void uyeler(A& a) {
    a.gerekli("sn", sn);
  }
};
json isle(KaraokeAra& k, Baglam& b);

struct KaraokeKapat {
  static constexpr std::string_view tur = "karaoke_kapat";
};
json isle(KaraokeKapat& k, Baglam& b);

struct KaraokeAyar {
  static constexpr std::string_view tur = "karaoke_ayar";
  std::optional<float> kulak;
  std::optional<float> gonder;
  std::optional<std::int32_t> senkron_ms;
  std::optional<std::int32_t> transpoze;
  template <class A>
  void uyeler(A& a) {
    a.istege("kulak", kulak);
    a.istege("gonder", gonder);
    a.istege("senkron_ms", senkron_ms);
    a.istege("transpoze", transpoze);
  }
};
json isle(KaraokeAyar& k, Baglam& b);

struct KaraokeUygulama {
  static constexpr std::string_view tur = "karaoke_uygulama";
  std::uint32_t pid = 0;
  std::string ad;
  template <class A>
  void uyeler(A& a) {
    a.gerekli("pid", pid);
    a.istege("ad", ad);
  }
};
json isle(KaraokeUygulama& k, Baglam& b);

struct KaraokeDurum {
  static constexpr std::string_view tur = "karaoke_durum";
};
json isle(KaraokeDurum& k, Baglam& b);

struct KaraokeUygulamalar {
  static constexpr std::string_view tur = "karaoke_uygulamalar";
};
json isle(KaraokeUygulamalar& k, Baglam& b);

struct KaraokeKendi {
  static constexpr std::string_view tur = "karaoke_kendi";
};
json isle(KaraokeKendi& k, Baglam& b);

struct ZincirKaynak {
  static constexpr std::string_view tur = "zincir_kaynak";
  std::optional<std::string> kaynak;
  template <class A>
  void uyeler(A& a) {
    a.istege("kaynak", kaynak);
  }
};
json isle(ZincirKaynak& k, Baglam& b);

struct ZincirAyar {
  static constexpr std::string_view tur = "zincir_ayar";
  std::optional<float> seviye;
  std::optional<std::int32_t> senkron_ms;
  template <class A>
  void uyeler(A& a) {
    a.istege("seviye", seviye);
    a.istege("senkron_ms", senkron_ms);
  }
};
json isle(ZincirAyar& k, Baglam& b);

struct ZincirDurum {
  static constexpr std::string_view tur = "zincir_durum";
};
json isle(ZincirDurum& k, Baglam& b);


}  // namespace komut

// Every command. The order is part of the wire: refusals list the names in it.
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

inline constexpr std::size_t komut_sayisi = std::variant_size_v<Command>;

namespace ic {
template <std::size_t... I>
constexpr std::array<std::string_view, sizeof...(I)> adlar(std::index_sequence<I...>) {
  return {std::variant_alternative_t<I, Command>::tur...};
}
}  // namespace ic

// Wire names in the order of `Command`.
inline constexpr auto ADLAR = ic::adlar(std::make_index_sequence<komut_sayisi>{});

inline std::string_view ad(const Command& k) { return ADLAR[k.index()]; }

// A command, or the reader's complaint.
using Okunan = std::variant<Command, std::string>;

}  // namespace komut

// Reads one text message as a command. Keeps no state.
komut::Okunan parse_command(std::string_view metin);
