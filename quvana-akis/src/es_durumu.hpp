// Live statistics of one peer, shared without locks between the peer table,
// the receiver, the peer's playout and the status queries.
#pragma once

#include <atomic>
#include <cstdint>

namespace akis {

struct EsDurumu {
  std::atomic<std::uint64_t> rtt_us{0};  // path in use
  // kept by the playout
  std::atomic<std::uint64_t> alinan{0};
  std::atomic<std::uint64_t> kayip{0};
  std::atomic<std::uint64_t> gizlenen{0};
  std::atomic<std::uint64_t> bosalma{0};
  // kept by the receiver
  std::atomic<std::uint64_t> eski_surum{0};
  std::atomic<std::uint64_t> yeni_surum{0};
  std::atomic<std::uint64_t> son_paket_us{0};  // network clock, 0 = never
  // mix settings, applied by the playout
  std::atomic<float> kazanc{1.0f};  // 0..4
  std::atomic<float> pan{0.0f};     // -1..1
  std::atomic<float> parlak{1.0f};  // 0..1
  // playout figures
  std::atomic<float> tepe{0};
  std::atomic<float> gecikme_ms{0};
  std::atomic<float> ort_gecikme_ms{0};
  std::atomic<float> titreme_ms{0};
  std::atomic<float> ceza_ms{0};
  std::atomic<float> topak_yuzde{0};
  std::atomic<float> aralik_ms{0};
  std::atomic<float> takilma_dk{0};
  // from the packets
  std::atomic<std::uint32_t> cerceve{0};  // samples at 48 kHz
  std::atomic<bool> ham{false};
  std::atomic<bool> zincir{false};  // feeds the engine's peer-audio chain
};

}  // namespace akis
