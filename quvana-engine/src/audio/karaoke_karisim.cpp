// The karaoke ring readers of the device callbacks, the network-music path
// and the end of a karaoke session.
#include <algorithm>
#include <cmath>
#include <limits>

#include "audio/karaoke_ortak.hpp"

namespace karaoke {

namespace {

// Empties a ring from its consumer end; the callers here hold the lock of the slot that owns that
// end.
void hepsini_at(audio::FloatHalka& h) {
  float v;
  while (h.pop(v)) {
  }
}

// Looks for two waiting samples before popping either, so a half-written frame stays in the ring
// and left and right cannot swap.
bool kare_al(audio::FloatHalka& h, float& l, float& r) {
  if (h.bekleyen() < 2) return false;
  h.pop(l);
  h.pop(r);
  return true;
}

}  // namespace

// Frames go out one for one, except where the two counts differ. With n = 8 and 5 to read for 4
// written, the third slot takes frames 3 and 4, plays 3 and keeps 4 as the held frame, and the
// last slot plays 5. With 3 to read, the last slot has nothing left to take and repeats held frame
// 3.
std::size_t yayarak_ekle(audio::FloatHalka& halka, std::size_t okunacak, std::size_t yazilacak, float* tampon,
                         std::size_t n, float tutulan[2], float seviye) {
  if (yazilacak == 0) return 0;
  std::size_t okunan = 0;
  for (std::size_t j = 0; j < yazilacak && 2 * j + 1 < n; ++j) {
    float l = tutulan[0], r = tutulan[1];
    if (okunan < okunacak) {
      // When the ring runs dry the rest of the buffer stays as it was, and the count covers just
      // the frames taken, so the caller's position remains true.
      if (!kare_al(halka, l, r)) return okunan;
      tutulan[0] = l, tutulan[1] = r;
      ++okunan;
      // One frame more than written: drop the one after the middle.
      if (okunacak > yazilacak && j == yazilacak / 2 && okunan < okunacak) {
        float l2, r2;
        if (kare_al(halka, l2, r2)) {
          tutulan[0] = l2, tutulan[1] = r2;
          ++okunan;
        }
      }
    }
    tampon[2 * j] += l * seviye;
    tampon[2 * j + 1] += r * seviye;
  }
  return okunan;
}

void kulak_ekle(Ortak& o, float* tampon, std::size_t n) {
  if (o.KIP.load() != 1 || !o.CALIYOR.load()) return;
  std::unique_lock k(o.KULAK.mu, std::try_to_lock);
  if (!k.owns_lock() || !o.KULAK.halka) return;
  auto& h = *o.KULAK.halka;
  const std::uint64_t nesil = o.NESIL.load();
  // A new generation means the ring holds music from before the change. It is drained and the
  // position restarted first; the acknowledgement is stored last, so a thread that sees it knows
  // both are done.
  if (nesil != o.KULAK.nesil) {
    hepsini_at(h);
    o.KULAK.nesil = nesil;
    o.KULAK_OKUNAN.store(o.BASLANGIC.load());
    o.KULAK_ONAY.store(nesil);
  }
  // Read and write counts are equal here, so the held frame is never played and needs no memory
  // between blocks.
  float tutulan[2] = {0.0f, 0.0f};
  const std::size_t okunan = yayarak_ekle(h, n / 2, n / 2, tampon, n, tutulan, o.KULAK_SEVIYE.load());
  // Advances by frames really read: with an empty ring the ear position stands still, and the send
  // side, which steers by it, waits too.
  o.KULAK_OKUNAN.fetch_add(okunan);
}

// Steers the send ring to follow the ear position, correcting small drift by one frame per block
// and large lag by a jump. While nothing plays it returns before touching the buffer.
bool gonder_muzik(Ortak& o, float* tampon, std::size_t n) {
  if (o.KIP.load() == 0 || !o.CALIYOR.load()) return false;
  std::unique_lock k(o.GONDER.mu, std::try_to_lock);
  if (!k.owns_lock()) {
    // A missed lock still yields a whole block of silence for both outputs, so the network ring
    // keeps receiving samples at the usual pace.
    std::fill(tampon, tampon + n, 0.0f);
    udp_yaz(o, tampon, n);
    return false;
  }
  if (!o.GONDER.halka) return false;
  auto& h = *o.GONDER.halka;
  std::fill(tampon, tampon + n, 0.0f);

  const std::uint64_t nesil = o.NESIL.load();
  if (nesil != o.GONDER.nesil) {
    hepsini_at(h);
    o.GONDER.nesil = nesil;
    o.GONDER.calisiyor = false;
    o.GONDER_OKUNAN.store(o.BASLANGIC.load());
    o.GONDER_ONAY.store(nesil);
  }
  // After an overrun the ring's content no longer continues from the counted position. Drop it,
  // resume counting at the end of the written music, and wait for the lag to reach 0 again.
  if (o.GONDER_KOPUK.exchange(false)) {
    hepsini_at(h);
    o.GONDER_OKUNAN.store(o.YAZILAN.load());
    o.GONDER.calisiyor = false;
  }

  // How far the send position trails its target: the ear position less the
  // sync offset and the device delay.
  const auto hiz = static_cast<std::int64_t>(o.HIZ.load());
  // Signed, because the send side may be ahead. At 48000 Hz, with the ear at 96000, 100 ms offset,
  // 960 frames of delay and the send position at 90000: 96000 - 4800 - 960 - 90000 = 240 frames
  // behind.
  const std::int64_t e = static_cast<std::int64_t>(o.KULAK_OKUNAN.load()) - (hiz * o.SENKRON_MS.load()) / 1000 -
                         static_cast<std::int64_t>(o.IC_GECIKME.load()) -
                         static_cast<std::int64_t>(o.GONDER_OKUNAN.load());
  std::uint64_t okunan = 0;
  bool sonuc = false;
  if (o.GONDER.calisiyor || e >= 0) {
    o.GONDER.calisiyor = true;
    const std::size_t F = n / 2;
    // At 48000 Hz M is 2880 frames (60 ms) and Q is 1200 (25 ms). Inside ±Q nothing is corrected,
    // so the rate isn't nudged on every small wobble.
    const std::int64_t M = hiz * 60 / 1000, Q = hiz / 40;
    const float seviye = o.GONDER_SEVIYE.load();
    if (e > M) {
      // Far behind: jump forward at once.
      std::uint64_t atilan = 0;
      float l, r;
      while (atilan < static_cast<std::uint64_t>(e) && kare_al(h, l, r)) ++atilan;
      // Skipped frames count as read too; otherwise the next block would see the same lag and jump
      // again.
      okunan = atilan + yayarak_ekle(h, F, F, tampon, n, o.GONDER.tutulan, seviye);
      sonuc = true;
    } else if (e >= -M) {
      // Within 60 ms: one frame more or less per block.
      std::size_t okunacak = F;
      if (e > Q)
        okunacak = F + 1;
      else if (e < -Q && n >= 4)
        okunacak = F - 1;
      okunan = yayarak_ekle(h, okunacak, F, tampon, n, o.GONDER.tutulan, seviye);
      sonuc = true;
    }
    // Far ahead: silence until the ear catches up.
  }
  o.GONDER_OKUNAN.fetch_add(okunan);
  // Released before the copy into the network ring, so a command thread waiting for this slot is
  // not held up by it.
  k.unlock();
  udp_yaz(o, tampon, n);
  return sonuc;
}

// Samples arrive with the send level already applied. A full ring drops the rest of the block
// instead of waiting.
void udp_yaz(Ortak& o, const float* tampon, std::size_t n) {
  if (!o.UDP_ISTEK.load()) return;
  std::unique_lock k(o.UDP_YAZ.mu, std::try_to_lock);
  if (!k.owns_lock() || !o.UDP_YAZ.halka) return;
  for (std::size_t i = 0; i < n; ++i)
    if (!o.UDP_YAZ.halka->push(tampon[i])) break;
}

void udp_muzik_ekle(Ortak& o, float* tampon, std::size_t n, std::size_t kanal) {
  if (!o.UDP_ISTEK.load() || kanal == 0) return;
  std::unique_lock k(o.UDP_OKU.mu, std::try_to_lock);
  if (!k.owns_lock() || !o.UDP_OKU.halka) return;
  auto& h = *o.UDP_OKU.halka;
  // Drained while stopped, so leftover music is not heard when playing resumes.
  if (o.KIP.load() == 0 || !o.CALIYOR.load()) {
    hepsini_at(h);
    return;
  }
  const std::size_t F = n / kanal;
  const std::size_t hiz = o.HIZ.load();
  // A backlog above 30 ms beyond this block is cut to 10 ms.
  if (h.bekleyen() / 2 > F + hiz * 30 / 1000) {
    // At 48000 Hz with 480-frame blocks, more than 1920 waiting frames are cut to 960, which
    // leaves 480 after this block.
    const std::size_t hedef = F + hiz / 100;
    float l, r;
    while (h.bekleyen() / 2 > hedef && kare_al(h, l, r)) {
    }
  }
  if (n < kanal) return;
  for (std::size_t i = 0; i < F; ++i) {
    float l, r;
    if (!kare_al(h, l, r)) break;
    if (kanal == 1) {
      tampon[i] += (l + r) * 0.5f;
    } else {
      tampon[2 * i] += l;
      tampon[2 * i + 1] += r;
    }
  }
}

void izleme_basladi(Ortak& o, std::uint32_t cihaz_hizi, float giris_ms, float cikis_ms) {
  const std::uint32_t onceki = o.HIZ.exchange(std::max<std::uint32_t>(8000, cihaz_hizi));
  const double gecikme = static_cast<double>(cihaz_hizi) * std::max(0.0, double(giris_ms) + double(cikis_ms)) / 1000.0;
  // Capped before the cast, since converting a double beyond the 32-bit range is undefined. 5 ms
  // in and 10 ms out at 48000 Hz give 720 frames.
  o.IC_GECIKME.store(gecikme >= 4294967295.0 ? std::numeric_limits<std::uint32_t>::max()
                                           : static_cast<std::uint32_t>(gecikme > 0 ? gecikme : 0));
  o.UDP_ISTEK.store(true);
  // Half a second of stereo at the device rate.
  auto halka = std::make_shared<audio::FloatHalka>(std::max<std::uint32_t>(2, cihaz_hizi));
  {
    // Both slots get the same ring, one lock at a time. In between, the two ends may hold
    // different rings; shared ownership keeps the old one alive until its last user lets go.
    std::lock_guard k(o.UDP_YAZ.mu);
    o.UDP_YAZ.halka = halka;
  }
  {
    std::lock_guard k(o.UDP_OKU.mu);
    o.UDP_OKU.halka = halka;
  }
  // The music rate changed under a loaded file: seek to where the ear is,
  // so the player makes its rings' music at the new rate.
  if (cihaz_hizi != onceki && o.KIP.load() != 0)
    o.ARA_MS.store(static_cast<std::int64_t>(o.KULAK_OKUNAN.load() * 1000 / std::max<std::uint32_t>(onceki, 1)));
}

// Safe to call with no session. The lock is kept through the join, so a second caller waits until
// the player is gone. Flags and ring ends are cleared only after that.
void oturumu_bitir(Ortak& o) {
  {
    std::lock_guard k(o.OTURUM.mu);
    std::optional<OynaticiKaydi> kayit;
    kayit.swap(o.OTURUM.kayit);
    if (kayit) {
      kayit->dur->store(true);
      if (kayit->thread.joinable()) kayit->thread.join();
    }
  }
  o.CALIYOR.store(false);
  o.KIP.store(0);
  {
    std::lock_guard k(o.KULAK.mu);
    o.KULAK.halka.reset();
  }
  {
    std::lock_guard k(o.GONDER.mu);
    o.GONDER.halka.reset();
  }
}

}  // namespace karaoke
