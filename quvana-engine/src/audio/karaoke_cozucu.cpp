/*
 * Decodes an audio file held in memory to interleaved stereo floats with FFmpeg. cozucu_ac()
 * recognises the container from its leading bytes, connects the library to a cursor over the data,
 * picks the first audio stream and opens an allowed decoder for it. After that, sonraki() reads
 * one packet per call and appends what it decodes, with Ic::al() collecting the frames and
 * Ic::ekle() converting and trimming them. ara() moves the demuxer to a point at or before the
 * wanted time and leaves a target sample, up to which ekle() discards.
 */
#include "audio/karaoke_cozucu.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <string_view>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace karaoke {

namespace {

constexpr int kOkumaTamponu = 64 * 1024;
// Demuxers and decoders the media library may use for an upload; nothing else.
constexpr const char* kKaplar = "mov,mp3,ogg,flac,wav";
// These are decoder names, while izinli_kodek() checks codec ids; a new format has to be added to
// both.
constexpr const char* kCozuculer =
    "aac,mp3float,mp3,vorbis,flac,pcm_u8,pcm_s16le,pcm_s16be,pcm_s24le,pcm_s24be,pcm_s32le,pcm_s32be,"
    "pcm_f32le,pcm_f32be,pcm_f64le,pcm_f64be";

bool izinli_kodek(AVCodecID id) {
  switch (id) {
    case AV_CODEC_ID_AAC:
    case AV_CODEC_ID_MP3:
    case AV_CODEC_ID_VORBIS:
    case AV_CODEC_ID_FLAC:
    case AV_CODEC_ID_PCM_U8:
    case AV_CODEC_ID_PCM_S16LE:
    case AV_CODEC_ID_PCM_S16BE:
    case AV_CODEC_ID_PCM_S24LE:
    case AV_CODEC_ID_PCM_S24BE:
    case AV_CODEC_ID_PCM_S32LE:
    case AV_CODEC_ID_PCM_S32BE:
    case AV_CODEC_ID_PCM_F32LE:
    case AV_CODEC_ID_PCM_F32BE:
    case AV_CODEC_ID_PCM_F64LE:
    case AV_CODEC_ID_PCM_F64BE:
      return true;
    default:
      return false;
  }
}

std::string hata_metni(int kod) {
  char b[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(kod, b, sizeof b);
  return b;
}

// Text that would run past the end of the data compares as unequal, so callers need no length
// check of their own.
bool esit(std::span<const std::uint8_t> v, std::size_t o, const char* s) {
  const std::size_t n = std::strlen(s);
  return v.size() >= o + n && std::memcmp(v.data() + o, s, n) == 0;
}

// Length in bytes of the MPEG-1/2/2.5 layer III frame whose header starts at
// `o`, or 0 when there is no such header.
std::size_t mp3_kare(std::span<const std::uint8_t> v, std::size_t o) {
  if (v.size() < o + 4) return 0;
  const std::uint8_t b1 = v[o + 1], b2 = v[o + 2];
  if (v[o] != 0xFF || (b1 & 0xE0) != 0xE0) return 0;
  const int surum = (b1 >> 3) & 3;  // 0: 2.5, 1: reserved, 2: 2, 3: 1
  const int katman = (b1 >> 1) & 3;
  const int bit_i = b2 >> 4, hiz_i = (b2 >> 2) & 3, dolgu = (b2 >> 1) & 1;
  // Layer bits 01 mean layer III. Bit rate index 0 gives no rate to compute a length from, while
  // 15 and rate index 3 are invalid and would also read past the tables below.
  if (surum == 1 || katman != 1 || bit_i == 0 || bit_i == 15 || hiz_i == 3) return 0;
  static constexpr int kBit1[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
  static constexpr int kBit2[] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
  static constexpr int kHiz[] = {44100, 48000, 32000};
  // MPEG-2 halves the MPEG-1 rates and 2.5 quarters them: 44100 becomes 22050 or 11025.
  const int hiz = kHiz[hiz_i] >> (surum == 3 ? 0 : surum == 2 ? 1 : 2);
  const int bit = (surum == 3 ? kBit1 : kBit2)[bit_i] * 1000;
  // A frame holds 1152 samples in MPEG-1 and 576 otherwise; divided by 8 bits per byte that gives
  // 144 and 72. At 128 kbit/s and 44100 Hz, 144 * 128000 / 44100 rounds down to 417 bytes, or 418
  // with padding.
  const int katsayi = surum == 3 ? 144 : 72;
  return static_cast<std::size_t>(katsayi * bit / hiz + dolgu);
}

// Read position over the shared file bytes. The library keeps a pointer to this object, so it must
// stay at one address while the I/O context exists.
struct Imlec {
  ArcBytes veri;
  std::int64_t konum = 0;
};

int imlec_oku(void* o, std::uint8_t* b, int n) {
  auto* i = static_cast<Imlec*>(o);
  const auto boy = static_cast<std::int64_t>(i->veri->size());
  // A seek may have left the position beyond the end, which reads as end of file.
  if (i->konum >= boy) return AVERROR_EOF;
  const int k = static_cast<int>(std::min<std::int64_t>(n, boy - i->konum));
  std::memcpy(b, i->veri->data() + i->konum, static_cast<std::size_t>(k));
  i->konum += k;
  return k;
}

std::int64_t imlec_ara(void* o, std::int64_t ofset, int nereden) {
  auto* i = static_cast<Imlec*>(o);
  const auto boy = static_cast<std::int64_t>(i->veri->size());
  // The force bit is only a hint added to the mode and would spoil the comparisons below.
  nereden &= ~AVSEEK_FORCE;
  // A question about the total size; the position must not move.
  if (nereden == AVSEEK_SIZE) return boy;
  std::int64_t yeni;
  if (nereden == SEEK_SET)
    yeni = ofset;
  else if (nereden == SEEK_CUR)
    yeni = i->konum + ofset;
  else if (nereden == SEEK_END)
    yeni = boy + ofset;
  else
    return AVERROR(EINVAL);
  if (yeni < 0) return AVERROR(EINVAL);
  i->konum = yeni;
  return yeni;
}

}  // namespace

namespace {

// Bytes taken by an ID3v2 tag at the start, 0 without one. The tag may stand
// before MP3 and FLAC data; the library skips it too.
std::size_t id3_boyu(std::span<const std::uint8_t> v) {
  if (!esit(v, 0, "ID3") || v.size() < 10) return 0;
  // The size is stored as four groups of 7 bits: bytes 0, 0, 2, 1 give 2 * 128 + 1 = 257, so the
  // tag takes 267 bytes with its header, or 277 when the footer flag is set.
  const std::size_t boy = (std::size_t{v[6] & 0x7Fu} << 21) | (std::size_t{v[7] & 0x7Fu} << 14) |
                          (std::size_t{v[8] & 0x7Fu} << 7) | std::size_t{v[9] & 0x7Fu};
  return 10 + boy + ((v[5] & 0x10) ? 10 : 0);
}

// Does no bounds check; the caller must have made sure that four bytes exist at `o`.
std::uint32_t be32(std::span<const std::uint8_t> v, std::size_t o) {
  return (std::uint32_t{v[o]} << 24) | (std::uint32_t{v[o + 1]} << 16) | (std::uint32_t{v[o + 2]} << 8) | v[o + 3];
}

}  // namespace

// Samples of encoder delay plus padding, from the information block in the first MP3 frame.
// Returns 0 when no frame is found in the first 4096 bytes after the tag, or when the block is
// absent or cut short.
std::int64_t mp3_bosluk(std::span<const std::uint8_t> v) {
  const std::size_t bas = id3_boyu(v);
  for (std::size_t o = bas; o < std::min(v.size(), bas + 4096); ++o) {
    if (mp3_kare(v, o) == 0) continue;
    const bool mpeg1 = ((v[o + 1] >> 3) & 3) == 3, mono = (v[o + 3] >> 6) == 3;
    // The block follows the 4-byte header and the side information, whose size depends on version
    // and channel mode: 36 bytes into the frame for MPEG-1 stereo.
    std::size_t p = o + 4 + (mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17));
    if (!(esit(v, p, "Xing") || esit(v, p, "Info")) || v.size() < p + 8) return 0;
    const std::uint32_t bayrak = be32(v, p + 4);
    p += 8;
    // The flags tell which optional fields are present: frame count, byte count, a 100-byte seek
    // table and quality. Each one moves the encoder's fields further on.
    if (bayrak & 1) p += 4;
    if (bayrak & 2) p += 4;
    if (bayrak & 4) p += 100;
    if (bayrak & 8) p += 4;
    if (v.size() < p + 24) return 0;
    // Two 12-bit numbers share three bytes: 24 05 00 in hex gives a delay of 0x240 = 576 and a
    // padding of 0x500 = 1280, 1856 samples together.
    const std::uint32_t dp = (std::uint32_t{v[p + 21]} << 16) | (std::uint32_t{v[p + 22]} << 8) | v[p + 23];
    return static_cast<std::int64_t>((dp >> 12) + (dp & 0xFFF));
  }
  return 0;
}

// Returns the demuxer name for the data, or null when nothing matches. After an ID3 tag only FLAC
// and MP3 are considered.
const char* kap_tani(std::span<const std::uint8_t> v) {
  const std::size_t o = id3_boyu(v);
  const bool id3 = o > 0;
  if (o == 0 && esit(v, 4, "ftyp")) return "mov";
  if (o == 0 && esit(v, 0, "OggS")) return "ogg";
  if (o == 0 && esit(v, 0, "RIFF") && esit(v, 8, "WAVE")) return "wav";
  if (esit(v, o, "fLaC")) return "flac";
  // MP3: a frame header right there, confirmed by the next one when the data
  // reaches it; after an ID3 tag a little padding is allowed.
  const std::size_t son = id3 ? std::min(v.size(), o + 4096) : std::min(v.size(), o + 1);
  for (std::size_t p = o; p < son; ++p) {
    const std::size_t n = mp3_kare(v, p);
    if (n == 0) continue;
    // With a 417-byte frame at offset 0, the next header is checked once 421 bytes exist; shorter
    // data is accepted on its single header.
    if (v.size() < p + n + 4 || mp3_kare(v, p + n) != 0) return "mp3";
    if (!id3) return nullptr;
  }
  return nullptr;
}

struct AcikDosya::Ic {
  // Handed to the I/O context by address, so Ic lives behind a unique_ptr and is not moved.
  Imlec imlec;
  AVIOContext* io = nullptr;
  AVFormatContext* fmt = nullptr;
  AVCodecContext* kod = nullptr;
  AVPacket* paket = nullptr;
  AVFrame* kare = nullptr;
  SwrContext* swr = nullptr;
  // The frame format, channel count and rate that `swr` was built for; ekle() rebuilds it when a
  // frame differs.
  int swr_bicim = -1;
  int swr_kanal = -1;
  int swr_hiz = -1;
  std::vector<float> ara_tampon;
  int parca = -1;
  std::uint32_t hiz = 0;
  double sure = 0;
  std::int64_t bas_zaman = 0;     // the stream's start, in its time base
  std::int64_t kirp_hedef = -1;   // after a seek: first sample to keep
  std::int64_t toplam_kare = -1;  // the track's length in samples, when known
  std::int64_t sonraki_konum = 0; // where the next decoded frame starts; -1 unknown
  bool bosaltildi = false;        // decoder drained at the end of the stream

