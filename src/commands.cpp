/*
 * Fills the command table with the calls a page can make and, at start-up, sets up the shortcut
 * service and the plug-in update thread. A handler typically reads its arguments through typed
 * helpers that refuse bad input, passes the work to another module and wraps the result or error
 * text in a Cevap. The record decoders near the top serve nested arguments: log rows are kept,
 * while DAW records are decoded only for the check. Most DAW and plug-in commands then end in one
 * fixed platform error, so a page learns of a malformed call before it learns that the feature is
 * not there.
 */
#include "commands.hpp"

#include "baslatici.hpp"
#include "bildirim/bildirim_penceresi.hpp"
#include "derin_baglanti.hpp"
#include "engine_host.hpp"
#include "guncelleme/zorunlu_bekci.hpp"
#include "karaoke/komutlar.hpp"
#include "kisayollar.hpp"
#include "mouse_hook.hpp"
#include "spotify_giris.hpp"
#include "tepsi.hpp"
#include "vst3_tarama.hpp"
#include "ws_streamer.hpp"
#include "yerel_giris.hpp"

#include <cstdio>
#include <chrono>
#include <functional>

namespace quvana::commands {

using pencere::Cevap;
using pencere::gerekli;
using pencere::Istek;
using pencere::istege_bagli;
using pencere::Json;
using pencere::Tur;

namespace {

constexpr const char* kVst3Hatasi = "VST3 eklentileri yalnizca Windows surumunde destekleniyor.";

// Converts one JSON value to T; the argument name goes along so that a refusal can say which
// argument was wrong.
template <class T>
T deger(const Istek& i, const std::string& arg, const Json& j) {
  return pencere::arg_ic::cevir<T>(i, arg, j);
}

// A record: a JSON object keyed by field names (unknown keys ignored, a repeated
// key refused) or an array of the fields in order (optional ones may be left off
// at the end).
struct Alan {
  // One field of a record: its key, whether it must be present, and the callback that stores or
  // merely checks its value. The position in the list is also the field's place in the array form.
  const char* ad;
  bool gerekli;
  std::function<void(const Json&)> oku;
};

// With tam_dizi the array form needs every field; without it, only as many entries as there are
// required fields. A Nota array must have exactly 4 entries, a Kanal array 6 to 8, and a Genislik
// array may be empty.
void kayit_coz(const Istek& i, const std::string& arg, const Json& j, const std::string& yapi,
               const std::vector<Alan>& alanlar, bool tam_dizi = false) {
  // The code after each call relies on red not returning: the array loop, for one, indexes alanlar
  // by a length that was only just checked.
  auto red = [&](const std::string& neden) { pencere::arg_ic::red(i, arg, neden); };
  if (j.is_object()) {
    // A JSON object keeps one value per key, so a repeat in the source text shows only through
    // this special entry, whose value is the repeated name.
    if (j.contains(pencere::kYinelenenAnahtar))
      red("duplicate field `" + j[pencere::kYinelenenAnahtar].get<std::string>() + "`");
    for (auto& a : alanlar) {
      // Null in an optional field counts as absent. Null in a required field goes on to its
      // callback, which judges it like any other value.
      if (!j.contains(a.ad) || (!a.gerekli && j[a.ad].is_null())) {
        if (a.gerekli) red(std::string("missing field `") + a.ad + "`");
        continue;
      }
      a.oku(j[a.ad]);
    }
    return;
  }
  if (j.is_array()) {
    std::size_t gerekli_sayi = tam_dizi ? alanlar.size() : 0;
    // Counting the required fields gives the shortest valid length only while they stand before
    // the optional ones, so a new optional field belongs at the end of its list.
    if (!tam_dizi)
      for (auto& a : alanlar) gerekli_sayi += a.gerekli;
    if (j.size() < gerekli_sayi || j.size() > alanlar.size())
      red("invalid length " + std::to_string(j.size()) + ", expected " + yapi + " with " +
          std::to_string(alanlar.size()) + " elements");
    // The length check above keeps k inside alanlar. Null in an optional place is skipped, so the
    // target keeps its initial value.
    for (std::size_t k = 0; k < j.size(); ++k)
      if (!(j[k].is_null() && !alanlar[k].gerekli)) alanlar[k].oku(j[k]);
    return;
  }
  red("invalid type: " + pencere::arg_ic::tur_adi(j) + ", expected " + yapi);
}

// Calls her on the elements in order; an empty array is valid and calls nothing.
template <class F>
void liste_coz(const Istek& i, const std::string& arg, const Json& j, F her) {
  if (!j.is_array()) pencere::arg_ic::red(i, arg, "invalid type: " + pencere::arg_ic::tur_adi(j) + ", expected a sequence");
  for (auto& e : j) her(e);
}

// The array form needs all four entries, though the last may be null, while the object form may
// leave out z altogether.
ws_streamer::GunlukSatiri gunluk_satiri(const Istek& i, const std::string& arg, const Json& j) {
  ws_streamer::GunlukSatiri r;
  kayit_coz(i, arg, j, "struct GunlukSatiri",
            {{"a", true, [&](const Json& v) { r.a = deger<std::string>(i, arg, v); }},
             {"s", true, [&](const Json& v) { r.s = deger<std::string>(i, arg, v); }},
             {"m", true, [&](const Json& v) { r.m = deger<std::string>(i, arg, v); }},
             {"z", false, [&](const Json& v) { r.z = deger<std::uint64_t>(i, arg, v); }}},
            true);
  return r;
}

// The DAW records: decoded to check them; this platform has no DAW engine.
void genislik(const Istek& i, const std::string& arg, const Json& j) {
  // The converted numbers are dropped: deger is called only so that a value of the wrong type is
  // refused.
  kayit_coz(i, arg, j, "struct Genislik",
            {{"deger", false, [&](const Json& v) { deger<float>(i, arg, v); }},
             {"kenarlar", false, [&](const Json& v) { deger<bool>(i, arg, v); }},
             {"haas_ornek", false, [&](const Json& v) { deger<std::uint64_t>(i, arg, v); }}});
}
void nota(const Istek& i, const std::string& arg, const Json& j) {
  kayit_coz(i, arg, j, "struct Nota",
            {{"bas", true, [&](const Json& v) { deger<std::uint64_t>(i, arg, v); }},
             {"bit", true, [&](const Json& v) { deger<std::uint64_t>(i, arg, v); }},
             {"perde", true, [&](const Json& v) { deger<std::uint8_t>(i, arg, v); }},
             {"hiz", true, [&](const Json& v) { deger<std::uint8_t>(i, arg, v); }}});
}
void klip(const Istek& i, const std::string& arg, const Json& j) {
  // This and the other callbacks hold references to the parameters, so they may be used only while
  // kayit_coz runs and must not be stored.
  auto u64 = [&](const Json& v) { deger<std::uint64_t>(i, arg, v); };
  kayit_coz(i, arg, j, "struct Klip",
            {{"kaynak_id", true, [&](const Json& v) { deger<std::string>(i, arg, v); }},
             {"baslangic", true, u64},
             {"uzunluk", true, u64},
             {"kaynak_ofset", true, u64},
             {"kazanc", true, [&](const Json& v) { deger<float>(i, arg, v); }},
             {"giris", true, u64},
             {"cikis", true, u64}});
}
// Clips and notes are decoded with the same arg, so a fault deep inside a channel is reported
// under the outer argument's name, not under the inner field's.
void kanal(const Istek& i, const std::string& arg, const Json& j) {
  auto f32 = [&](const Json& v) { deger<float>(i, arg, v); };
  auto mantik = [&](const Json& v) { deger<bool>(i, arg, v); };
  kayit_coz(i, arg, j, "struct Kanal",
            {{"id", true, [&](const Json& v) { deger<std::string>(i, arg, v); }},
             {"klipler", true, [&](const Json& v) { liste_coz(i, arg, v, [&](const Json& e) { klip(i, arg, e); }); }},
             {"kazanc", true, f32},
             {"pan", true, f32},
             {"sessiz", true, mantik},
             {"yalniz", true, mantik},
             {"genislik", false, [&](const Json& v) { genislik(i, arg, v); }},
             {"notalar", false, [&](const Json& v) { liste_coz(i, arg, v, [&](const Json& e) { nota(i, arg, e); }); }}});
}
void dongu(const Istek& i, const std::string& arg, const Json& j) {
  kayit_coz(i, arg, j, "struct Dongu",
            {{"bas", true, [&](const Json& v) { deger<std::uint64_t>(i, arg, v); }},
             {"son", true, [&](const Json& v) { deger<std::uint64_t>(i, arg, v); }}});
}

void kanallar(const Istek& i) {
  liste_coz(i, "kanallar", gerekli<Json>(i, "kanallar"), [&](const Json& e) { kanal(i, "kanallar", e); });
}
// Expects an object whose values are arrays of strings; the keys themselves are free.
void zincirler(const Istek& i) {
  Json z = gerekli<Json>(i, "zincirler");
  if (!z.is_object()) pencere::arg_ic::red(i, "zincirler", "invalid type: " + pencere::arg_ic::tur_adi(z) + ", expected a map");
  for (auto& [iz, liste] : z.items()) {
    // This entry marks a repeated key and holds a string, so decoding it as a list would refuse
    // the argument. A repeated key is therefore accepted here, unlike in records.
    if (iz == pencere::kYinelenenAnahtar) continue;
    liste_coz(i, "zincirler", liste, [&](const Json& e) { deger<std::string>(i, "zincirler", e); });
  }
}

// An argument-checked command whose body is the platform's answer.
Cevap platform(Istek&) { return Cevap::hatali(kVst3Hatasi); }

}  // namespace

void kaydet(pencere::KomutTablosu& t) {
  // The inner handler takes coz by value because it stays in the table after this function
  // returns; t is captured by reference only for the registrations below.
  auto daw = [&t](const std::string& ad, std::function<void(Istek&)> coz) {
    t.ekle(ad, Tur::esyok, [coz](Istek& i) {
      // Runs before the platform answer, so a malformed call gets the argument error. A null coz
      // marks a command with no arguments to check.
      if (coz) coz(i);
      return platform(i);
    });
  };
  // These commands go straight to the platform answer, and their arguments are not looked at.
  auto daw_ham = [&t](const std::string& ad) { t.ekle(ad, Tur::ham, platform); };

  // Diagnostic logs.
  t.ekle("console_log", Tur::satir_ici, [](Istek& i) {
    auto msg = gerekli<std::string>(i, "msg");
    // The message is passed as data to a fixed format, so percent signs in it are printed as they
    // are.
    std::printf("[FRONTEND LOG] %s\n", msg.c_str());
    std::fflush(stdout);
    ws_streamer::log_to_file("[CONSOLE] " + msg);
    return Cevap::tamam();
  });
  t.ekle("gunluk_motor_kuyrugu", Tur::satir_ici, [](Istek& i) {
    // Without a count, 150 is asked for.
    auto adet = istege_bagli<std::uint32_t>(i, "adet").value_or(150);
    return Cevap::tamam(Json(ws_streamer::motor_kuyrugu(adet)));
  });
  t.ekle("gunluk_yaz", Tur::esli, [](Istek& i) {
    // All rows are decoded before any is written, so one bad row leaves the log untouched.
    std::vector<ws_streamer::GunlukSatiri> satirlar;
    liste_coz(i, "satirlar", gerekli<Json>(i, "satirlar"),
              [&](const Json& e) { satirlar.push_back(gunluk_satiri(i, "satirlar", e)); });
    ws_streamer::gunluk_yaz(satirlar);
    return Cevap::tamam();
  });

  t.ekle("analyze_audio_file", Tur::esyok, [](Istek& i) {
    gerekli<std::string>(i, "filePath");
    return Cevap::tamam(Json::parse(R"({"bpm":120,"chords":["Am","F","C","G"],"durationSeconds":180,"key":"A","scale":"minor"})"));
  });

  // Engine host.
  t.ekle("get_capture_engine_info", Tur::esyok, [](Istek&) {
    return Cevap::tamam(engine_host::get_capture_engine_info());
  });
  t.ekle("restart_capture_engine", Tur::esyok, [](Istek&) {
    return Cevap::tamam(engine_host::restart_capture_engine());
  });

  // Sign-in listener, notification window, deep links.
  t.ekle("yerel_giris_baslat", Tur::esli, [](Istek& i) {
    auto durum = gerekli<std::string>(i, "durum");
    // A listener that cannot be started reports it by exception, which is turned into an error
    // answer for the page here.
    try {
      return Cevap::tamam(Json(yerel_giris::baslat(durum, 0)));
    } catch (const std::exception& e) {
      return Cevap::hatali(std::string("yerel giris dinleyicisi acilamadi: ") + e.what());
    }
  });
  bildirim_penceresi::kaydet(t);
  t.ekle("bekleyen_derin_baglanti", Tur::satir_ici, [](Istek&) {
    auto link = derin_baglanti::bekleyen(derin_baglanti::dosya_yolu(), std::chrono::system_clock::now());
    // No waiting link is an empty success, not an error.
    return link ? Cevap::tamam(Json(*link)) : Cevap::tamam();
  });

  // Screen sharing: no window list on this platform.
  t.ekle("get_shareable_windows", Tur::esyok, [](Istek&) { return Cevap::tamam(Json::array()); });

  // Separation and lyric listening.
  karaoke::kaydet(t);

  // Tray and shortcuts.
  t.ekle("update_tray_menu", Tur::esli, [](Istek& i) {
    // All three flags are read before the tray is touched, so a missing one leaves the menu as it
    // was.
    bool bagli = gerekli<bool>(i, "isConnected");
    bool sessiz = gerekli<bool>(i, "isMuted");
    bool sagir = gerekli<bool>(i, "isDeafened");
    tepsi::update_tray_menu(bagli, sessiz, sagir);
    return Cevap::tamam();
  });
  t.ekle("update_global_shortcuts", Tur::esli, [](Istek& i) {
    auto mute = gerekli<std::string>(i, "mute");
    auto deafen = gerekli<std::string>(i, "deafen");
    // kurulum sets the service up at start; this tries again if there is none yet. The test is
    // repeated below because the set-up may fail, or there may be no application to set it up for.
    if (!kisayol_servisi() && pencere::Uygulama::ornek()) kisayol_servisi_kur(*pencere::Uygulama::ornek());
    if (!kisayol_servisi()) return Cevap::hatali("Failed to register mute shortcut: no global-shortcut service");
    if (auto hata = update_global_shortcuts(*kisayol_servisi(), mute, deafen)) return Cevap::hatali(*hata);
    return Cevap::tamam();
  });
  t.ekle("update_mouse_bindings", Tur::esyok, [](Istek& i) {
    auto mute = gerekli<std::string>(i, "mute");
    auto deafen = gerekli<std::string>(i, "deafen");
    mouse_hook::update_bindings(pencere::Uygulama::ornek(), mute, deafen);
    return Cevap::tamam();
  });

  // Music-service sign-in.
  spotify_kaydet(t);

  // Launcher files, plug-in updates, application icon.
  t.ekle("baslatici_gorunumu_yaz", Tur::esli, [](Istek& i) {
    auto icerik = gerekli<std::string>(i, "icerik");
    // The folder is looked up on each call. Outside an installation a valid look is accepted and
    // nothing is written.
    if (auto hata = baslatici::baslatici_gorunumu_yaz(icerik, baslatici::kurulum_koku())) return Cevap::hatali(*hata);
    return Cevap::tamam();
  });
  t.ekle("vst_guncelleme_ayarla", Tur::esli, [](Istek& i) {
    auto r = baslatici::vst_guncelleme_ayarla(gerekli<bool>(i, "acik"), baslatici::kurulum_koku());
    // The variant holds text for a failure; otherwise it holds the state found on disk after the
    // change.
    if (auto* hata = std::get_if<std::string>(&r)) return Cevap::hatali(*hata);
    return Cevap::tamam(std::get<bool>(r));
  });
  t.ekle("vst_guncelleme_durumu", Tur::satir_ici, [](Istek&) {
    auto d = baslatici::vst_guncelleme_durumu(baslatici::kurulum_koku());
    // The page can tell three states apart: true for updates on, false for off, and null when
    // there is no launcher installation.
    return Cevap::tamam(d ? Json(*d) : Json(nullptr));
  });
  t.ekle("set_app_dynamic_icon", Tur::esli, [](Istek& i) {
    pencere::Simge s;
    // Each element must convert to one byte, so a single bad entry refuses the whole icon before
    // anything changes.
    liste_coz(i, "rgbaBytes", gerekli<Json>(i, "rgbaBytes"),
              [&](const Json& e) { s.rgba.push_back(deger<std::uint8_t>(i, "rgbaBytes", e)); });
    // The buffer must hold four bytes for each pixel: a 32x32 icon needs exactly 4096. The product
    // is formed in size_t, as 32-bit arithmetic could wrap for large sides and match a short
    // buffer.
    s.genislik = gerekli<std::uint32_t>(i, "width");
    s.yukseklik = gerekli<std::uint32_t>(i, "height");
    // A wrong pixel count or a missing window or tray changes nothing and is no error.
    if (s.genislik == 0 || s.yukseklik == 0 || s.rgba.size() != std::size_t(s.genislik) * s.yukseklik * 4)
      return Cevap::tamam();
    // The window and the tray are handled separately, so the tray gets the icon even when there is
    // no main window.
    if (auto* u = pencere::Uygulama::ornek())
      if (auto* p = u->pencere("main")) p->simge_ayarla(s);
    tepsi::simge_guncelle(s);
    return Cevap::tamam();
  });

  // DAW and plug-ins: arguments are checked, then the platform's answer.
  daw("daw_aktar", [](Istek& i) {
    // The first argument that fails ends the check, so the order of these calls decides which
    // error a page sees.
    kanallar(i);
    zincirler(i);
    gerekli<std::uint64_t>(i, "bas");
    gerekli<std::uint64_t>(i, "son");
    gerekli<std::uint32_t>(i, "ornekleme");
  });
  daw("daw_cal", [](Istek& i) {
    gerekli<std::uint64_t>(i, "konum");
    // A missing or null loop is valid; anything else must decode as a full Dongu record.
    if (i.arg.contains("dongu") && !i.arg["dongu"].is_null()) dongu(i, "dongu", i.arg["dongu"]);
    gerekli<std::uint32_t>(i, "ornekleme");
  });
  daw("daw_dur", nullptr);
  daw("daw_durum", nullptr);
  daw("daw_ham_iste", [](Istek& i) { gerekli<bool>(i, "acik"); });
  daw("daw_izle", [](Istek& i) {
    liste_coz(i, "kanallar", gerekli<Json>(i, "kanallar"), [&](const Json& e) {
      // The shape is checked first because the two lines after it index e directly.
      if (!e.is_array() || e.size() != 2)
        pencere::arg_ic::red(i, "kanallar", "invalid type: " + pencere::arg_ic::tur_adi(e) + ", expected a tuple of size 2");
      deger<std::string>(i, "kanallar", e[0]);
      deger<std::string>(i, "kanallar", e[1]);
    });
    gerekli<std::string>(i, "cihaz");
    gerekli<std::uint32_t>(i, "ornekleme");
  });
  daw("daw_kaynak_budama", [](Istek& i) {
    liste_coz(i, "yasayanlar", gerekli<Json>(i, "yasayanlar"), [&](const Json& e) { deger<std::string>(i, "yasayanlar", e); });
  });
  daw_ham("daw_kaynak_yukle");
  daw("daw_konum", [](Istek& i) { gerekli<std::uint64_t>(i, "konum"); });
  daw("daw_midi_cihazlari", nullptr);
  daw("daw_midi_giris", [](Istek& i) {
    istege_bagli<std::string>(i, "cihaz");
    istege_bagli<std::string>(i, "kanal");
    gerekli<std::uint32_t>(i, "ornekleme");
  });
  daw("daw_midi_kayit", [](Istek& i) { gerekli<bool>(i, "acik"); });
  daw("daw_proje", [](Istek& i) {
    kanallar(i);
    zincirler(i);
    gerekli<bool>(i, "metronom");
    gerekli<double>(i, "bpm");
    gerekli<std::uint32_t>(i, "vurusSayisi");
    gerekli<std::uint32_t>(i, "ornekleme");
  });
  daw("daw_seviye", [](Istek& i) { gerekli<float>(i, "seviye"); });
  daw("vst3_arayuz_ac", [](Istek& i) {
    gerekli<std::string>(i, "ornekId");
    istege_bagli<std::uint32_t>(i, "kenar");
    istege_bagli<std::uint32_t>(i, "baslik");
  });
  daw("vst3_arayuz_kapat", [](Istek& i) { gerekli<std::string>(i, "ornekId"); });
  daw_ham("vst3_kanal_isle");
  daw("vst3_ornek_ac", [](Istek& i) {
    gerekli<std::string>(i, "ornekId");
    gerekli<std::string>(i, "yol");
    gerekli<double>(i, "ornekleme");
    istege_bagli<std::string>(i, "durumB64");
  });
  daw("vst3_ornek_durum_yaz", [](Istek& i) {
    gerekli<std::string>(i, "ornekId");
    gerekli<std::string>(i, "durumB64");
  });
  daw("vst3_ornek_durumu", [](Istek& i) { gerekli<std::string>(i, "ornekId"); });
  daw("vst3_ornek_kapat", [](Istek& i) { gerekli<std::string>(i, "ornekId"); });
  // Unlike its neighbours this one does not end in the platform error: it runs a scan, hands the
  // result to the cache and then returns that same result.
  t.ekle("vst3_tara", Tur::esyok, [](Istek&) {
    Json r = vst3_tarama::tara();
    vst3_tarama::onbellek_yaz(r);
    return Cevap::tamam(r);
  });
  t.ekle("vst3_onbellek", Tur::satir_ici, [](Istek&) { return Cevap::tamam(vst3_tarama::vst3_onbellek()); });

  // Idle time, pointer, updates.
  t.ekle("sistem_bosta_sn", Tur::esli, [](Istek&) { return Cevap::tamam(); });
  t.ekle("imlec_kaydir", Tur::esli, [](Istek& i) {
    // The offsets are checked although they are not used; the false below tells the page that the
    // pointer was not moved.
    gerekli<std::int32_t>(i, "dx");
    gerekli<std::int32_t>(i, "dy");
    return Cevap::tamam(false);
  });
  zorunlu_bekci::kaydet(t);
}

// Neither step reports back from here: shortcuts can still be set up by their command later, and
// the updater returns at once outside a launcher installation.
void kurulum(pencere::Uygulama& app) {
  kisayol_servisi_kur(app);
  vst_guncelleme::baslat(app);
}

}  // namespace quvana::commands
