/*
 * Keeps a loopback TCP connection to Quvana Connect and mirrors the state it reports, exchanging
 * one JSON object per line. The background thread runs dongu, which reads the connection file,
 * hands it to baglan_ve_konus until the link ends, then cleans up and waits before retrying.
 * Incoming lines go through mesaj_isle into durum_, which durum_json copies out for replies.
 * Commands from other threads write through gonder on a duplicate of the socket. Separate mutexes
 * guard the state, the writer and the mix.
 */
#include "connect.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "json_derinlik.hpp"
#include "log.hpp"

namespace connect_istemci {

namespace {

using Saat = std::chrono::steady_clock;
using namespace std::chrono_literals;

// One line may hold at most 1 MiB, its line feed included.
constexpr std::size_t satir_siniri = 1'048'576;
// Indexed by Durum::asama, so the order must follow that enum.
constexpr const char* ASAMALAR[] = {"bekleniyor", "baglaniyor", "bagli", "uyumsuz", "mesgul"};

// JSON has no NaN or infinity, so such values become null.
json f32(float f) { return std::isfinite(f) ? json(static_cast<double>(f)) : json(nullptr); }

// The parser and code-built values may store a non-negative integer as unsigned or signed; both
// pass, while 2.0 does not.
bool isaretsiz_mi(const json& j) { return j.is_number_unsigned() || (j.is_number_integer() && j.get<std::int64_t>() >= 0); }

// 0 and 1 both give 1; everything else, such as 2, 7, -1 or a text, gives 2.
std::uint8_t kanal_oku(const json& j) { return isaretsiz_mi(j) && j.get<std::uint64_t>() < 2 ? 1 : 2; }

std::vector<Serit> seritler_oku(const json& dizi) {
  std::vector<Serit> v;
  for (const auto& o : dizi) {
    // An entry without a text kimlik is skipped, since later updates find their strip by it. Other
    // fields that are missing or of the wrong type just fall back to empty, zero or false.
    if (!o.is_object() || !o.contains("kimlik") || !o["kimlik"].is_string()) continue;
    Serit s;
    s.kimlik = o["kimlik"];
    auto metin = [&](const char* k) { return o.contains(k) && o[k].is_string() ? o[k].get<std::string>() : ""; };
    auto sayi = [&](const char* k) { return o.contains(k) && o[k].is_number() ? o[k].get<float>() : 0.0f; };
    auto bayrak = [&](const char* k) { return o.contains(k) && o[k].is_boolean() && o[k].get<bool>(); };
    s.ad = metin("ad");
    s.giris_kipi = metin("giris_kipi");
    if (o.contains("fx") && o["fx"].is_object()) s.fx = o["fx"];
    s.denge = sayi("denge");
    s.seviye_db = sayi("seviye_db");
    s.quvana = bayrak("quvana");
    s.sessiz = bayrak("sessiz");
    s.a1 = bayrak("a1");
    s.a2 = bayrak("a2");
    s.dinle = bayrak("dinle");
    s.kanal = o.contains("kanal") ? kanal_oku(o["kanal"]) : 2;
    v.push_back(std::move(s));
  }
  return v;
}

std::uint32_t u32_veya(const json& o, const char* k, std::uint32_t varsayilan) {
  return o.contains(k) && isaretsiz_mi(o[k]) ? static_cast<std::uint32_t>(o[k].get<std::uint64_t>()) : varsayilan;
}
std::string metin_veya_bos(const json& o, const char* k) {
  return o.contains(k) && o[k].is_string() ? o[k].get<std::string>() : "";
}

// Only bellek is required; without it the result is empty, which stands for no audio. The return
// path in donus is judged the same way, and losing it does not lose the rest.
std::optional<Ses> ses_oku(const json& j) {
  if (!j.is_object() || !j.contains("bellek") || !j["bellek"].is_string()) return std::nullopt;
  Ses s;
  s.bellek = j["bellek"];
  s.olay = metin_veya_bos(j, "olay");
  s.ornek_hizi = u32_veya(j, "ornek_hizi", 48000);
  s.yuva_sayisi = u32_veya(j, "yuva_sayisi", 16);
  s.halka_kare = u32_veya(j, "halka_kare", 4096);
  if (j.contains("donus") && j["donus"].is_object() && j["donus"].contains("bellek") &&
      j["donus"]["bellek"].is_string()) {
    const auto& d = j["donus"];
    s.donus = Donus{d["bellek"], metin_veya_bos(d, "olay"), u32_veya(d, "halka_kare", 4096)};
  }
  return s;
}

// Applies a partial update: a key that is absent or has the wrong type leaves the field as it was,
// whereas seritler_oku would reset it to a default.
void serit_guncelle(Serit& s, const json& a) {
  auto bayrak = [&](const char* k, bool& b) {
    if (a.contains(k) && a[k].is_boolean()) b = a[k];
  };
  auto metin = [&](const char* k, std::string& m) {
    if (a.contains(k) && a[k].is_string()) m = a[k];
  };
  auto sayi = [&](const char* k, float& f) {
    if (a.contains(k) && a[k].is_number()) f = a[k].get<float>();
  };
  bayrak("quvana", s.quvana);
  bayrak("sessiz", s.sessiz);
  bayrak("a1", s.a1);
  bayrak("a2", s.a2);
  bayrak("dinle", s.dinle);
  metin("giris_kipi", s.giris_kipi);
  metin("ad", s.ad);
  sayi("denge", s.denge);
  sayi("seviye_db", s.seviye_db);
  if (a.contains("kanal") && isaretsiz_mi(a["kanal"])) s.kanal = kanal_oku(a["kanal"]);
  // Effects are merged key by key, so those not mentioned keep their settings.
  if (a.contains("fx") && a["fx"].is_object())
    for (const auto& [k, v] : a["fx"].items()) s.fx[k] = v;
}

// The sequence check of "genel" and "degisti": false when the message is stale.
bool sira_gecer(Durum& d, const json& m) {
  // A message without a usable number, or with 0, is accepted and does not move the counter.
  if (!m.contains("sira") || !isaretsiz_mi(m["sira"])) return true;
  auto s = m["sira"].get<std::uint64_t>();
  if (s == 0) return true;
  // With 7 as the last number seen, 7 is dropped and 9 is accepted; gaps are allowed.
  if (s <= d.sira) return false;
  d.sira = s;
  return true;
}

json serit_json(const Serit& s) {
  return {{"kimlik", s.kimlik}, {"ad", s.ad},       {"kanal", s.kanal},          {"quvana", s.quvana},
          {"sessiz", s.sessiz}, {"a1", s.a1},       {"a2", s.a2},                {"dinle", s.dinle},
          {"giris_kipi", s.giris_kipi}, {"denge", f32(s.denge)}, {"seviye_db", f32(s.seviye_db)}, {"fx", s.fx}};
}

json ses_json(const std::optional<Ses>& s) {
  // The key stays present in the reply, with null for no audio; donus below follows the same rule.
  if (!s) return nullptr;
  json donus = nullptr;
  if (s->donus) donus = {{"bellek", s->donus->bellek}, {"olay", s->donus->olay}, {"halka_kare", s->donus->halka_kare}};
  return {{"bellek", s->bellek},         {"olay", s->olay},           {"ornek_hizi", s->ornek_hizi},
          {"yuva_sayisi", s->yuva_sayisi}, {"halka_kare", s->halka_kare}, {"donus", donus}};
}

std::string sistem_hatasi(int e) { return std::strerror(e); }

}  // namespace

std::optional<BaglantiDosyasi> dosya_oku(std::string_view metin) {
  while (metin.starts_with("\xEF\xBB\xBF")) metin.remove_prefix(3);
  json j = quvana::ortak::json_oku(metin);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  // The range is tested on the 64-bit value, before the port is narrowed to 16 bits.
  auto tam = [&](const char* k, std::uint64_t alt, std::uint64_t ust) {
    return j.contains(k) && isaretsiz_mi(j[k]) && j[k].get<std::uint64_t>() >= alt && j[k].get<std::uint64_t>() <= ust;
  };
  // The pid has to be valid for the file to count, but it is not passed on.
  if (!tam("protokol", 1, UINT64_MAX) || !tam("port", 0, 65535) || !tam("pid", 0, 4294967295u)) return std::nullopt;
  if (!j.contains("anahtar") || !j["anahtar"].is_string()) return std::nullopt;
  return BaglantiDosyasi{static_cast<std::uint16_t>(j["port"].get<std::uint64_t>()), j["anahtar"]};
}

Istemci::Istemci(std::filesystem::path klasor) : klasor_(std::move(klasor)) {}

// Returns nothing on success and an error text otherwise.
std::optional<std::string> Istemci::gonder(const json& mesaj) {
  // Compact output escapes line breaks inside strings, so the added line feed is the only one and
  // ends the message. Invalid UTF-8 is replaced, as dump would otherwise throw.
  std::string satir = mesaj.dump(-1, ' ', false, json::error_handler_t::replace);
  satir += '\n';
  // Held until the whole line is out, so a heartbeat and a command from another thread cannot mix
  // their bytes.
  std::lock_guard l(yazici_mu_);
  if (yazici_ < 0) return std::string("Quvana Connect bağlı değil");
  std::size_t giden = 0;
  while (giden < satir.size()) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE, which
    // would by default end the process. A short write is continued from giden.
    ssize_t n = send(yazici_, satir.data() + giden, satir.size() - giden, MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EINTR) continue;
      return "Quvana Connect'e yazılamadı: " + sistem_hatasi(errno);
    }
    giden += static_cast<std::size_t>(n);
  }
  return std::nullopt;
}