  ~Ic() {
    swr_free(&swr);
    av_frame_free(&kare);
    av_packet_free(&paket);
    avcodec_free_context(&kod);
    avformat_close_input(&fmt);
    // Comes after the demuxer is closed, which leaves a custom I/O context to its owner. The
    // buffer is freed through `io` because the library may have replaced the one first given.
    if (io) {
      av_freep(&io->buffer);
      avio_context_free(&io);
    }
  }

  // Appends one decoded frame as stereo pairs; false on a conversion error.
  bool ekle(std::vector<float>& stereo) {
    const int C = std::max(1, kare->ch_layout.nb_channels);
    if (!swr || swr_bicim != kare->format || swr_kanal != C || swr_hiz != kare->sample_rate) {
      swr_free(&swr);
      AVChannelLayout duzen{};
      if (kare->ch_layout.nb_channels > 0)
        av_channel_layout_copy(&duzen, &kare->ch_layout);
      else
        av_channel_layout_default(&duzen, 1);
      const int hiz = kare->sample_rate > 0 ? kare->sample_rate : static_cast<int>(this->hiz);
      // Layout and rate are the same on both sides, so only the sample format changes, to
      // interleaved float, and no samples are held back for resampling.
      const int r = swr_alloc_set_opts2(&swr, &duzen, AV_SAMPLE_FMT_FLT, hiz, &duzen,
                                        static_cast<AVSampleFormat>(kare->format), hiz, 0, nullptr);
      av_channel_layout_uninit(&duzen);
      if (r < 0 || swr_init(swr) < 0) {
        swr_free(&swr);
        return false;
      }
      swr_bicim = kare->format;
      swr_kanal = C;
      swr_hiz = kare->sample_rate;
    }
    const int n = kare->nb_samples;
    if (n <= 0) return true;
    ara_tampon.resize(static_cast<std::size_t>(n) * static_cast<std::size_t>(C));
    auto* cikis = reinterpret_cast<std::uint8_t*>(ara_tampon.data());
    const int m = swr_convert(swr, &cikis, n, const_cast<const std::uint8_t**>(kare->extended_data), n);
    if (m < 0) return false;

    // Where this frame sits in the track, in samples from its start.
    std::int64_t bas = sonraki_konum;
    const std::int64_t pts = kare->best_effort_timestamp;
    if (pts != AV_NOPTS_VALUE)
      bas = av_rescale_q(pts - bas_zaman, fmt->streams[parca]->time_base, AVRational{1, static_cast<int>(hiz)});
    sonraki_konum = bas >= 0 || pts != AV_NOPTS_VALUE ? bas + m : -1;
    std::int64_t atla = 0, son = m;
    if (kirp_hedef >= 0) {
      if (pts != AV_NOPTS_VALUE || bas >= 0) {
        // With a target of 48000, a 1024-sample frame at 47500 loses its first 500 samples, while
        // one at 46000 is dropped whole and the target stays set.
        atla = std::clamp<std::int64_t>(kirp_hedef - bas, 0, m);
        if (atla == m) return true;  // wholly before the target: keep waiting
      }
      kirp_hedef = -1;
    }
    // Encoder padding past the announced length is not music.
    if (toplam_kare >= 0 && bas >= 0) son = std::clamp<std::int64_t>(toplam_kare - bas, atla, m);
    stereo.reserve(stereo.size() + 2 * static_cast<std::size_t>(son - atla));
    for (std::int64_t i = atla; i < son; ++i) {
      const float* f = ara_tampon.data() + i * C;
      stereo.push_back(f[0]);
      // Mono is doubled; of more than two channels the first two are kept.
      stereo.push_back(C > 1 ? f[1] : f[0]);
    }
    return true;
  }

