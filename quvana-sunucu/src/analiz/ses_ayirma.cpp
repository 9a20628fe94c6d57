/*
 * Reads a song through FFmpeg, writes its mid and side signals as MP3 files and finds the
 * stretches where the voice band is loud. ayir drives it all: Okuyucu decodes and resamples,
 * handing over blocks of varying length; each block goes to the Mp3Yazici objects that were asked
 * for and through two filters into 10 ms energies, which sesliBolumler turns into stretches once
 * the song has ended. Failures are thrown as AnalizHatasi. An Mp3Yazici must get bitir after its
 * last yaz, or its file lacks the tail.
 */
#include "analiz/ses_ayirma.hpp"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace quvana::sunucu::analiz {

namespace {

constexpr int kHiz = 44100;
constexpr int kKare = kHiz / 100;  // 10 ms

// FFmpeg's free functions take the address of the pointer and null it, so F is called on the local
// copy p and not on the plain pointer a unique_ptr hands over.
template <class T, void (*F)(T**)>
struct Silici {
  void operator()(T* p) const { F(&p); }
};
using Bicim = std::unique_ptr<AVFormatContext, Silici<AVFormatContext, avformat_close_input>>;
using Kodek = std::unique_ptr<AVCodecContext, Silici<AVCodecContext, avcodec_free_context>>;
using Cerceve = std::unique_ptr<AVFrame, Silici<AVFrame, av_frame_free>>;
using Paket = std::unique_ptr<AVPacket, Silici<AVPacket, av_packet_free>>;
using Donusturucu = std::unique_ptr<SwrContext, Silici<SwrContext, swr_free>>;

struct FifoSilici {
  void operator()(AVAudioFifo* f) const { av_audio_fifo_free(f); }
};

// Second-order filter (RBJ cookbook), for the voice band of the energy measure only.
struct Biquad {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  static Biquad yap(bool yuksek, double f) {
    // M_SQRT1_2 as Q gives the flattest pass band, without a peak at the cut-off.
    double w = 2 * M_PI * f / kHiz, c = std::cos(w), a = std::sin(w) / (2 * M_SQRT1_2);
    double a0 = 1 + a;
    Biquad q;
    q.b0 = (yuksek ? (1 + c) : (1 - c)) / 2 / a0;
    q.b1 = (yuksek ? -(1 + c) : (1 - c)) / a0;
    q.b2 = q.b0;
    q.a1 = -2 * c / a0;
    q.a2 = (1 - a) / a0;
    return q;
  }
  double operator()(double x) {
    double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    // The older values must move first, or x1 would be overwritten before x2 takes it. This state
    // carries over between blocks, so one Biquad serves one signal only.
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    return y;
  }
};

// One MP3 file written frame by frame through a sample queue.
class Mp3Yazici {
 public:
  Mp3Yazici(const std::string& yol, int kanal) {
    const AVCodec* kodek = avcodec_find_encoder(AV_CODEC_ID_MP3);
    if (!kodek) throw AnalizHatasi("Bu sunucuda MP3 kodlayıcı yok.");
    AVFormatContext* b = nullptr;
    if (avformat_alloc_output_context2(&b, nullptr, "mp3", yol.c_str()) < 0) throw AnalizHatasi("Çıktı açılamadı.");
    bicim_.reset(b);
    kodlayici_.reset(avcodec_alloc_context3(kodek));
    kodlayici_->sample_rate = kHiz;
    kodlayici_->sample_fmt = AV_SAMPLE_FMT_FLTP;
    av_channel_layout_default(&kodlayici_->ch_layout, kanal);
    kodlayici_->bit_rate = kanal == 1 ? 128000 : 192000;
    kodlayici_->time_base = {1, kHiz};
    if (avcodec_open2(kodlayici_.get(), kodek, nullptr) < 0) throw AnalizHatasi("MP3 kodlayıcı açılamadı.");
    AVStream* akis = avformat_new_stream(b, nullptr);
    avcodec_parameters_from_context(akis->codecpar, kodlayici_.get());
    akis->time_base = kodlayici_->time_base;
    if (avio_open(&b->pb, yol.c_str(), AVIO_FLAG_WRITE) < 0) throw AnalizHatasi("Çıktı yazılamadı.");
    acik_ = true;
    if (avformat_write_header(b, nullptr) < 0) throw AnalizHatasi("Çıktı yazılamadı.");
    // Four seconds is only the starting size; av_audio_fifo_write grows the queue when a block
    // needs more.
    kuyruk_.reset(av_audio_fifo_alloc(AV_SAMPLE_FMT_FLTP, kanal, 4 * kHiz));
    cerceve_.reset(av_frame_alloc());
    paket_.reset(av_packet_alloc());
    kanal_ = kanal;
  }
  // Closes the file when an exception ends the work before bitir; bicim_ frees the context but not
  // the open file.
  ~Mp3Yazici() {
    if (acik_) avio_closep(&bicim_->pb);
  }