void Istemci::mesaj_isle(const json& m) {
  if (!m.is_object() || !m.contains("tip") || !m["tip"].is_string()) return;
  const std::string tip = m["tip"];
  std::lock_guard l(durum_mu_);
  auto& d = durum_;
  if (tip == "merhaba") {
    d.sunucu = metin_veya_bos(m, "sunucu");
    d.yetenekler.clear();
    if (m.contains("yetenekler") && m["yetenekler"].is_array())
      for (const auto& y : m["yetenekler"])
        if (y.is_string()) d.yetenekler.push_back(y);
    d.asama = bagli;
    d.hata.clear();
    gunluk::log("[connect] baglandi: " + d.sunucu);
  } else if (tip == "durum") {
    // A full snapshot sets the counter without comparing it, so numbering may restart lower after
    // a reconnect.
    d.sira = m.contains("sira") && isaretsiz_mi(m["sira"]) ? m["sira"].get<std::uint64_t>() : 0;
    d.seritler = m.contains("seritler") && m["seritler"].is_array() ? seritler_oku(m["seritler"]) : std::vector<Serit>{};
    d.ses = m.contains("ses") ? ses_oku(m["ses"]) : std::nullopt;
    d.dinleme_cikis = metin_veya_bos(m, "dinleme_cikis");
  } else if (tip == "genel") {
    if (!sira_gecer(d, m)) return;
    if (m.contains("alanlar") && m["alanlar"].is_object() && m["alanlar"].contains("dinleme_cikis") &&
        m["alanlar"]["dinleme_cikis"].is_string())
      d.dinleme_cikis = m["alanlar"]["dinleme_cikis"];
  } else if (tip == "degisti") {
    if (!sira_gecer(d, m)) return;
    // A null or unusable "ses" clears the audio details; a missing key leaves them alone.
    if (m.contains("ses")) d.ses = ses_oku(m["ses"]);
    // A new list is installed before the field changes below, which therefore apply to the new
    // entries.
    if (m.contains("seritler") && m["seritler"].is_array()) d.seritler = seritler_oku(m["seritler"]);
    std::string serit = metin_veya_bos(m, "serit");
    if (m.contains("alanlar") && m["alanlar"].is_object()) {
      for (auto& s : d.seritler)
        if (s.kimlik == serit) {
          serit_guncelle(s, m["alanlar"]);
          break;
        }
    }
  } else if (tip == "tamam") {
    // A success only clears an earlier refusal; errors about the connection itself stay visible.
    if (d.hata.size() >= 31 && d.hata.starts_with("Quvana Connect isteği reddetti")) d.hata.clear();
  } else if (tip == "red") {
    d.hata = "Quvana Connect isteği reddetti: " +
             (m.contains("sebep") && m["sebep"].is_string() ? m["sebep"].get<std::string>() : "bilinmeyen sebep");
  } else if (tip == "hata") {
    std::string kod = metin_veya_bos(m, "kod");
    // The stages mesgul and uyumsuz outlast the disconnect that follows, because dongu resets only
    // lower ones. The page can then go on showing the cause between attempts.
    if (kod == "mesgul") {
      d.asama = mesgul;
      d.hata = "Quvana Connect'e başka bir Quvana penceresi bağlı.";
    } else if (kod == "anahtar") {
      d.asama = bekleniyor;
      d.hata = "Quvana Connect bağlantıyı reddetti (anahtar). Connect'i yeniden başlat.";
    } else if (kod == "protokol") {
      d.asama = uyumsuz;
      d.hata = "Quvana Connect ile Quvana'nın sürümleri uyuşmuyor. İkisini de güncelle.";
    } else {
      d.asama = bekleniyor;
      d.hata = "Quvana Connect hata verdi: " + kod;
    }
  } else if (tip == "aktarim_sonucu") {
    d.son_aktarim = m;
  }
}

