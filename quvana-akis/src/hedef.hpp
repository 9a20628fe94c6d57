// The sender's per-peer decisions: adaptation of short frames and raw audio,
// relay choice, path choice, the resulting target, and the frame length to ask
// of the audio endpoint. Pure functions over the peer entry and a given instant.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "adres.hpp"
#include "aktarma.hpp"
#include "es.hpp"

namespace akis {

struct AktariciAnlik {
  Adres adres;
  bool hazir = false;  // confirmed less than 16 s ago
};

struct Hedef {
  Adres adres;
  std::uint8_t kip = 2;  // 0 direct, 1 through the chosen relay, 2 nowhere
  KimlikBayt aktarma_kimligi{};
  std::uint8_t aktarici = 0;
  bool genc = false;    // younger than 3 s and direct sending allowed
  bool gizli = false;   // direct sending not allowed
  std::array<bool, 3> kullanilir{};  // relay usable for this peer
  std::uint8_t kabul = 0;  // acceptance bits to announce: 1 short frames, 2 raw PCM
};

// What the network allows, read once per pass.
struct Izinler {
  bool kisa = true;       // short frames (QUVANA_KISA_CERCEVE)
  bool ham = true;        // raw PCM (QUVANA_HAM_SES)
  bool uyarlanir = true;  // adaptation on
  bool gizli = false;     // IP hiding
};

// One tick (a second) of adaptation from the peer's counters and jitter width.
void uyarlama_adimi(GondericiDurumu& g, std::uint64_t alinan, std::uint64_t gizlenen, float titreme_ms);

// Relay choice; a log line when the peer's relay changed while it is sent through one.
std::optional<std::string> aktarici_sec(AgEs& e, std::span<const AktariciAnlik> aktarici, An simdi);

// Path choice; a log line when it changed.
std::optional<std::string> yol_sec(AgEs& e, bool gizli, std::span<const AktariciAnlik> aktarici, An simdi);

Hedef hedef_kur(const AgEs& e, const Izinler& izin, std::span<const AktariciAnlik> aktarici, An simdi);

struct CerceveKarari {
  std::uint32_t cerceve = 240;
  bool ham = false;
  bool operator==(const CerceveKarari&) const = default;
};
CerceveKarari cerceve_sec(std::span<const AgEs> esler, const Izinler& izin, An simdi);
std::string cerceve_satiri(const CerceveKarari& k);

}  // namespace akis