  void yaz(float* const* duzlemler, int n) {
    // Blocks vary in length but the encoder wants frame_size samples at a time: with 1152, a block
    // of 4096 gives three frames and leaves 640 queued.
    av_audio_fifo_write(kuyruk_.get(), reinterpret_cast<void**>(const_cast<float**>(duzlemler)), n);
    while (av_audio_fifo_size(kuyruk_.get()) >= kodlayici_->frame_size) kodla(kodlayici_->frame_size);
  }

  // Only the last frame may be shorter than frame_size, so the remainder goes out here. The null
  // frame then makes the encoder give up the packets it still holds, which must be written before
  // the trailer.
  void bitir() {
    if (int kalan = av_audio_fifo_size(kuyruk_.get())) kodla(kalan);
    gonder(nullptr);
    av_write_trailer(bicim_.get());
    avio_closep(&bicim_->pb);
    acik_ = false;
  }

 private:
  void kodla(int n) {
    // The encoder may still hold the previous buffer, so each frame gets a new one; unref also
    // clears the fields, which are then set again.
    av_frame_unref(cerceve_.get());
    cerceve_->nb_samples = n;
    cerceve_->format = AV_SAMPLE_FMT_FLTP;
    cerceve_->sample_rate = kHiz;
    av_channel_layout_copy(&cerceve_->ch_layout, &kodlayici_->ch_layout);
    if (av_frame_get_buffer(cerceve_.get(), 0) < 0) throw AnalizHatasi("Bellek yetmedi.");
    av_audio_fifo_read(kuyruk_.get(), reinterpret_cast<void**>(cerceve_->data), n);
    // Counted in samples, to match the encoder's time base of 1/44100 s.
    cerceve_->pts = pts_;
    pts_ += n;
    gonder(cerceve_.get());
  }
  void gonder(AVFrame* c) {
    if (avcodec_send_frame(kodlayici_.get(), c) < 0) throw AnalizHatasi("Kodlama başarısız.");
    while (avcodec_receive_packet(kodlayici_.get(), paket_.get()) == 0) {
      // avformat_write_header may have changed the stream's time base, so encoder times are
      // converted to it.
      av_packet_rescale_ts(paket_.get(), kodlayici_->time_base, bicim_->streams[0]->time_base);
      paket_->stream_index = 0;
      if (av_interleaved_write_frame(bicim_.get(), paket_.get()) < 0) throw AnalizHatasi("Çıktı yazılamadı.");
    }
  }