json Istemci::durum_json() {
  Durum d;
  {
    // Copying under the lock keeps the file check and the JSON building below from holding up the
    // reader thread.
    std::lock_guard l(durum_mu_);
    d = durum_;
  }
  // Any stage past waiting counts as installed; the disk is looked at only while waiting. The
  // error_code form of exists keeps a failed lookup from throwing.
  bool kurulu = d.asama != bekleniyor;
  if (!kurulu) {
    if (const char* pf = std::getenv("ProgramFiles")) {
      std::error_code e;
      kurulu = std::filesystem::exists(std::filesystem::path(pf) / "Quvana Connect" / "Quvana Connect.exe", e);
    }
  }
  auto seritler = json::array();
  for (const auto& s : d.seritler) seritler.push_back(serit_json(s));
  return {{"asama", ASAMALAR[d.asama]},
          {"sunucu", d.sunucu},
          {"yetenekler", d.yetenekler},
          {"seritler", seritler},
          {"ses", ses_json(d.ses)},
          {"sira", d.sira},
          {"hata", d.hata},
          {"kurulu", kurulu},
          {"son_aktarim", d.son_aktarim ? *d.son_aktarim : json(nullptr)},
          {"tepe", f32(std::bit_cast<float>(tepe_.load()))},
          {"dinleme_cikis", d.dinleme_cikis}};
}

