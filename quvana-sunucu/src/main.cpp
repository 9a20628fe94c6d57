// quvana-sunucu: the embedded default backend (accounts, tree database).
#include "ag/sunucu.hpp"

#if __has_include("stun/stun_yanitlayici.hpp")
#include "stun/stun_yanitlayici.hpp"
// QUVANA_STUN exists only when the header is found, and the responder block in main is compiled
// under it. In a build without it, --stun-port is still accepted but starts nothing.
#define QUVANA_STUN 1
#endif
#if __has_include("aktarici/aktarici.hpp")
#include "aktarici/aktarici.hpp"
#include "aktarici/tarayici_yuzu.hpp"
// This plays the same part for the relay block near the end of main: without the headers
// --aktarici-port is parsed and then has no effect.
#define QUVANA_AKTARICI 1
#endif

#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <iostream>
#include <string>

using namespace quvana::sunucu;

namespace {

// The numbers here are plain text, not taken from the settings, so a changed default must be
// edited in both places. For example 26214400 is the 25u << 20 that main gives dosya_siniri.
const char* KULLANIM =
    "kullanim: quvana-sunucu [secenekler]\n"
    "  --veri=DIZIN          veri klasoru (varsayilan $XDG_DATA_HOME/quvana-sunucu)\n"
    "  --adres=IP            dinlenecek adres (varsayilan 127.0.0.1)\n"
    "  --port=N              HTTP ve WebSocket portu (varsayilan 7850; 0 = bos bir port)\n"
    "  --kurallar=DOSYA      erisim kurallari (varsayilan depodaki kurallar.json)\n"
    "  --koken=KOKEN         sayfalarina izin verilen koken (tekrarlanabilir; * = hepsi)\n"
    "  --genel-adres=URL     e-postalardaki baglantilarin adresi\n"
    "  --ileti-siniri=BAYT   bir WebSocket iletisinin siniri (varsayilan 1048576)\n"
    "  --http-siniri=BAYT    bir HTTP govdesinin siniri (varsayilan 65536)\n"
    "  --dinleme-siniri=N    bir baglantinin dinleyici siniri (varsayilan 2000)\n"
    "  --kullanici-siniri=BAYT  bir hesabin users/{uid} agacinin siniri (varsayilan 16777216)\n"
    "  --parola-en-az=N      en kisa parola (varsayilan 8)\n"
    "  --dosya-siniri=BAYT   yuklenen bir dosyanin siniri (varsayilan 26214400)\n"
    "  --kayit-siniri=N      bir adresten 10 dakikada en cok kayit (varsayilan 60)\n"
    "  --analiz-siniri=BAYT  /analiz'e gonderilen sarki formunun siniri (varsayilan 67108864)\n"
    "  --stun-port=N         STUN Binding yanitlayicisi, UDP (varsayilan 3478; 0 = bos bir port; yok = kapali)\n"
    "  --aktarici-port=N     aktarma servisi, UDP (varsayilan 3479; 0 = bos bir port; yok = kapali)\n"
    "  --nabiz-gunde=N       bir adresten gunde en cok kullanim sinyali (varsayilan 300)\n"
    "  --yukleme-gunde=N     bir hesabin gunde en cok yuklemesi (varsayilan 100)\n"
    "  --yukleme-gunde-bayt=BAYT  bir hesabin gunde en cok yukleme bayti (varsayilan 268435456)\n"
    "  --bos-yer=BAYT        yuklemelerin ve kayitlarin diskte biraktigi yer (varsayilan 268435456)\n"
    "  --adres-baglanti=N    bir istemci adresinin acik baglanti siniri (varsayilan 256; 0 = sinirsiz)\n"
    "  --baslik-suresi=SN    bir istegin basliginin gelme suresi (varsayilan 10)\n"
    "  --site=DIZIN          / adresinde sunulan sayfa (varsayilan depodaki sayfa/dist; bos = yok)\n"
    "  --turn=HOST:PORT      /turn'un sure sinirli kimlik verdigi TURN sunucusu (varsayilan yok)\n"
    "  --turn-sirri=DOSYA    TURN sunucusuyla ortak sir (varsayilan DIZIN/turn.sirri; yoksa yapilir)\n"
    "  --test                test denetimi yollarini ac (/test/...)\n"
    "  --yonetici=UID        hesabi global yonetici yap ve cik (sunucu kapaliyken)\n";

// Matches only the joined form: "--port=80" fits, "--port" followed by "80" does not. Because the
// "=" is part of the prefix, "yukleme-gunde" cannot swallow "--yukleme-gunde-bayt=5". An empty
// value still counts as a match, and deger is left alone on a mismatch.
bool secenek(const std::string& a, const char* ad, std::string& deger) {
  std::string on = std::string("--") + ad + "=";
  if (a.rfind(on, 0) != 0) return false;
  deger = a.substr(on.size());
  return true;
}

// Ends the process with status 2 instead of returning when the value is unusable, so callers need
// no error check.
std::size_t sayi(const std::string& ad, const std::string& d) {
  try {
    std::size_t i = 0;
    auto v = std::stoull(d, &i);
    // The whole text must be used up: for "10k" parsing stops at i = 2 while the size is 3, so it
    // is refused. Text without digits and overflow make stoull throw, and both land in the same
    // message.
    if (i == d.size()) return v;
  } catch (...) {
  }
  std::cerr << "quvana-sunucu: --" << ad << " bir sayi olmali\n";
  std::exit(2);
}

}  // namespace