  std::unique_ptr<AVFormatContext, void (*)(AVFormatContext*)> bicim_{nullptr, avformat_free_context};
  Kodek kodlayici_;
  std::unique_ptr<AVAudioFifo, FifoSilici> kuyruk_;
  Cerceve cerceve_;
  Paket paket_;
  std::int64_t pts_ = 0;
  int kanal_ = 0;
  bool acik_ = false;
};

// The song's samples, stereo 44.1 kHz float, block by block.
class Okuyucu {
 public:
  explicit Okuyucu(const std::string& yol) {
    AVFormatContext* b = nullptr;
    if (avformat_open_input(&b, yol.c_str(), nullptr, nullptr) < 0) throw AnalizHatasi("Ses dosyası okunamadı.");
    bicim_.reset(b);
    if (avformat_find_stream_info(b, nullptr) < 0) throw AnalizHatasi("Ses dosyası okunamadı.");
    const AVCodec* kodek = nullptr;
    akis_ = av_find_best_stream(b, AVMEDIA_TYPE_AUDIO, -1, -1, &kodek, 0);
    if (akis_ < 0 || !kodek) throw AnalizHatasi("Dosyada ses yok.");
    cozucu_.reset(avcodec_alloc_context3(kodek));
    avcodec_parameters_to_context(cozucu_.get(), b->streams[akis_]->codecpar);
    if (avcodec_open2(cozucu_.get(), kodek, nullptr) < 0) throw AnalizHatasi("Ses dosyası çözülemedi.");
    if (cozucu_->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
      av_channel_layout_default(&cozucu_->ch_layout, cozucu_->ch_layout.nb_channels);
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    SwrContext* s = nullptr;
    if (swr_alloc_set_opts2(&s, &stereo, AV_SAMPLE_FMT_FLTP, kHiz, &cozucu_->ch_layout, cozucu_->sample_fmt,
                            cozucu_->sample_rate, 0, nullptr) < 0 ||
        swr_init(s) < 0) {
      swr_free(&s);
      throw AnalizHatasi("Ses dosyası çözülemedi.");
    }
    donusturucu_.reset(s);
    auto* st = b->streams[akis_];
    // Unknown durations are zero or negative and fall through; with neither known, sure_ stays 0
    // and ayir reports 0 as progress.
    if (st->duration > 0) sure_ = st->duration * av_q2d(st->time_base);
    else if (b->duration > 0) sure_ = b->duration / double(AV_TIME_BASE);
    paket_.reset(av_packet_alloc());
    cerceve_.reset(av_frame_alloc());
  }

  double tahminiSure() const { return sure_; }
  double konum() const { return konum_; }

  // Calls blok(L, R, n) until the song ends.
  template <class F>
  void oku(F&& blok) {
    while (av_read_frame(bicim_.get(), paket_.get()) >= 0) {
      if (paket_->stream_index == akis_) {
        // Serves progress only; the song's real length is counted from samples in ayir.
        if (paket_->pts != AV_NOPTS_VALUE) konum_ = paket_->pts * av_q2d(bicim_->streams[akis_]->time_base);
        if (avcodec_send_packet(cozucu_.get(), paket_.get()) >= 0) al(blok);
      }
      av_packet_unref(paket_.get());
    }
    // At the end of the file the decoder and then the resampler still hold samples; they are
    // emptied in that order, or the song's tail would be missing.
    avcodec_send_packet(cozucu_.get(), nullptr);
    al(blok);
    cevir(nullptr, 0, blok);
  }

 private:
  template <class F>
  void al(F& blok) {
    while (avcodec_receive_frame(cozucu_.get(), cerceve_.get()) == 0) {
      cevir(const_cast<const std::uint8_t**>(cerceve_->extended_data), cerceve_->nb_samples, blok);
      av_frame_unref(cerceve_.get());
    }
  }
  template <class F>
  void cevir(const std::uint8_t** girdi, int n, F& blok) {
    // An upper bound that includes samples the resampler holds back; the true count is m. The
    // buffers are reused, so blok must not keep the pointers.
    int en_cok = swr_get_out_samples(donusturucu_.get(), n);
    if (en_cok <= 0) return;
    sol_.resize(en_cok);
    sag_.resize(en_cok);
    std::uint8_t* cikti[2] = {reinterpret_cast<std::uint8_t*>(sol_.data()), reinterpret_cast<std::uint8_t*>(sag_.data())};
    int m = swr_convert(donusturucu_.get(), cikti, en_cok, girdi, n);
    if (m > 0) blok(sol_.data(), sag_.data(), m);
  }

  Bicim bicim_;
  Kodek cozucu_;
  Donusturucu donusturucu_;
  Paket paket_;
  Cerceve cerceve_;
  int akis_ = -1;
  double sure_ = 0, konum_ = 0;
  std::vector<float> sol_, sag_;
};

}  // namespace

std::vector<Bolum> sesliBolumler(const std::vector<float>& enerji, double kare_sn) {
  std::vector<Bolum> bolumler;
  if (enerji.empty()) return bolumler;
  std::vector<float> sirali = enerji;
  std::sort(sirali.begin(), sirali.end());
  // The levels come from the song itself: the median and the 95th percentile. With 0.04 and 0.20
  // the threshold is 0.04 + 0.25 × 0.16 = 0.08.
  float orta = sirali[sirali.size() / 2];
  float ust = sirali[std::min(sirali.size() - 1, sirali.size() * 95 / 100)];
  // A quarter of the way from the typical level to the loud one; silence never counts.
  float esik = std::max(orta + 0.25f * (ust - orta), 1e-4f);
  if (ust <= orta * 1.2f) esik = std::max(esik, ust * 0.5f);
  for (std::size_t i = 0; i < enerji.size();) {
    if (enerji[i] < esik) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < enerji.size() && enerji[j] >= esik) ++j;
    // j is one past the last loud frame: at 10 ms, frames 100 to 149 give 1.00 to 1.50 s.
    Bolum b{i * kare_sn, j * kare_sn};
    if (!bolumler.empty() && b.bas - bolumler.back().bit < 0.3) bolumler.back().bit = b.bit;
    else bolumler.push_back(b);
    i = j;
  }
  // Runs after the joining, so two 0.10 s sounds 0.2 s apart survive as one stretch of 0.40 s,
  // while a lone one is dropped.
  std::erase_if(bolumler, [](const Bolum& b) { return b.bit - b.bas < 0.15; });
  return bolumler;
}

