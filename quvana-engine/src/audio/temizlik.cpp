/*
 * Drains a mono 48 kHz ring, cuts the samples into hops for the noise-suppression runner and
 * pushes the result into one or two output rings. The thread from isci_baslat repeats Isci::tur
 * until the stop flag is set; a pass discards input, loads the model, idles after giving up, or
 * processes. The model_hazir flag goes up once a runner and its buffers are ready and comes down
 * before the runner is destroyed. TemizOkuyucu reads the far end of such a ring and prefers whole
 * silent blocks to broken ones.
 */
#include "audio/temizlik.h"

#include <pthread.h>

#include <algorithm>
#include <cmath>
#include <system_error>

#include "audio/gunluk.h"

namespace audio {

namespace temizlik {

namespace {

constexpr std::size_t kEnCokAlinan = 9600;     // 200 ms per pass at most
constexpr std::uint64_t kPencere = 2 * 48000;  // 2 s of audio per load window
// Busy time divided by audio time: 0.8 allows 1.6 s of work for a 2 s window.
constexpr double kYukSiniri = 0.8;

// The archive stored in the program (none in a build without one: the runner says so).
gurultu::Sonuc motor_kurucu() { return gurultu::kur(gurultu::gomulu_arsiv(), gurultu::Ayarlar{}); }

double tekduze_sn() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// Empty hooks get their defaults here, so the other methods call them without checking.
Isci::Isci(IsciAyar a) : a_(std::move(a)) {
  if (!a_.kurucu) a_.kurucu = motor_kurucu;
  if (!a_.saat) a_.saat = tekduze_sn;
  if (!a_.uyu) a_.uyu = [](std::chrono::milliseconds m) { std::this_thread::sleep_for(m); };
  alinan_.reserve(kEnCokAlinan);
  cikan_.reserve(kEnCokAlinan);
}

Isci::~Isci() { birak(); }

void Isci::birak() {
  if (a_.model_hazir) a_.model_hazir->store(false);
  runner_.reset();
}

void Isci::calis() {
  while (!a_.dur->load()) tur();
  // The runner goes first, then swapping with empty temporaries returns the buffers' memory, which
  // clear() would keep.
  birak();
  std::vector<float>().swap(alinan_);
  std::vector<float>().swap(cikan_);
  std::vector<float>().swap(bekleyen_);
  std::vector<float>().swap(kare_);
}

void Isci::tur() {
  // While off, input is drained so that old audio is not processed later. A loaded runner is kept,
  // which makes switching back on immediate.
  if (!a_.bayrak || !a_.bayrak->ACIK.load()) {
    float f;
    while (a_.giris->pop(f)) {
    }
    // Switching off and on again retries a model given up on.
    if (vazgecti_ && !runner_) {
      vazgecti_ = false;
      asiri_ = 0;
      mesgul_ = 0;
      ses_ = 0;
    }
    a_.uyu(std::chrono::milliseconds(20));
  } else if (!runner_ && !vazgecti_) {
    yukle();
  } else if (!runner_) {
    // Only switching off leaves this state, so the thread naps and looks again.
    a_.uyu(std::chrono::milliseconds(50));
  } else {
    isle();
  }
}

void Isci::yukle() {
  const double bas = a_.saat();
  auto r = a_.kurucu();
  if (auto* h = std::get_if<std::string>(&r)) {
    gunluk("[gurultu] model yuklenemedi, ses ham gececek: model kurulamadi: " + *h);
    // Without this mark the next pass would try the load again at once.
    vazgecti_ = true;
    return;
  }
  runner_ = std::move(std::get<std::unique_ptr<gurultu::Gurultu>>(r));
  const std::size_t hop = runner_->hop();
  bekleyen_.clear();
  // Less than one hop is carried over between passes, so a full intake fits without reallocating.
  bekleyen_.reserve(kEnCokAlinan + 2 * hop);
  // The size of kare_ is also the hop length that isle() uses.
  kare_.assign(hop, 0.0f);
  gunluk("[gurultu] model hazir (" + std::to_string(std::lround((a_.saat() - bas) * 1000.0)) + " ms)");
  if (a_.model_hazir) a_.model_hazir->store(true);
  vazgecti_ = false;
}

void Isci::isle() {
  alinan_.clear();
  float f;
  while (alinan_.size() < kEnCokAlinan && a_.giris->pop(f)) alinan_.push_back(f);
  if (alinan_.empty()) {
    a_.uyu(std::chrono::milliseconds(1));
    return;
  }

  const double t0 = a_.saat();
  bekleyen_.insert(bekleyen_.end(), alinan_.begin(), alinan_.end());
  const std::size_t hop = kare_.size();
  cikan_.clear();
  std::size_t ofset = 0;
  // With a hop of 480, 100 samples carried over and 1000 new ones, two hops run and 140 samples
  // wait for the next pass.
  for (; hop && bekleyen_.size() - ofset >= hop; ofset += hop) {
    if (auto h = runner_->isle(std::span<const float>(bekleyen_.data() + ofset, hop), kare_)) {
      gunluk("[gurultu] cerceve islenemedi: cerceve islenemedi: " + *h);
      // The pass's audio goes: retrying the same hop next pass could fail forever.
      bekleyen_.clear();
      return;
    }
    cikan_.insert(cikan_.end(), kare_.begin(), kare_.end());
  }
  bekleyen_.erase(bekleyen_.begin(), bekleyen_.begin() + static_cast<std::ptrdiff_t>(ofset));

  mesgul_ += a_.saat() - t0;
  ses_ += alinan_.size();
  if (ses_ >= kPencere) {
    // 1.7 s of work for 2 s of audio gives 0.85 and counts as overload. Two such windows in a row
    // end suppression; one lighter window resets the count.
    const double yuk = mesgul_ / (static_cast<double>(ses_) / 48000.0);
    asiri_ = yuk > kYukSiniri ? asiri_ + 1 : 0;
    mesgul_ = 0;
    ses_ = 0;
    if (asiri_ >= 2) {
      gunluk("[gurultu] bu bilgisayar modeli gercek zamanda calistiramiyor; gurultu azaltma birakildi, ses ham "
             "geciyor");
      birak();
      vazgecti_ = true;
      return;
    }
  }

  for (float x : cikan_) {
    (void)a_.sayfa->push(x);
    if (a_.gonder) (void)a_.gonder->push(x);
  }
}

std::optional<std::thread> isci_baslat(IsciAyar a) {
  try {
    return std::thread([a = std::move(a)]() mutable {
      pthread_setname_np(pthread_self(), "quvana-gurultu");
      Isci(std::move(a)).calis();
    });
  } catch (const std::system_error&) {
    return std::nullopt;
  }
}

bool ac(Bayraklar& b, bool acik) {
  b.ACIK.store(acik);
  return b.AKTIF.load();
}

}  // namespace temizlik

void TemizOkuyucu::oku(std::span<float> cikis) {
  const std::size_t n = cikis.size();
  FloatHalka& h = *halka_;
  std::size_t var = h.bekleyen();
  float f;
  // At most 40 ms beyond the block stays queued.
  for (; var > n + 1920; --var)
    if (!h.pop(f)) break;
  // Start only with 15 ms beyond the block queued.
  if (!basladi_) {
    if (var < n + 720) {
      std::fill(cikis.begin(), cikis.end(), 0.0f);
      return;
    }
    basladi_ = true;
  }
  // An underrun silences the whole block and leaves the queued samples in place; playback resumes
  // once the 15 ms cushion is back, 1200 samples for a block of 480.
  if (var < n) {
    basladi_ = false;
    std::fill(cikis.begin(), cikis.end(), 0.0f);
    return;
  }
  for (float& x : cikis)
    if (!h.pop(x)) x = 0.0f;
}

void TemizOkuyucu::bosalt() {
  float f;
  while (halka_->pop(f)) {
  }
  basladi_ = false;
}

}  // namespace audio
