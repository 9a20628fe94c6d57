// Audio-engine commands: their records and handlers (isleyici_ses.cpp).
#pragma once

#include "audio/types.h"
#include "komut_kaydi.hpp"

namespace komut {

// An entry that names only its kimlik gets gain 1.0 and pan 0.0.
struct ConnectKarisimi {
  std::string kimlik;
  float gain = 1.0f;
  float pan = 0.0f;
};
// Nested records are read through this specialization: deger_oku falls back to IcKayit for a type
// it has no reader for. tur appears word for word in refusals, so changing it changes text that
// pages match on.
template <>
struct IcKayit<ConnectKarisimi> {
  static constexpr std::string_view tur = "struct ConnectKarisimi";
  template <class A>
  static void uyeler(A& a, ConnectKarisimi& c) {
    // In array form ["a", 0.5] sets gain to 0.5 and leaves pan at 0.0.
    a.gerekli("kimlik", c.kimlik);
    a.istege("gain", c.gain);
    a.istege("pan", c.pan);
  }
};

// The type belongs to the audio headers, so its field list is attached from outside and the type
// needs no uyeler of its own. Values left out keep whatever defaults that type has.
template <>
struct IcKayit<audio::GirisKarisimi> {
  static constexpr std::string_view tur = "struct GirisKarisimi";
  template <class A>
  static void uyeler(A& a, audio::GirisKarisimi& g) {
    // The positions differ from ConnectKarisimi: here the second array element is pan and the
    // third is gain. Swapping the calls would silently change the meaning of array input.
    a.gerekli("channel", g.channel);
    a.istege("pan", g.pan);
    a.istege("gain", g.gain);
  }
};

struct AudioBackends {};
json isle(AudioBackends& k, Baglam& b);

struct AudioDevices {
  // Used when the page names no backend; null is refused, since the member is not an optional.
  audio::Backend backend = audio::Backend::wasapi_exclusive;
  template <class A>
  void uyeler(A& a) {
    a.istege("backend", backend);
  }
};
json isle(AudioDevices& k, Baglam& b);

struct StartMonitor {
  // The settings sit beside "type", so only the object form reads.
  static constexpr bool yalniz_nesne = true;
  // The members are read straight into the config, so each setting the page leaves out keeps the
  // default of MonitorConfig.
  audio::MonitorConfig config;
  template <class A>
  void uyeler(A& a) {
    auto& c = config;
    // The one setting a page must send; the rest may be left out.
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

struct StopMonitor {};
json isle(StopMonitor& k, Baglam& b);

struct MonitorGain {
  // The member is required, so this 0.0 never reaches the handler from a command that was read.
  float gain = 0.0f;
  template <class A>
  void uyeler(A& a) {
    a.gerekli("gain", gain);
  }
};
json isle(MonitorGain& k, Baglam& b);

struct MonitorStats {};
json isle(MonitorStats& k, Baglam& b);

struct GecikmeOlc {};
json isle(GecikmeOlc& k, Baglam& b);

struct GecikmeOlcDurum {};
json isle(GecikmeOlcDurum& k, Baglam& b);

struct DinlemeYoklama {
  std::string giris;
  std::string cikis;
  template <class A>
  void uyeler(A& a) {
    a.istege("giris", giris);
    a.istege("cikis", cikis);
  }
};
json isle(DinlemeYoklama& k, Baglam& b);

struct DinlemeYoklamaDurum {};
json isle(DinlemeYoklamaDurum& k, Baglam& b);

struct Gurultu {
  bool acik = false;
  template <class A>
  void uyeler(A& a) {
    a.gerekli("acik", acik);
  }
};
json isle(Gurultu& k, Baglam& b);

struct ConnectDurum {};
json isle(ConnectDurum& k, Baglam& b);

struct ConnectAyarla {
  std::string serit;
  // Any JSON value is accepted here, even null; only a missing member is refused. Inside an object
  // the last of several equal keys holds.
  json alanlar;
  template <class A>
  void uyeler(A& a) {
    a.gerekli("serit", serit);
    a.gerekli("alanlar", alanlar);
  }
};
json isle(ConnectAyarla& k, Baglam& b);

struct ConnectKarisim {
  // An empty list is accepted, while one faulty entry refuses the whole command.
  std::vector<ConnectKarisimi> seritler;
  template <class A>
  void uyeler(A& a) {
    a.gerekli("seritler", seritler);
  }
};
json isle(ConnectKarisim& k, Baglam& b);

struct ConnectAyarlaGenel {
  // Raw JSON, taken under the same rule as in ConnectAyarla.
  json alanlar;
  template <class A>
  void uyeler(A& a) {
    a.gerekli("alanlar", alanlar);
  }
};
json isle(ConnectAyarlaGenel& k, Baglam& b);

struct ConnectVoicemeeter {};
json isle(ConnectVoicemeeter& k, Baglam& b);

struct EfektAyarla {
  // Raw JSON again: the reader checks that it is there and leaves its content to the handler.
  json alanlar;
  template <class A>
  void uyeler(A& a) {
    a.gerekli("alanlar", alanlar);
  }
};
json isle(EfektAyarla& k, Baglam& b);

struct EfektDurum {};
json isle(EfektDurum& k, Baglam& b);

struct KaraokeYukleBas {
  std::string ad;
  std::uint64_t boy = 0;
  template <class A>
  void uyeler(A& a) {
    a.gerekli("ad", ad);
    // "usize" replaces "u64" in refusals: -1 gives "invalid value: integer `-1`, expected usize".
    a.gerekli("boy", boy, "usize");
  }
};
json isle(KaraokeYukleBas& k, Baglam& b);

struct KaraokeYukleBitti {};
json isle(KaraokeYukleBitti& k, Baglam& b);

struct KaraokeOynat {
  bool acik = false;
  template <class A>
  void uyeler(A& a) {
    a.gerekli("acik", acik);
  }
};
json isle(KaraokeOynat& k, Baglam& b);

struct KaraokeAra {
  // Whole numbers are accepted too, so 12 reads as 12.0. The reader sets no range, and negative
  // values pass.
  double sn = 0.0;
  template <class A>
  void uyeler(A& a) {
    a.gerekli("sn", sn);
  }
};
json isle(KaraokeAra& k, Baglam& b);

struct KaraokeKapat {};
json isle(KaraokeKapat& k, Baglam& b);

struct KaraokeAyar {
  // Missing and null both leave an optional empty, so a page can send just the setting it wants to
  // name.
  std::optional<float> kulak;
  std::optional<float> gonder;
  // Must be written as an integer: 1.5 is refused with "invalid type: floating point `1.5`,
  // expected i32".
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
  std::uint32_t pid = 0;
  std::string ad;
  template <class A>
  void uyeler(A& a) {
    a.gerekli("pid", pid);
    a.istege("ad", ad);
  }
};
json isle(KaraokeUygulama& k, Baglam& b);

struct KaraokeDurum {};
json isle(KaraokeDurum& k, Baglam& b);

struct KaraokeUygulamalar {};
json isle(KaraokeUygulamalar& k, Baglam& b);

struct KaraokeKendi {};
json isle(KaraokeKendi& k, Baglam& b);

struct ZincirKaynak {
  // A missing member and null look the same to the handler: both give an empty optional.
  std::optional<std::string> kaynak;
  template <class A>
  void uyeler(A& a) {
    a.istege("kaynak", kaynak);
  }
};
json isle(ZincirKaynak& k, Baglam& b);

struct ZincirAyar {
  // Either setting can be sent without the other; a whole number is fine for this one.
  std::optional<float> seviye;
  std::optional<std::int32_t> senkron_ms;
  template <class A>
  void uyeler(A& a) {
    a.istege("seviye", seviye);
    a.istege("senkron_ms", senkron_ms);
  }
};
json isle(ZincirAyar& k, Baglam& b);

struct ZincirDurum {};
json isle(ZincirDurum& k, Baglam& b);

}  // namespace komut
