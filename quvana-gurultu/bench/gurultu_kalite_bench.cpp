// The stored model on the held-out set (voices and noises never used in training),
// per noise kind: SI-SDR before and after, its improvement, and the SNR while
// someone speaks; beside it Speex's classical preprocessor (libspeexdsp) on the
// same files. Then the real-time factor of the stored model on one core.
#include <sched.h>
#include <speex/speex_preprocess.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "gurultu.hpp"
#include "olcum.hpp"
#include "temizle.hpp"
#include "wav.hpp"

namespace {

constexpr std::size_t kHop = 480;

// Ends the program when the file cannot be read, so callers get samples or do not return. The rate
// and channel count are dropped.
std::vector<float> oku(const std::string& ad) {
  auto w = gurultu::wav_oku(std::string(QUVANA_GURULTU_SINAMA) + "/" + ad);
  if (auto* h = std::get_if<std::string>(&w)) {
    std::fprintf(stderr, "%s\n", h->c_str());
    std::exit(1);
  }
  return std::get<gurultu::Wav>(w).ornek;
}

// The delay (0 to 50 ms) that lines `cikan` up best with `temiz`.
std::size_t hizala(std::span<const float> temiz, std::span<const float> cikan) {
  std::size_t en_iyi = 0;
  // Starts below any real correlation, so delay 0 is taken first even when its sum is negative.
  // The strict comparison then keeps the shortest delay among equals.
  double en_buyuk = -1e300;
  for (std::size_t d = 0; d <= 2400; ++d) {
    double t = 0;
    for (std::size_t i = 0; i + d < cikan.size() && i < temiz.size(); ++i) t += double(temiz[i]) * cikan[i + d];
    if (t > en_buyuk) en_buyuk = t, en_iyi = d;
  }
  return en_iyi;
}

// Speex's denoiser at its defaults, 10 ms frames of 16-bit samples.
std::vector<float> speex(std::span<const float> giris) {
  // The state adapts from frame to frame, so one is made per recording and the frames must go
  // through it in order.
  SpeexPreprocessState* s = speex_preprocess_state_init(static_cast<int>(kHop), 48000);
  int acik = 1;
  speex_preprocess_ctl(s, SPEEX_PREPROCESS_SET_DENOISE, &acik);
  std::vector<float> cikis(giris.size(), 0.f);
  std::vector<spx_int16_t> kare(kHop);
  // Handles full frames only. Of 1000 samples the first 960 are processed and the last 40 stay
  // zero in the output.
  for (std::size_t k = 0; k + kHop <= giris.size(); k += kHop) {
    // Clamping comes before scaling, since a sample beyond full scale would not fit in 16 bits.
    // The same factor of 32767 is used on the way back, which keeps the level unchanged.
    for (std::size_t i = 0; i < kHop; ++i)
      kare[i] = static_cast<spx_int16_t>(std::lround(std::clamp(giris[k + i], -1.f, 1.f) * 32767.f));
    speex_preprocess_run(s, kare.data());
    for (std::size_t i = 0; i < kHop; ++i) cikis[k + i] = static_cast<float>(kare[i]) / 32767.f;
  }
  speex_preprocess_state_destroy(s);
  return cikis;
}

// Holds sums of per-file dB values; they become means when they are divided by n for printing.
struct Toplam {
  int n = 0;
  double giris = 0, model = 0, speex = 0, model_snr = 0, speex_snr = 0, giris_snr = 0, seviye = 0;
};

}  // namespace