void Istemci::son_aktarimi_sil() {
  std::lock_guard l(durum_mu_);
  durum_.son_aktarim.reset();
}

void Istemci::karisim_ayarla(const std::vector<komut::ConnectKarisimi>& seritler) {
  std::lock_guard l(karisim_mu_);
  // Entries not named in this call keep their earlier gain and pan.
  for (const auto& s : seritler) karisim_[s.kimlik] = {s.gain, s.pan};
}

std::map<std::string, std::pair<float, float>> Istemci::karisim() {
  std::lock_guard l(karisim_mu_);
  return karisim_;
}

void Istemci::yaziciyi_birak() {
  std::lock_guard l(yazici_mu_);
  if (yazici_ >= 0) close(yazici_);
  // The value -1 makes gonder report "not connected" instead of writing to a closed descriptor.
  yazici_ = -1;
}

// Blocks for as long as the connection lives and returns the reason it ended, which dongu logs.
std::string Istemci::baglan_ve_konus(const BaglantiDosyasi& dosya) {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return "baglanilamadi: " + sistem_hatasi(errno);
  // Closes the reading descriptor on every return path. The writing duplicate is not covered;
  // yaziciyi_birak closes it.
  struct Kapat {
    int fd;
    ~Kapat() { close(fd); }
  } kapat{fd};

  sockaddr_in adres{};
  adres.sin_family = AF_INET;
  adres.sin_port = htons(dosya.port);
  adres.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Connect with a 2 s limit.
  int bayrak = fcntl(fd, F_GETFL);
  // A blocking connect could wait far longer than the limit, so the socket is non-blocking until
  // poll has answered.
  fcntl(fd, F_SETFL, bayrak | O_NONBLOCK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&adres), sizeof adres) != 0) {
    if (errno != EINPROGRESS) return "baglanilamadi: " + sistem_hatasi(errno);
    pollfd p{fd, POLLOUT, 0};
    int n = poll(&p, 1, 2000);
    if (n == 0) return "baglanilamadi: " + sistem_hatasi(ETIMEDOUT);
    int hata = 0;
    socklen_t boy = sizeof hata;
    // A failed connect also makes the socket writable, so only SO_ERROR tells success from
    // failure.
    getsockopt(fd, SOL_SOCKET, SO_ERROR, &hata, &boy);
    if (n < 0 || hata) return "baglanilamadi: " + sistem_hatasi(n < 0 ? errno : hata);
  }
  // Back to blocking mode, where the receive time-out set below takes effect.
  fcntl(fd, F_SETFL, bayrak);
  int bir = 1;
  // Sends short lines at once instead of waiting to merge them with later data.
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &bir, sizeof bir);
  // Wakes recv every 250 ms on a quiet line, so the heartbeat and silence checks keep running.
  timeval zaman{0, 250'000};
  if (setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &zaman, sizeof zaman) != 0) return sistem_hatasi(errno);
  // Both descriptors refer to one socket, but the writer can be closed under yazici_mu_ without
  // touching the one being read.
  int yazici = fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (yazici < 0) return sistem_hatasi(errno);
  {
    std::lock_guard l(yazici_mu_);
    if (yazici_ >= 0) close(yazici_);
    yazici_ = yazici;
  }

  if (auto h = gonder({{"tip", "merhaba"}, {"protokol", 1}, {"anahtar", dosya.anahtar}, {"istemci", "Quvana 0.1.0"}}))
    return *h;

  auto son_satir = Saat::now();
  auto son_nabiz = Saat::now();
  bool selamlandi = false;
  std::string satir;
  std::vector<char> tampon(8192);
  std::size_t tampon_bas = 0, tampon_son = 0;
  for (;;) {
    auto simdi = Saat::now();
    if (simdi - son_nabiz >= 1s) {
      son_nabiz = simdi;
      // Heartbeats begin only after the other side's "merhaba" has arrived.
      if (selamlandi)
        if (auto h = gonder({{"tip", "nabiz"}})) return *h;
    }
    // Only a complete line renews son_satir; a trickle of bytes without a line feed does not keep
    // the connection alive.
    if (simdi - son_satir >= 3s) return "Quvana Connect 3 sn yanit vermedi; baglanti koptu sayildi";

    // Read up to a line feed; a time-out goes back for the heartbeat with the partial line kept.
    bool tam = false, bitti = false;
    while (!tam) {
      // One recv may bring several lines, so the buffer is used up before more is read.
      if (tampon_bas == tampon_son) {
        ssize_t n = recv(fd, tampon.data(), tampon.size(), 0);
        if (n < 0) {
          if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) break;
          return "okuma: " + sistem_hatasi(errno);
        }
        if (n == 0) {
          bitti = true;
          break;
        }
        tampon_bas = 0;
        tampon_son = static_cast<std::size_t>(n);
      }
      auto* bas = tampon.data() + tampon_bas;
      auto* lf = static_cast<char*>(std::memchr(bas, '\n', tampon_son - tampon_bas));
      // With "abc\nde" in the buffer, 4 bytes complete this line and "de" starts the next one.
      std::size_t al = lf ? static_cast<std::size_t>(lf - bas) + 1 : tampon_son - tampon_bas;
      satir.append(bas, al);
      tampon_bas += al;
      tam = lf != nullptr;
      // A line that can no longer fit is not buffered further.
      if (!tam && satir.size() > satir_siniri) return "Quvana Connect.ten cok uzun mesaj";
    }
    // Catches a line whose last piece, line feed included, took it past the limit.
    if ((tam || bitti) && satir.size() > satir_siniri) return "Quvana Connect.ten cok uzun mesaj";
    if (bitti && !tam) return "Quvana Connect baglantiyi kapatti";
    if (!tam) continue;
    son_satir = Saat::now();
    json m = quvana::ortak::json_oku(satir);
    satir.clear();
    // A line that is not JSON is skipped, though it has already counted as a sign of life.
    if (m.is_discarded()) continue;
    if (m.is_object() && m.contains("tip") && m["tip"] == "merhaba") selamlandi = true;
    mesaj_isle(m);
  }
}

