// Peer-network commands: their records and handlers (isleyici_udp.cpp).
#pragma once

#include "komut_kaydi.hpp"

namespace komut {

// The first four members are required, aktarma is not; an array entry may therefore have four or
// five elements.
struct UdpEs {
  std::string kimlik;
  std::string ip;
  // Limited to 0 to 65535 by its type: 70000 is refused with "invalid value: integer `70000`,
  // expected u16".
  std::uint16_t port = 0;
  std::string anahtar;
  std::optional<std::string> aktarma;
};
template <>
struct IcKayit<UdpEs> {
  // Shown word for word in refusals about the length or type of an entry.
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

// Both strings are required, but empty ones pass the reader.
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

struct UdpBilgi {};
json isle(UdpBilgi& k, Baglam& b);

struct UdpEsler {
  // One faulty entry refuses the whole command, so the handler never sees part of a list.
  std::vector<UdpEs> esler;
  template <class A>
  void uyeler(A& a) {
    a.gerekli("esler", esler);
  }
};
json isle(UdpEsler& k, Baglam& b);

struct UdpKazanc {
  // Optional, yet first in position: the array form needs null as a placeholder, as in
  // ["udp_kazanc", null, 0.5]. Without it 0.5 would be read as kimlik and refused.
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
  // Reading limits this to 0 to 255 and checks no narrower range.
  std::uint8_t kip = 0;
  template <class A>
  void uyeler(A& a) {
    a.gerekli("kip", kip);
  }
};
json isle(UdpKip& k, Baglam& b);

struct UdpUyarlanir {
  bool acik = false;
  template <class A>
  void uyeler(A& a) {
    a.gerekli("acik", acik);
  }
};
json isle(UdpUyarlanir& k, Baglam& b);

struct UdpGonder {
  bool acik = false;
  template <class A>
  void uyeler(A& a) {
    a.gerekli("acik", acik);
  }
};
json isle(UdpGonder& k, Baglam& b);

struct UdpDurum {};
json isle(UdpDurum& k, Baglam& b);

struct UdpSeviye {};
json isle(UdpSeviye& k, Baglam& b);

struct UdpAktarici {
  std::optional<std::string> adres;
  std::optional<std::string> bilet;
  bool gizli = false;
  // No member or null leaves this empty, which the handler can tell from an empty list.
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

}  // namespace komut
