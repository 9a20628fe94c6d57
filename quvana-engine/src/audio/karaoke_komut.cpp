/*
 * Takes a karaoke file from upload to a running player thread, and sets or reports the shared
 * state. An upload goes through yukle_bas, then yukleme_ekle for consecutive chunks, then
 * yukle_bitti, which checks that the file decodes, builds a session with oturum_kur and starts the
 * thread. Play, seek and level commands only store atomics in Ortak for other threads to pick up.
 * Locks are held for one slot at a time, and decoding runs outside them.
 */
#include "audio/karaoke_komut.hpp"

#include <pthread.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>
#include <thread>

#include "audio/gunluk.h"
#include "audio/karaoke_cozucu.hpp"
#include "audio/karaoke_ortak.hpp"
#include "audio/karaoke_oyuncu.hpp"

namespace karaoke {

// The returned data is a view into the message, so it must be used before the message's memory
// goes. A message of exactly 8 bytes gives an empty chunk.
std::optional<Parca> parca_oku(std::span<const std::uint8_t> m) {
  if (m.size() < 8 || std::memcmp(m.data(), "QVKR", 4) != 0) return std::nullopt;
  Parca p;
  p.ofset = std::uint32_t{m[4]} | (std::uint32_t{m[5]} << 8) | (std::uint32_t{m[6]} << 16) | (std::uint32_t{m[7]} << 24);
  p.veri = m.subspan(8);
  return p;
}

bool yukleme_ekle(Ortak& o, std::uint32_t ofset, std::span<const std::uint8_t> veri) {
  std::lock_guard k(o.YUKLEME.mu);
  if (!o.YUKLEME.kayit) return false;
  auto& y = *o.YUKLEME.kayit;
  // Repeated, early or late chunks fail the offset test. A refusal leaves the upload open, so the
  // right chunk can still follow.
  if (ofset != y.veri.size() || y.veri.size() + veri.size() > y.boy) return false;
  y.veri.insert(y.veri.end(), veri.begin(), veri.end());
  return true;
}

// The values are read one after another, not as one snapshot, so position and flags may be a
// moment apart.
Durum durum(Ortak& o) {
  Bilgi b;
  {
    std::lock_guard k(o.BILGI.mu);
    b = o.BILGI.b;
  }
  const double hiz = std::max<std::uint32_t>(o.HIZ.load(), 1);
  Durum d;
  d.ad = b.ad;
  d.caliyor = o.CALIYOR.load();
  d.gonder = o.GONDER_SEVIYE.load();
  d.hata = b.hata;
  d.ic_gecikme_ms = static_cast<double>(o.IC_GECIKME.load()) * 1000.0 / hiz;
  d.dosya = o.KIP.load() == 1;
  d.konum_sn = static_cast<double>(o.KULAK_OKUNAN.load()) / hiz;
  d.kulak = o.KULAK_SEVIYE.load();
  d.pid = b.pid;
  d.senkron_ms = o.SENKRON_MS.load();
  d.sure_sn = b.sure_sn;
  d.transpoze = o.TRANSPOZE.load();
  return d;
}

std::optional<std::string> yukle_bas(Ortak& o, const std::string& ad, std::uint64_t boy) {
  if (boy < 1 || boy > kEnBuyukDosya) return "dosya boyu uygun degil (" + std::to_string(boy / 1048576) + " MB)";
  YuklemeKaydi yeni;
  try {
    // Reserved before the lock is taken: a failed allocation leaves the earlier upload untouched,
    // and later appends do not have to move the data.
    yeni.veri.reserve(boy);
  } catch (const std::exception& e) {
    return e.what();
  }
  yeni.ad = ad;
  yeni.boy = boy;
  std::optional<YuklemeKaydi> eski;
  {
    std::lock_guard k(o.YUKLEME.mu);
    eski.swap(o.YUKLEME.kayit);
    o.YUKLEME.kayit = std::move(yeni);
  }
  o.TRANSPOZE.store(0);
  return std::nullopt;  // the old record's memory goes with `eski`, outside the lock
}

Halkalar oturum_kur(Ortak& o, const std::string& ad, double sure_sn) {
  // The old player must be joined before the counters below are zeroed, or two sessions would
  // share them.
  oturumu_bitir(o);

  const std::uint64_t g = o.NESIL.fetch_add(1) + 1;
  o.BASLANGIC.store(0);
  o.KULAK_OKUNAN.store(0);
  o.GONDER_OKUNAN.store(0);
  o.YAZILAN.store(0);
  o.GONDER_KOPUK.store(false);

  const std::uint32_t hiz = o.HIZ.load();
  Halkalar h;
  // Rounded down to an even number of samples, so the size is a whole number of frames.
  h.kulak = std::make_shared<audio::FloatHalka>(hiz & ~1u);              // half a second
  h.gonder = std::make_shared<audio::FloatHalka>(std::size_t{8} * hiz);  // four seconds
  {
    std::lock_guard k(o.KULAK.mu);
    o.KULAK.halka = h.kulak;
    // The slot starts out with the new generation, so the reader does not take the fresh ring for
    // an outdated one and drain it.
    o.KULAK.nesil = g;
  }
  {
    std::lock_guard k(o.GONDER.mu);
    o.GONDER.halka = h.gonder;
    o.GONDER.nesil = g;
    o.GONDER.tutulan[0] = o.GONDER.tutulan[1] = 0.0f;
    o.GONDER.calisiyor = false;
  }
  {
    std::lock_guard k(o.BILGI.mu);
    o.BILGI.b = Bilgi{ad, "", sure_sn, 0};
  }
  return h;
}

std::optional<std::string> yukle_bitti(Ortak& o) {
  std::optional<YuklemeKaydi> kayit;
  {
    std::lock_guard k(o.YUKLEME.mu);
    // Taking the record out uses the upload up even when a later step fails; another try needs
    // yukle_bas again.
    kayit.swap(o.YUKLEME.kayit);
  }
  if (!kayit) return "yukleme baslamadi";
  if (kayit->veri.size() != kayit->boy)
    return "dosya eksik geldi (" + std::to_string(kayit->veri.size()) + " / " + std::to_string(kayit->boy) + " bayt)";

  auto veri = std::make_shared<const std::vector<std::uint8_t>>(std::move(kayit->veri));
  double sure = 0;
  {
    // Checked before oturum_kur, so a file that cannot be opened leaves the current session
    // playing.
    auto r = cozucu_ac(veri);
    if (auto* h = std::get_if<std::string>(&r)) return *h;
    sure = std::get<std::unique_ptr<AcikDosya>>(r)->sure_sn();
  }  // only a check: the player opens the file again

  const Halkalar h = oturum_kur(o, kayit->ad, sure);
  auto dur = std::make_shared<std::atomic<bool>>(false);
  // Clears a seek still pending for the previous file before the new thread can see it.
  o.ARA_MS.store(-1);

  std::thread t;
  try {
    // The file, stop flag and rings are captured by value and live as long as the thread. The
    // shared state is a reference, so it must outlive the player.
    t = std::thread([&o, veri, dur, h] {
      pthread_setname_np(pthread_self(), "quvana-karaoke");
      oyuncu_calistir(o, veri, dur, h.kulak, h.gonder);
    });
  } catch (const std::system_error& e) {
    return e.code().message();
  }
  // Set only once the thread exists; if starting fails it stays 0 and the readers stay idle.
  // CALIYOR is still false, so sound waits for oynat.
  o.KIP.store(1);
  {
    std::lock_guard k(o.OTURUM.mu);
    // oturum_kur emptied this slot, so a record here came from another call in between. Assigning
    // over a joinable std::thread would terminate the program.
    if (o.OTURUM.kayit && o.OTURUM.kayit->thread.joinable()) o.OTURUM.kayit->thread.detach();
    o.OTURUM.kayit = OynaticiKaydi{dur, std::move(t)};
  }
  audio::gunluk("[karaoke] dosya hazir: " + kayit->ad + " (" + std::to_string(std::llround(sure)) + " sn)");
  return std::nullopt;
}

void oynat(Ortak& o, bool acik) {
  if (o.KIP.load() != 0) o.CALIYOR.store(acik);
}

void ara(Ortak& o, double sn) {
  if (o.KIP.load() == 1) {
    const double ms = std::max(sn, 0.0) * 1000.0;  // NaN gives 0
    std::int64_t v = 0;
    // The limit is tested first because casting a larger double is undefined. 12.5 s is stored as
    // 12500.
    if (ms >= 9223372036854775807.0)
      v = std::numeric_limits<std::int64_t>::max();
    else if (ms > 0)
      v = static_cast<std::int64_t>(ms);
    o.ARA_MS.store(v);
  }
}

// Ends the session and blanks its record; an upload in progress is left open.
void kapat(Ortak& o) {
  oturumu_bitir(o);
  std::lock_guard k(o.BILGI.mu);
  o.BILGI.b = Bilgi{};
}

void ayarla(Ortak& o, std::optional<float> kulak, std::optional<float> gonder, std::optional<std::int32_t> senkron_ms,
            std::optional<std::int32_t> transpoze) {
  // NaN is caught separately because clamp would pass it through, and it would then spoil each
  // sample it scales.
  auto sinirla = [](float v, float ust) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, ust); };
  if (kulak) o.KULAK_SEVIYE.store(sinirla(*kulak, 2.0f));
  if (gonder) o.GONDER_SEVIYE.store(sinirla(*gonder, 16.0f));
  if (senkron_ms) o.SENKRON_MS.store(std::clamp<std::int32_t>(*senkron_ms, -500, 1000));
  if (transpoze) o.TRANSPOZE.store(std::clamp<std::int32_t>(*transpoze, -12, 12));
}

}  // namespace karaoke
