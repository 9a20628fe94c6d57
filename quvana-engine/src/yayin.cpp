/*
 * Delivers frames to readers registered as raw pointers in a list guarded by the owner's mutex. A
 * reader's destructor removes it under that lock, so a sender never calls a destroyed reader, and
 * each reader keeps its owner alive. Both owners must themselves be held by shared_ptr before a
 * reader is made.
 */
#include "yayin.hpp"

#include <algorithm>

namespace server {

std::unique_ptr<Yayin::Alici> Yayin::abone_ol(Uyandir uyandir) {
  std::lock_guard l(mu_);
  std::unique_ptr<Alici> a(new Alici(shared_from_this(), kuyruk_));
  a->uyandir_ = std::move(uyandir);
  aliciler_.push_back(a.get());
  return a;
}

Yayin::Alici::~Alici() {
  std::lock_guard l(yayin_->mu_);
  auto& v = yayin_->aliciler_;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

bool Yayin::gonder(Kare kare) {
  std::lock_guard l(mu_);
  if (aliciler_.empty()) return false;
  // Overwrites the oldest frame once the ring is full.
  halka_[kuyruk_ % halka_.size()] = std::move(kare);
  ++kuyruk_;
  for (Alici* a : aliciler_)
    if (a->uyandir_) a->uyandir_();
  return true;
}

std::size_t Yayin::abone_sayisi() const {
  std::lock_guard l(mu_);
  return aliciler_.size();
}

Yayin::Alici::Sonuc Yayin::Alici::al() {
  std::lock_guard l(yayin_->mu_);
  Sonuc s;
  const std::uint64_t kapasite = yayin_->halka_.size();
  // With 2048 places, a reader at 100 and the tail at 3000, the oldest kept frame is 952, so 852
  // count as missed.
  if (yayin_->kuyruk_ - sonraki_ > kapasite) {
    std::uint64_t en_eski = yayin_->kuyruk_ - kapasite;
    s.kacirilan = en_eski - sonraki_;
    sonraki_ = en_eski;
  }
  if (sonraki_ < yayin_->kuyruk_) s.kare = yayin_->halka_[sonraki_++ % kapasite];
  return s;
}

std::unique_ptr<EkranSlotu::Okur> EkranSlotu::okur(Uyandir uyandir) {
  std::lock_guard l(mu_);
  std::unique_ptr<Okur> o(new Okur(shared_from_this()));
  o->gorulen_ = surum_;
  o->uyandir_ = std::move(uyandir);
  okurlar_.push_back(o.get());
  return o;
}

EkranSlotu::Okur::~Okur() {
  std::lock_guard l(slot_->mu_);
  auto& v = slot_->okurlar_;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void EkranSlotu::yaz(Kare kare) {
  std::lock_guard l(mu_);
  deger_ = std::move(kare);
  ++surum_;
  for (Okur* o : okurlar_)
    if (o->uyandir_) o->uyandir_();
}

bool EkranSlotu::Okur::degisti(Kare& kare) {
  std::lock_guard l(slot_->mu_);
  // Compares version numbers, not contents, so several writes between calls show as one change.
  if (gorulen_ == slot_->surum_) return false;
  gorulen_ = slot_->surum_;
  kare = slot_->deger_;
  return true;
}

}  // namespace server
