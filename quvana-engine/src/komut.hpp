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

// One command: its wire name and its record (the one reader fills it from the
// fields its `uyeler` lists). Its handler is the `komut::isle` overload taking that
// record; dispatch picks it by the record's type. The handler is not a template
// argument here, so the reader's library (and the fuzzer over it) links without
// the handlers.
template <Ad A, class T>
struct Satir {
  static constexpr std::string_view ad{A.s, sizeof A.s - 1};
  using Kayit = T;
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
    Satir<"start_capture", StartCapture>,
    Satir<"paylasim_ses_ayarla", PaylasimSesAyarla>,
    Satir<"paylasim_ses_durumu", PaylasimSesDurumu>,
    Satir<"thumbnails", Thumbnails>,
    Satir<"stop_capture", StopCapture>,
    Satir<"monitors", Monitors>,
    Satir<"audio_backends", AudioBackends>,
    Satir<"audio_devices", AudioDevices>,
    Satir<"start_monitor", StartMonitor>,
    Satir<"stop_monitor", StopMonitor>,
    Satir<"monitor_gain", MonitorGain>,
    Satir<"monitor_stats", MonitorStats>,
    Satir<"gecikme_olc", GecikmeOlc>,
    Satir<"gecikme_olc_durum", GecikmeOlcDurum>,
    Satir<"dinleme_yoklama", DinlemeYoklama>,
    Satir<"dinleme_yoklama_durum", DinlemeYoklamaDurum>,
    Satir<"gurultu", Gurultu>,
    Satir<"udp_bilgi", UdpBilgi>,
    Satir<"udp_esler", UdpEsler>,
    Satir<"udp_kazanc", UdpKazanc>,
    Satir<"udp_kip", UdpKip>,
    Satir<"udp_uyarlanir", UdpUyarlanir>,
    Satir<"udp_gonder", UdpGonder>,
    Satir<"udp_durum", UdpDurum>,
    Satir<"udp_seviye", UdpSeviye>,
    Satir<"udp_aktarici", UdpAktarici>,
    Satir<"connect_durum", ConnectDurum>,
    Satir<"connect_ayarla", ConnectAyarla>,
    Satir<"connect_karisim", ConnectKarisim>,
    Satir<"connect_ayarla_genel", ConnectAyarlaGenel>,
    Satir<"connect_voicemeeter", ConnectVoicemeeter>,
    Satir<"efekt_ayarla", EfektAyarla>,
    Satir<"efekt_durum", EfektDurum>,
    Satir<"ping", Ping>,
    Satir<"karaoke_yukle_bas", KaraokeYukleBas>,
    Satir<"karaoke_yukle_bitti", KaraokeYukleBitti>,
    Satir<"karaoke_oynat", KaraokeOynat>,
    Satir<"karaoke_ara", KaraokeAra>,
    Satir<"karaoke_kapat", KaraokeKapat>,
    Satir<"karaoke_ayar", KaraokeAyar>,
    Satir<"karaoke_uygulama", KaraokeUygulama>,
    Satir<"karaoke_durum", KaraokeDurum>,
    Satir<"karaoke_uygulamalar", KaraokeUygulamalar>,
    Satir<"karaoke_kendi", KaraokeKendi>,
    Satir<"zincir_kaynak", ZincirKaynak>,
    Satir<"zincir_ayar", ZincirAyar>,
    Satir<"zincir_durum", ZincirDurum>>;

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