// Never returns. The connection file is read again before each attempt, so a changed port or key
// is picked up.
void Istemci::dongu() {
  auto bekleme = 1s;
  for (;;) {
    std::optional<BaglantiDosyasi> dosya;
    {
      std::ifstream f(klasor_ / "baglanti.json", std::ios::binary);
      if (f) {
        std::stringstream s;
        s << f.rdbuf();
        dosya = dosya_oku(s.str());
      }
    }
    if (!dosya) {
      {
        std::lock_guard l(durum_mu_);
        durum_.asama = bekleniyor;
        durum_.ses.reset();
      }
      std::this_thread::sleep_for(1s);
      continue;
    }
    {
      std::lock_guard l(durum_mu_);
      // Only a waiting state becomes connecting; a busy or mismatch notice stays until a message
      // changes it.
      if (durum_.asama == bekleniyor) durum_.asama = baglaniyor;
    }
    std::string neden = baglan_ve_konus(*dosya);
    gunluk::log("[connect] " + neden);
    // Back-off: 2 s, 4 s, then 5 s; a good connection does not reset it.
    bekleme = bekleme >= 3s ? 5s : bekleme * 2;
    // Done before the wait, so that commands fail at once in the meantime.
    yaziciyi_birak();
    // Zero bits are also 0.0f, the form in which durum_json reads the peak.
    tepe_.store(0);
    {
      std::lock_guard l(durum_mu_);
      if (durum_.asama < uyumsuz) durum_.asama = bekleniyor;
      durum_.ses.reset();
    }
    std::this_thread::sleep_for(bekleme);
  }
}