int main() {
  cpu_set_t bir;
  CPU_ZERO(&bir);
  CPU_SET(0, &bir);
  sched_setaffinity(0, sizeof bir, &bir);

  const auto arsiv = gurultu::gomulu_arsiv();
  if (arsiv.empty()) {
    std::printf("this build carries no model archive\n");
    return 1;
  }
  const std::size_t gecikme = std::get<std::size_t>(gurultu::gecikme(arsiv));
  std::ifstream liste(QUVANA_GURULTU_SINAMA "/liste.txt");
  std::map<std::string, Toplam> turler;
  Toplam orta;  // every noise kind at 0-10 dB
  double model_sn = 0, ses_sn = 0;
  std::optional<std::size_t> speex_gecikme;  // measured on the first file, then kept
  std::string satir;
  while (std::getline(liste, satir)) {
    std::istringstream s(satir);
    std::string tur, snr, temiz_ad, gurultulu_ad;
    // Fields are separated by white space, so kinds and file names cannot contain any. The snr
    // field is read to get past it to the names.
    s >> tur >> snr >> temiz_ad >> gurultulu_ad;
    const auto temiz = oku(temiz_ad), gurultulu = oku(gurultulu_ad);
    // A fresh runner per recording keeps what it learned from one file out of the next.
    auto r = gurultu::kur(arsiv, gurultu::Ayarlar{});
    if (auto* h = std::get_if<std::string>(&r)) {
      std::printf("set-up failed: %s\n", h->c_str());
      return 1;
    }
    // The clock covers the run over the samples alone; set-up, file reading and Speex stay outside
    // the real-time factor.
    const auto t0 = std::chrono::steady_clock::now();
    auto c = gurultu::temizle(*std::get<0>(r), gurultulu, gecikme);
    model_sn += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ses_sn += static_cast<double>(gurultulu.size()) / 48000.0;
    if (auto* h = std::get_if<std::string>(&c)) {
      std::printf("run failed: %s\n", h->c_str());
      return 1;
    }
    const auto& model = std::get<std::vector<float>>(c);
    auto sp = speex(gurultulu);
    // Measuring once holds the delay equal for the whole set, so Speex's scores do not depend on a
    // separate alignment for each file.
    if (!speex_gecikme) speex_gecikme = hizala(temiz, sp);
    sp.erase(sp.begin(), sp.begin() + static_cast<std::ptrdiff_t>(*speex_gecikme));
    // Cutting the delay shortened the signal; zeros at the end bring it back to the reference's
    // length.
    sp.resize(temiz.size(), 0.f);
    // Books the file under its own kind and, unless that is clean speech, under the overall row as
    // well. The map creates a kind's row when it is first met.
    for (Toplam* t : {&turler[tur], tur == "temiz" ? nullptr : &orta}) {
      if (!t) continue;
      t->n++;
      t->giris += gurultu::si_sdr(temiz, gurultulu);
      t->model += gurultu::si_sdr(temiz, model);
      t->speex += gurultu::si_sdr(temiz, sp);
      t->giris_snr += gurultu::konusma_snr(temiz, gurultulu);
      t->model_snr += gurultu::konusma_snr(temiz, model);
      t->speex_snr += gurultu::konusma_snr(temiz, sp);
      double e_temiz = 0, e_model = 0;
      // Indexes the model's output by the reference's length, so a noisy file must be at least as
      // long as its clean one.
      for (std::size_t i = 0; i < temiz.size(); ++i) e_temiz += double(temiz[i]) * temiz[i], e_model += double(model[i]) * model[i];
      // Compares energies, so an output at half the amplitude has a quarter of the energy and
      // counts as -6.02 dB.
      t->seviye += 10.0 * std::log10((e_model + 1e-20) / (e_temiz + 1e-20));
    }
  }
  // Also keeps the division by orta.n below from meeting zero; a list of clean speech alone ends
  // here too.
  if (orta.n == 0) {
    std::printf("no held-out mixtures in " QUVANA_GURULTU_SINAMA "\n");
    return 1;
  }
  std::printf("Speex's delay, taken off its output: %zu samples\n", speex_gecikme.value_or(0));
  std::printf("held-out set, mean per kind (SI-SDR and speech-only SNR in dB; inputs at 0, 5, 10 dB SNR)\n");
  std::printf("%-10s %3s | %8s | %8s %8s | %8s %8s | %8s %8s %8s\n", "kind", "n", "SI-SDR in", "model", "speex",
              "+model", "+speex", "SNR in", "model", "speex");
  auto yaz = [](const std::string& ad, const Toplam& t) {
    const double n = t.n;
    std::printf("%-10s %3d | %8.2f | %8.2f %8.2f | %8.2f %8.2f | %8.2f %8.2f %8.2f\n", ad.c_str(), t.n, t.giris / n,
                t.model / n, t.speex / n, (t.model - t.giris) / n, (t.speex - t.giris) / n, t.giris_snr / n,
                t.model_snr / n, t.speex_snr / n);
  };
  for (const auto& [ad, t] : turler) yaz(ad, t);
  yaz("all noisy", orta);
  // The mean improvement equals the difference of the two sums over n: sums of 50 and 140 over 10
  // files give 9 dB.
  std::printf("SI-SDR improvement at 0-10 dB input      %8.2f dB (goal >= 8)\n", (orta.model - orta.giris) / orta.n);
  if (auto it = turler.find("temiz"); it != turler.end())
    std::printf("clean speech: SI-SDR of the output %8.2f dB, level change %+.2f dB (loss goal <= 0.5 dB)\n",
                it->second.model / it->second.n, it->second.seviye / it->second.n);
  // Total running time over total audio length, so long recordings weigh more than short ones. 2
  // seconds for 40 seconds of audio gives 0.05.
  std::printf("real-time factor of the stored model (one core) %8.4f (goal <= 0.1)\n", model_sn / ses_sn);
  return 0;
}