AyirmaSonucu ayir(const AyirmaIstegi& istek, const std::function<bool(double)>& ilerleme) {
  // Opened first, so an unreadable song fails before any output file is made.
  Okuyucu okuyucu(istek.girdi);
  std::unique_ptr<Mp3Yazici> vokal, muzik;
  if (!istek.vokal_yolu.empty()) vokal = std::make_unique<Mp3Yazici>(istek.vokal_yolu, 1);
  if (!istek.muzik_yolu.empty()) muzik = std::make_unique<Mp3Yazici>(istek.muzik_yolu, 2);

  Biquad alcak = Biquad::yap(false, 4000), yuksek = Biquad::yap(true, 200);
  std::vector<float> orta, yan, eksi_yan, enerji;
  // Kept outside the lambda because energy frames of 441 samples run across block borders.
  double kare_toplam = 0;
  int kare_dolu = 0;
  std::int64_t toplam = 0;
  const std::int64_t en_cok = static_cast<std::int64_t>(istek.en_uzun_sn * kHiz);
  double son_bildirim = -1;

  okuyucu.oku([&](const float* L, const float* R, int n) {
    // Checked on samples, since the file's stated duration may be missing: 1200 s allows
    // 52,920,000 of them.
    if (toplam + n > en_cok) throw AnalizHatasi("Şarkı çok uzun.");
    orta.resize(n), yan.resize(n), eksi_yan.resize(n);
    for (int i = 0; i < n; ++i) {
      orta[i] = 0.5f * (L[i] + R[i]);
      // A sound equal in both channels cancels here and stays whole in orta; L 0.6 and R 0.2 give
      // 0.2 here and 0.4 there.
      yan[i] = 0.5f * (L[i] - R[i]);
      eksi_yan[i] = -yan[i];
      double v = yuksek(alcak(orta[i]));
      kare_toplam += v * v;
      if (++kare_dolu == kKare) {
        enerji.push_back(static_cast<float>(std::sqrt(kare_toplam / kKare)));
        kare_toplam = 0;
        kare_dolu = 0;
      }
    }
    if (vokal) {
      float* d[1] = {orta.data()};
      vokal->yaz(d, n);
    }
    if (muzik) {
      float* d[2] = {yan.data(), eksi_yan.data()};
      muzik->yaz(d, n);
    }
    toplam += n;
    double t = okuyucu.tahminiSure() > 0 ? std::clamp(okuyucu.konum() / okuyucu.tahminiSure(), 0.0, 1.0) : 0;
    // Reports in steps of at least one percent; son_bildirim starts at -1 so that the first block
    // reports too.
    if (t - son_bildirim >= 0.01) {
      son_bildirim = t;
      if (!ilerleme(t)) throw AnalizHatasi("İptal edildi.");
    }
  });
  if (toplam == 0) throw AnalizHatasi("Ses dosyası okunamadı.");
  if (vokal) vokal->bitir();
  if (muzik) muzik->bitir();

  AyirmaSonucu s;
  s.sure = static_cast<double>(toplam) / kHiz;
  s.bolumler = sesliBolumler(enerji, 0.01);
  return s;
}

}  // namespace quvana::sunucu::analiz