  // Takes every frame the decoder holds. Returns 0, or an error that ends the stream.
  int al(std::vector<float>& stereo) {
    for (;;) {
      const int r = avcodec_receive_frame(kod, kare);
      // Both are normal ends: the decoder wants another packet, or it has been fully drained.
      if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return 0;
      if (r == AVERROR_INVALIDDATA) continue;
      if (r < 0) return r;
      const bool ok = ekle(stereo);
      av_frame_unref(kare);
      if (!ok) return AVERROR(EINVAL);
    }
  }
};

AcikDosya::AcikDosya(std::unique_ptr<Ic> ic) : ic_(std::move(ic)) {}
AcikDosya::~AcikDosya() = default;
double AcikDosya::sure_sn() const { return ic_->sure; }
std::uint32_t AcikDosya::hiz() const { return ic_->hiz; }
int AcikDosya::parca() const { return ic_->parca; }

// Appends to `stereo` without clearing it. `blok` can come back with nothing added, for example
// while frames before a seek target are dropped, so the caller should go on until `bitti` or
// `hata`.
AcikDosya::Sonuc AcikDosya::sonraki(std::vector<float>& stereo, std::string& hata) {
  Ic& c = *ic_;
  if (c.bosaltildi) return Sonuc::bitti;
  const int r = av_read_frame(c.fmt, c.paket);
  if (r < 0) {
    // End of the data: drain what the decoder still holds.
    c.bosaltildi = true;
    const std::size_t once = stereo.size();
    // A null packet tells the decoder that no more input follows, so it releases the frames it has
    // been holding.
    if (avcodec_send_packet(c.kod, nullptr) >= 0) c.al(stereo);
    return stereo.size() > once ? Sonuc::blok : Sonuc::bitti;
  }
  if (c.paket->stream_index != c.parca) {
    // The packet is reused for each read, so its data is released on this path too.
    av_packet_unref(c.paket);
    return Sonuc::atla;
  }
  const int g = avcodec_send_packet(c.kod, c.paket);
  av_packet_unref(c.paket);
  // A damaged packet is passed over and decoding goes on with the next one.
  if (g == AVERROR_INVALIDDATA) return Sonuc::atla;
  if (g < 0 && g != AVERROR(EAGAIN)) {
    hata = hata_metni(g);
    return Sonuc::hata;
  }
  const int a = c.al(stereo);
  if (a < 0) {
    hata = hata_metni(a);
    return Sonuc::hata;
  }
  return Sonuc::blok;
}

void AcikDosya::ara(double sn) {
  Ic& c = *ic_;
  // Written as a negation so that NaN also becomes 0.
  if (!(sn >= 0)) sn = 0;
  const AVStream* st = c.fmt->streams[c.parca];
  const double tb = av_q2d(st->time_base);
  const double ts_d = sn / tb;
  const std::int64_t ts =
      c.bas_zaman + (ts_d >= 9.0e18 ? std::int64_t{INT64_MAX / 2} : static_cast<std::int64_t>(std::floor(ts_d)));
  // The upper limit equals the target, so the demuxer may land early but not late; ekle() cuts the
  // surplus.
  if (avformat_seek_file(c.fmt, c.parca, INT64_MIN, ts, ts, 0) < 0)
    av_seek_frame(c.fmt, c.parca, ts, AVSEEK_FLAG_BACKWARD);
  // Drops frames from the old position and lets a decoder that was already drained accept packets
  // again.
  avcodec_flush_buffers(c.kod);
  c.bosaltildi = false;
  const double hedef = sn * c.hiz;
  // At 44100 Hz, 1.5 seconds gives sample 66150. Huge values are capped because converting them to
  // an integer would be undefined.
  c.kirp_hedef = hedef >= 9.0e18 ? INT64_MAX / 2 : static_cast<std::int64_t>(std::llround(hedef));
}

std::variant<std::unique_ptr<AcikDosya>, std::string> cozucu_ac(ArcBytes veri) {
  // The library's own console messages would only repeat what we report.
  static std::once_flag sessiz;
  std::call_once(sessiz, [] { av_log_set_level(AV_LOG_FATAL); });
  auto c = std::make_unique<AcikDosya::Ic>();
  // Missing data becomes an empty file, so the cursor has something to point at and recognition
  // fails in the ordinary way.
  c->imlec.veri = veri ? std::move(veri) : std::make_shared<const std::vector<std::uint8_t>>();

  const char* kap = kap_tani(*c->imlec.veri);
  const AVInputFormat* bicim = kap ? av_find_input_format(kap) : nullptr;
  if (!bicim) return "dosya tanınmadı: " + hata_metni(AVERROR_INVALIDDATA);

  // Allocated with the library's allocator because the library may free or replace it. Until the
  // I/O context exists it belongs to this function, hence the separate av_free() below.
  auto* tampon = static_cast<std::uint8_t*>(av_malloc(kOkumaTamponu));
  if (!tampon) return "dosya tanınmadı: " + hata_metni(AVERROR(ENOMEM));
  c->io = avio_alloc_context(tampon, kOkumaTamponu, 0, &c->imlec, imlec_oku, nullptr, imlec_ara);
  if (!c->io) {
    av_free(tampon);
    return "dosya tanınmadı: " + hata_metni(AVERROR(ENOMEM));
  }
  c->fmt = avformat_alloc_context();
  if (!c->fmt) return "dosya tanınmadı: " + hata_metni(AVERROR(ENOMEM));
  c->fmt->pb = c->io;
  c->fmt->flags |= AVFMT_FLAG_CUSTOM_IO;
  AVDictionary* sec = nullptr;
  av_dict_set(&sec, "format_whitelist", kKaplar, 0);
  av_dict_set(&sec, "codec_whitelist", kCozuculer, 0);
  const int r = avformat_open_input(&c->fmt, nullptr, bicim, &sec);
  av_dict_free(&sec);
  if (r < 0) return "dosya tanınmadı: " + hata_metni(r);  // the library freed the context
  // Some containers (MP3, FLAC) learn the rate from the first packets; the
  // decoders the library may open for that are held to the same list.
  avformat_find_stream_info(c->fmt, nullptr);

  for (unsigned i = 0; i < c->fmt->nb_streams; ++i) {
    const AVCodecParameters* p = c->fmt->streams[i]->codecpar;
    if (c->parca < 0 && p->codec_type == AVMEDIA_TYPE_AUDIO && p->codec_id != AV_CODEC_ID_NONE)
      c->parca = static_cast<int>(i);
    else
      c->fmt->streams[i]->discard = AVDISCARD_ALL;
  }
  if (c->parca < 0) return std::string("dosyada ses yok");
  AVStream* st = c->fmt->streams[c->parca];
  if (st->codecpar->sample_rate <= 0) return std::string("örnekleme hızı bilinmiyor");
  c->hiz = static_cast<std::uint32_t>(st->codecpar->sample_rate);
  c->bas_zaman = st->start_time != AV_NOPTS_VALUE ? st->start_time : 0;
  if (st->duration != AV_NOPTS_VALUE && st->duration > 0) {
    // For example, 423360000 ticks of 1/14112000 s are 30 seconds, or 1323000 samples at 44100 Hz;
    // with an MP3 gap of 1856 that leaves 1321144.
    c->toplam_kare = av_rescale_q(st->duration, st->time_base, AVRational{1, static_cast<int>(c->hiz)});
    // The MP3 reader counts whole frames; the music is that less the
    // encoder's delay and padding, which the decoder trims.
    if (std::string_view(kap) == "mp3") c->toplam_kare = std::max<std::int64_t>(0, c->toplam_kare - mp3_bosluk(*c->imlec.veri));
    c->sure = static_cast<double>(c->toplam_kare) / c->hiz;
  }

  const AVCodec* kodek = izinli_kodek(st->codecpar->codec_id) ? avcodec_find_decoder(st->codecpar->codec_id) : nullptr;
  if (!kodek) return "çözücü yok: " + hata_metni(AVERROR_DECODER_NOT_FOUND);
  c->kod = avcodec_alloc_context3(kodek);
  if (!c->kod) return "çözücü yok: " + hata_metni(AVERROR(ENOMEM));
  int k = avcodec_parameters_to_context(c->kod, st->codecpar);
  if (k >= 0) {
    // The decoder needs the time unit to move a frame's timestamp when it trims leading samples,
    // and ekle() places frames by those timestamps.
    c->kod->pkt_timebase = st->time_base;
    k = avcodec_open2(c->kod, kodek, nullptr);
  }
  if (k < 0) return "çözücü yok: " + hata_metni(k);
  c->paket = av_packet_alloc();
  c->kare = av_frame_alloc();
  if (!c->paket || !c->kare) return "çözücü yok: " + hata_metni(AVERROR(ENOMEM));
  return std::make_unique<AcikDosya>(std::move(c));
}

}  // namespace karaoke