// Options are read first, then the data folder is prepared, and only then is anything opened
// inside it. The exit status is 2 for a bad option, 1 when startup or the running server fails,
// and 0 after help, after --yonetici or after a normal stop.
int main(int argc, char** argv) {
  ::umask(077);  // the database, key and mail stay private to the server's user
  SunucuAyarlari ayar;
  ayar.site_dizini = QUVANA_SITE_VARSAYILAN;
  Sinirlar sinir;
  HesapAyarlari hesap;
  std::string yonetici;
  std::string veri, kurallar_dosyasi = QUVANA_KURALLAR_VARSAYILAN, genel, turn_sirri_dosyasi;
  TurnAyarlari turn;
  bool koken_verildi = false;
  std::size_t dosya_siniri = 25u << 20;
  std::optional<unsigned short> stun_port = 3478, aktarici_port = 3479;
  // An empty optional means the service is off, while 0 is passed on as a request for a free port.
  // Larger numbers are clamped before the narrowing cast, so 70000 becomes 65535 and does not wrap
  // to 4464.
  auto udpPort = [](const std::string& ad, const std::string& d) -> std::optional<unsigned short> {
    if (d == "yok") return std::nullopt;
    return static_cast<unsigned short>(std::min<std::size_t>(sayi(ad, d), 65535));
  };
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i], d;
    if (a == "--help" || a == "-h") {
      std::cout << KULLANIM;
      return 0;
    } else if (secenek(a, "veri", d)) veri = d;
    else if (secenek(a, "adres", d)) ayar.adres = d;
    else if (secenek(a, "port", d)) ayar.port = static_cast<unsigned short>(std::min<std::size_t>(sayi("port", d), 65535));
    else if (secenek(a, "kurallar", d)) kurallar_dosyasi = d;
    else if (secenek(a, "koken", d)) {
      // The first --koken drops the preset origins and later ones add to the list; without the
      // flag each repeat would erase the one before it.
      if (!koken_verildi) ayar.kokenler.clear();
      koken_verildi = true;
      ayar.kokenler.push_back(d);
    } else if (secenek(a, "genel-adres", d)) genel = d;
    else if (secenek(a, "ileti-siniri", d)) sinir.ileti_bayt = sayi("ileti-siniri", d);
    else if (secenek(a, "http-siniri", d)) ayar.http_govde = sayi("http-siniri", d);
    else if (secenek(a, "dinleme-siniri", d)) sinir.dinleme_sayisi = sayi("dinleme-siniri", d);
    else if (secenek(a, "kullanici-siniri", d)) sinir.kullanici_bayt = sayi("kullanici-siniri", d);
    else if (secenek(a, "parola-en-az", d)) hesap.parola_en_az = sayi("parola-en-az", d);
    else if (secenek(a, "stun-port", d)) stun_port = udpPort("stun-port", d);
    else if (secenek(a, "aktarici-port", d)) aktarici_port = udpPort("aktarici-port", d);
    else if (secenek(a, "dosya-siniri", d)) dosya_siniri = sayi("dosya-siniri", d);
    else if (secenek(a, "kayit-siniri", d)) ayar.kayit_siniri = sayi("kayit-siniri", d);
    else if (secenek(a, "analiz-siniri", d)) ayar.analiz_govde = sayi("analiz-siniri", d);
    else if (secenek(a, "site", d)) ayar.site_dizini = d;
    else if (secenek(a, "nabiz-gunde", d)) ayar.nabiz_adres.adet = sayi("nabiz-gunde", d);
    else if (secenek(a, "yukleme-gunde", d)) ayar.yukleme_gunde.adet = sayi("yukleme-gunde", d);
    else if (secenek(a, "yukleme-gunde-bayt", d)) ayar.yukleme_gunde.bayt = sayi("yukleme-gunde-bayt", d);
    else if (secenek(a, "bos-yer", d)) ayar.bos_yer = sayi("bos-yer", d);
    else if (secenek(a, "adres-baglanti", d)) ayar.adres_baglanti = sayi("adres-baglanti", d);
    else if (secenek(a, "baslik-suresi", d)) ayar.baslik_suresi = std::chrono::seconds(std::max<std::size_t>(1, sayi("baslik-suresi", d)));
    else if (secenek(a, "turn", d)) turn.adres = d;
    else if (secenek(a, "turn-sirri", d)) turn_sirri_dosyasi = d;
    else if (a == "--test") ayar.test = true;
    else if (secenek(a, "yonetici", d)) yonetici = d;
    else {
      std::cerr << "quvana-sunucu: bilinmeyen secenek " << a << "\n" << KULLANIM;
      return 2;
    }
  }
  if (koken_verildi) {
    // The app's own origins stay allowed next to the ones given.
    for (const char* k : {"qvapp://localhost", "http://127.0.0.1:1420", "http://localhost:1420"})
      ayar.kokenler.emplace_back(k);
  }
  // An XDG_DATA_HOME that is set but empty counts as unset. Without HOME as well, the folder ends
  // up below the current directory.
  if (veri.empty()) {
    const char* x = std::getenv("XDG_DATA_HOME");
    const char* h = std::getenv("HOME");
    veri = x && *x ? std::string(x) + "/quvana-sunucu" : std::string(h ? h : ".") + "/.local/share/quvana-sunucu";
  }
  // An existing folder is tightened too: it holds the signing key and the accounts.
  if (::mkdir(veri.c_str(), 0700) != 0 && errno != EEXIST) {
    // mkdir creates just the last path component, so a missing parent folder also ends here. An
    // existing entry passes with EEXIST and is examined next.
    std::cerr << "quvana-sunucu: veri klasoru acilamadi: " << veri << "\n";
    return 1;
  }
  struct stat st {};
  // lstat looks at the entry itself, so a symbolic link is refused even when it points to a
  // folder; stat would have reported the target. The type is checked before chmod, which does
  // follow links.
  if (::lstat(veri.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || ::chmod(veri.c_str(), 0700) != 0) {
    std::cerr << "quvana-sunucu: veri klasoru bir klasor degil ya da izni daraltilamadi: " << veri << "\n";
    return 1;
  }
  // Every connection is a descriptor: use what the system allows.
  struct rlimit rl {};
  // Only the soft limit moves, up to the hard one, which needs no privilege. A failure is not
  // fatal: the server goes on with the limit it had.
  if (::getrlimit(RLIMIT_NOFILE, &rl) == 0 && rl.rlim_cur < rl.rlim_max) {
    rl.rlim_cur = rl.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &rl);
  }

  try {
    std::string hata;
    // A null result means the rules could not be loaded, with the reason left in hata. This comes
    // before the --yonetici branch, so that mode needs a loadable rules file too.
    auto kurallar = Kurallar::dosyadan(kurallar_dosyasi, hata);
    if (!kurallar) {
      std::cerr << "quvana-sunucu: kurallar: " << hata << "\n";
      return 1;
    }
    // This branch returns before any socket is opened. It works on the database file directly,
    // which is why the usage text asks for the server to be stopped.
    if (!yonetici.empty()) {
      // Global administrators are data only the operator sets: the profile flag the rules
      // read (never writable through the socket) and the list notifications go to.
      auto depo = sqliteDepo(veri + "/quvana.db");
      // Checking the account first keeps a mistyped uid from creating a profile and a list entry
      // for nobody.
      if (!depo->hesapUid(yonetici)) {
        std::cerr << "quvana-sunucu: boyle bir hesap yok: " << yonetici << "\n";
        return 1;
      }
      // Starts empty for an account that has no stored profile. Otherwise the stored one replaces
      // it whole, so that writing it back with the flag added keeps its other fields.
      nlohmann::json profil = nlohmann::json::object();
      for (auto& [yol, b] : depo->belgeleriYukle())
        if (yol == "users/" + yonetici && b.is_object()) profil = std::move(b);
      profil["isGlobalAdmin"] = true;
      // The flag and the list entry are written inside one toplu call, since both have to name the
      // same administrator.
      depo->toplu([&] {
        depo->belgeYaz("users/" + yonetici, profil);
        depo->agacYaz({"global_admins", yonetici}, true);
      });
      std::cout << "quvana-sunucu: " << yonetici << " global yonetici\n";
      return 0;
    }
    auto anahtar = imzaAnahtariYukle(veri);
    auto depo = sqliteDepo(veri + "/quvana.db");
    hesap.posta_dizini = veri + "/posta";

    // The hint of 1 tells Asio that a single thread runs this context, which fits the one io.run()
    // below. Running it from more threads would break that promise, and the handlers here take no
    // locks.
    boost::asio::io_context io{1};
    auto saniye = [] {
      return static_cast<std::int64_t>(
          std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
    };
    // From here on the order of declaration matters: locals are destroyed in reverse, so sunucu
    // goes before the accounts, files and database it was built with, and io outlives them.
    Hesaplar hesaplar(*depo, anahtar, hesap, saniye);
    Dosyalar dosyalar({veri + "/dosyalar", dosya_siniri});
    ayar.guncelleme_dizini = veri + "/guncelleme";
    Sunucu sunucu(io, ayar, *depo, *kurallar, hesaplar, sinir, &dosyalar);
    sunucu.baslat();
    std::string taban = "http://" + ayar.adres + ":" + std::to_string(sunucu.port());
    // Links in e-mails need the bound port, known only now.
    hesaplar.adresAyarla(genel.empty() ? taban : genel);
    sunucu.genelAdresAyarla(genel.empty() ? taban : genel);
    sunucu.kayitDiziniAyarla(veri + "/kayitlar");
    sunucu.analizAyarla({veri + "/analiz"});
    // Without --turn the secret file is not touched at all. --turn-sirri alone therefore has no
    // effect.
    if (!turn.adres.empty()) {
      turn.sir = turnSirriYukle(turn_sirri_dosyasi.empty() ? veri + "/turn.sirri" : turn_sirri_dosyasi);
      sunucu.turnAyarla(turn);
    }

    boost::asio::signal_set sinyaller(io, SIGINT, SIGTERM);
    // Stopping the context makes io.run() return, so main leaves by its normal path and the
    // destructors of its locals run.
    sinyaller.async_wait([&](const boost::system::error_code&, int) { io.stop(); });

    std::cout << "quvana-sunucu: dinleniyor " << taban << (ayar.test ? " (test denetimi acik)" : "") << std::endl;
    std::cout << "quvana-sunucu: veri klasoru " << veri << std::endl;

    // UDP services beside the backend; one that cannot bind is reported and left out.
#ifdef QUVANA_STUN
    std::unique_ptr<StunYanitlayici> stun;
    if (stun_port) {
      // This has its own try because the outer catch would end the whole server. Here an error
      // costs only the STUN service.
      try {
        stun = std::make_unique<StunYanitlayici>(io, ayar.adres, *stun_port);
        stun->baslat();
        std::cout << "quvana-sunucu: STUN udp://" << ayar.adres << ":" << stun->port() << std::endl;
        // Announced only after baslat() has succeeded, and with the bound port, which differs from
        // the requested one when that was 0.
        sunucu.stunAdresiAyarla("stun:" + ayar.adres + ":" + std::to_string(stun->port()));
      } catch (const std::exception& e) {
        std::cerr << "quvana-sunucu: STUN acilamadi: " << e.what() << "\n";
        // Drops a responder that was constructed but failed to start.
        stun.reset();
      }
    }
#endif
#ifdef QUVANA_AKTARICI
    // Both pointers are declared outside the try so that they live until after io.run(). The
    // browsers' face is built on *aktarici, and being declared second it is destroyed first.
    std::unique_ptr<AktariciServisi> aktarici;
    std::unique_ptr<AktariciTarayiciYuzu> tarayici_yuzu;
    if (aktarici_port) {
      try {
        AktariciAyarlari aa;
        auto anahtar_baytlari = gizliAnahtarYukle(veri + "/aktarici.anahtar", aa.anahtar.size());
        // std::copy does not check the room in the target, so the length asked for above has to
        // stay aa.anahtar.size().
        std::copy(anahtar_baytlari.begin(), anahtar_baytlari.end(), aa.anahtar.begin());
        aktarici = std::make_unique<AktariciServisi>(io, ayar.adres, *aktarici_port, aa);
        aktarici->baslat();
        std::cout << "quvana-sunucu: aktarici udp://" << ayar.adres << ":" << aktarici->port() << std::endl;
        BiletciAyarlari ba;
        // The ticket issuer gets the same key as the relay, so a change to how one is loaded must
        // reach the other.
        ba.anahtar = aa.anahtar;
        const bool v6 = ayar.adres.find(':') != std::string::npos;
        ba.adres = (v6 ? "[" + ayar.adres + "]" : ayar.adres) + ":" + std::to_string(aktarici->port());
        // The browsers' face listens on TCP at the relay's own port number, or any free one
        // when that is taken (the list names it either way).
        try {
          // Only a system_error leads to the second attempt with port 0. If that fails too, the
          // catch further down reports it and the relay carries on without a browser address.
          try {
            tarayici_yuzu = std::make_unique<AktariciTarayiciYuzu>(io, *aktarici, aktarici->port());
          } catch (const boost::system::system_error&) {
            tarayici_yuzu = std::make_unique<AktariciTarayiciYuzu>(io, *aktarici, 0);
          }
          tarayici_yuzu->baslat();
          // Must be filled in before the issuer is built from ba below. When the face could not be
          // opened, the field keeps its default value.
          ba.tarayici_adresi = tarayici_yuzu->adres();
          std::cout << "quvana-sunucu: aktarici " << ba.tarayici_adresi << std::endl;
        } catch (const std::exception& e) {
          std::cerr << "quvana-sunucu: aktaricinin tarayici yuzu acilamadi: " << e.what() << "\n";
        }
        auto biletci = std::make_shared<AktariciBiletci>(ba);
        // The closure outlives this block, so it holds the issuer by shared pointer and the clock
        // by value. Each call reads the time anew and passes on the issuer's status and body.
        sunucu.aktarmaYoluAyarla([biletci, saniye](const std::string& uid, const std::string& kimlik) {
          auto y = biletci->ver(uid, kimlik, saniye());
          return std::pair<unsigned, std::string>{y.durum, std::move(y.govde)};
        });
      } catch (const std::exception& e) {
        std::cerr << "quvana-sunucu: aktarici acilamadi: " << e.what() << "\n";
        // The face goes first because it was built on the relay object freed on the next line.
        tarayici_yuzu.reset();
        aktarici.reset();
      }
    }
#endif
    // Blocks for the life of the server. Asio lets an exception thrown by a handler leave run(),
    // so it ends up in the catch below and the process exits with 1.
    io.run();
  } catch (const std::exception& e) {
    std::cerr << "quvana-sunucu: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