Istemci& ISTEMCI() {
  // Created once, on first use, and never freed, because the detached thread uses it until the
  // process ends.
  static Istemci* istemci = [] {
    auto* i = new Istemci(gunluk::kullanici_klasoru() / "QuvanaConnect");
    try {
      std::thread t([i] { i->dongu(); });
      pthread_setname_np(t.native_handle(), "quvana-connect");
      // If the thread cannot be started, the exception is swallowed and callers still get the
      // object, without a connection.
      t.detach();
    } catch (const std::system_error&) {
    }
    return i;
  }();
  return *istemci;
}

json connect_durum() { return {{"type", "connect_durum"}, {"durum", ISTEMCI().durum_json()}}; }

namespace {
// The "hata" key exists only on failure. Success means the line was handed to the socket; a
// refusal arrives later as "red" and shows up in the state.
json tamam(const std::optional<std::string>& hata) {
  json j = {{"type", "connect_tamam"}};
  if (hata) j["hata"] = *hata;
  return j;
}
}  // namespace

json connect_ayarla(const std::string& serit, const json& alanlar) {
  auto& i = ISTEMCI();
  return tamam(i.gonder({{"tip", "ayarla"}, {"istek", i.istek_al()}, {"serit", serit}, {"alanlar", alanlar}}));
}

json connect_ayarla_genel(const json& alanlar) {
  auto& i = ISTEMCI();
  return tamam(i.gonder({{"tip", "ayarla_genel"}, {"istek", i.istek_al()}, {"alanlar", alanlar}}));
}

json connect_voicemeeter() {
  auto& i = ISTEMCI();
  auto n = i.istek_al();
  // Cleared before sending, because a quick answer could otherwise be wiped as if it were the old
  // result.
  i.son_aktarimi_sil();
  return tamam(i.gonder({{"tip", "voicemeeter_aktar"}, {"istek", n}}));
}

json connect_karisim(const std::vector<komut::ConnectKarisimi>& seritler) {
  // The mix is kept in this process; nothing is sent to Connect, so this works without a
  // connection too.
  ISTEMCI().karisim_ayarla(seritler);
  return {{"type", "connect_tamam"}};
}

}  // namespace connect_istemci
