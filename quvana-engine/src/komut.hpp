// The engine's control commands: one JSON text message from a page each.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <tuple>
#include <variant>

#include "komut_kaydi.hpp"
#include "isleyici_ekran.hpp"
#include "isleyici_paylasim.hpp"
#include "isleyici_ses.hpp"
#include "isleyici_udp.hpp"

namespace komut {

// Touches no state (dispatch.cpp).
struct Ping {};
json isle(Ping& k, Baglam& b);

// A command's wire name, as a template argument.
template <std::size_t N>
struct Ad {
  char s[N]{};
  constexpr Ad(const char (&a)[N]) { std::copy_n(a, N, s); }
};

// One command: its wire name, its record (the one reader fills it from the
// fields its `uyeler` lists) and its handler, which runs it and returns the reply.
template <Ad A, class T, json (*F)(T&, Baglam&)>
struct Satir {
  static constexpr std::string_view ad{A.s, sizeof A.s - 1};
  using Kayit = T;
  static json isle(T& k, Baglam& b) { return F(k, b); }
};

template <class... S>
struct Tablo {
  // A read command: the record of its row.
  using Kayit = std::variant<typename S::Kayit...>;
  template <std::size_t K>
  using satir = std::tuple_element_t<K, std::tuple<S...>>;
  static constexpr std::array<std::string_view, sizeof...(S)> adlar{S::ad...};
};

// ---------------------------------------------------------------- the command table
//
// Adding a command: its record and handler in the area's isleyici_<area>.hpp,
// the handler's body in isleyici_<area>.cpp, and a row here. The order is part
// of the wire: refusals list the names in it.
using Komutlar = Tablo<
    Satir<"start_capture", StartCapture, isle>,
    Satir<"paylasim_ses_ayarla", PaylasimSesAyarla, isle>,
    Satir<"paylasim_ses_durumu", PaylasimSesDurumu, isle>,
    Satir<"thumbnails", Thumbnails, isle>,
    Satir<"stop_capture", StopCapture, isle>,
    Satir<"monitors", Monitors, isle>,
    Satir<"audio_backends", AudioBackends, isle>,
    Satir<"audio_devices", AudioDevices, isle>,
    Satir<"start_monitor", StartMonitor, isle>,
    Satir<"stop_monitor", StopMonitor, isle>,
    Satir<"monitor_gain", MonitorGain, isle>,
    Satir<"monitor_stats", MonitorStats, isle>,
    Satir<"gecikme_olc", GecikmeOlc, isle>,
    Satir<"gecikme_olc_durum", GecikmeOlcDurum, isle>,
    Satir<"dinleme_yoklama", DinlemeYoklama, isle>,
    Satir<"dinleme_yoklama_durum", DinlemeYoklamaDurum, isle>,
    Satir<"gurultu", Gurultu, isle>,
    Satir<"udp_bilgi", UdpBilgi, isle>,
    Satir<"udp_esler", UdpEsler, isle>,
    Satir<"udp_kazanc", UdpKazanc, isle>,
    Satir<"udp_kip", UdpKip, isle>,
    Satir<"udp_uyarlanir", UdpUyarlanir, isle>,
    Satir<"udp_gonder", UdpGonder, isle>,
    Satir<"udp_durum", UdpDurum, isle>,
    Satir<"udp_seviye", UdpSeviye, isle>,
    Satir<"udp_aktarici", UdpAktarici, isle>,
    Satir<"connect_durum", ConnectDurum, isle>,
    Satir<"connect_ayarla", ConnectAyarla, isle>,
    Satir<"connect_karisim", ConnectKarisim, isle>,
    Satir<"connect_ayarla_genel", ConnectAyarlaGenel, isle>,
    Satir<"connect_voicemeeter", ConnectVoicemeeter, isle>,
    Satir<"efekt_ayarla", EfektAyarla, isle>,
    Satir<"efekt_durum", EfektDurum, isle>,
    Satir<"ping", Ping, isle>,
    Satir<"karaoke_yukle_bas", KaraokeYukleBas, isle>,
    Satir<"karaoke_yukle_bitti", KaraokeYukleBitti, isle>,
    Satir<"karaoke_oynat", KaraokeOynat, isle>,
    Satir<"karaoke_ara", KaraokeAra, isle>,
    Satir<"karaoke_kapat", KaraokeKapat, isle>,
    Satir<"karaoke_ayar", KaraokeAyar, isle>,
    Satir<"karaoke_uygulama", KaraokeUygulama, isle>,
    Satir<"karaoke_durum", KaraokeDurum, isle>,
    Satir<"karaoke_uygulamalar", KaraokeUygulamalar, isle>,
    Satir<"karaoke_kendi", KaraokeKendi, isle>,
    Satir<"zincir_kaynak", ZincirKaynak, isle>,
    Satir<"zincir_ayar", ZincirAyar, isle>,
    Satir<"zincir_durum", ZincirDurum, isle>>;

}  // namespace komut

// Every command, as read.
using Command = komut::Komutlar::Kayit;

namespace komut {

inline constexpr std::size_t komut_sayisi = std::variant_size_v<Command>;

// Wire names in the order of the table.
inline constexpr auto ADLAR = Komutlar::adlar;

inline std::string_view ad(const Command& k) { return ADLAR[k.index()]; }

// A command, or the reader's complaint.
using Okunan = std::variant<Command, std::string>;

}  // namespace komut

// Reads one text message as a command. Keeps no state.
komut::Okunan parse_command(std::string_view metin);
