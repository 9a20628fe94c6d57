/*
 * Drives the account service through named requests and checks the status, error code and tokens
 * it answers with. The tests run on an in-memory store and a clock that moves only when a test
 * moves it, so expiry and lockout need no waiting. Tokens and codes taken from one answer are fed
 * into later requests, which makes the order of steps within a test matter. Password hashing
 * normally finishes inside the call; two tests install a runner of their own to control when it
 * happens or to count it.
 */
#include "hesap/hesaplar.hpp"

#include <gtest/gtest.h>
#include <sodium.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

using namespace quvana::sunucu;

namespace {

// h works on depo and its clock reads saat through this, so a Duzen must stay where it was built.
// h is declared last and is therefore destroyed before the store it uses.
struct Duzen {
  std::unique_ptr<Depo> depo = sqliteDepo(":memory:");
  std::int64_t saat = 1'000'000;
  ImzaAnahtari anahtar{};
  std::unique_ptr<Hesaplar> h;
  Duzen() {
    // libsodium has to be initialised before the key is made. It returns 1 when already
    // initialised, as in every test after the first in a process, so only a negative value is a
    // failure.
    EXPECT_GE(sodium_init(), 0);
    unsigned char pk[32];
    crypto_sign_keypair(pk, anahtar.data());
    HesapAyarlari a;
    a.parola_islem = crypto_pwhash_OPSLIMIT_MIN;  // fast hashes keep the suite quick
    a.parola_bellek = crypto_pwhash_MEMLIMIT_MIN;
    // Three failures lock an address; the loops below count on this number.
    a.deneme_siniri = 3;
    h = std::make_unique<Hesaplar>(*depo, anahtar, a, [this] { return saat; });
  }
  Cevap kayit(const std::string& e, const std::string& p = "gizli-sifre") {
    return h->isle("kayit", {{"email", e}, {"password", p}}, "");
  }
  // For refused answers only: the lookup in a const json does not check that the key exists.
  static std::string kod(const Cevap& c) { return c.govde["error"]["code"].get<std::string>(); }
};

}  // namespace

TEST(Hesaplar, KayitGirisVeHataKodlari) {
  Duzen d;
  auto c = d.kayit("Ali@Ornek.com");
  ASSERT_EQ(c.durum, 200);
  auto uid = c.govde["user"]["uid"].get<std::string>();
  EXPECT_EQ(c.govde["user"]["email"], "ali@ornek.com");
  auto stored = d.depo->hesapUid(uid);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->parola_ozeti.rfind("$argon2id$", 0), 0u);  // never the password itself

  EXPECT_EQ(Duzen::kod(d.kayit("ali@ornek.com")), "auth/email-already-in-use");
  EXPECT_EQ(Duzen::kod(d.kayit("veli@ornek.com", "kisa")), "auth/weak-password");
  // In turn: no @, no dot in the domain, nothing before the @, a space, and a domain that starts
  // with a dot.
  for (const char* kotu : {"adres", "a@b", "@ornek.com", "a b@ornek.com", "a@.com"})
    EXPECT_EQ(Duzen::kod(d.kayit(kotu)), "auth/invalid-email") << kotu;
  EXPECT_EQ(d.h->isle("giris", {{"email", "ALI@ornek.com"}, {"password", "gizli-sifre"}}, "").durum, 200);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(Duzen::kod(d.h->isle("giris", {{"email", "ali@ornek.com"}, {"password", "yanlis"}}, "")),
              "auth/invalid-credential");
  // Even the right password is refused now, so the lock is tested before the password counts.
  EXPECT_EQ(Duzen::kod(d.h->isle("giris", {{"email", "ali@ornek.com"}, {"password", "gizli-sifre"}}, "")),
            "auth/too-many-requests");
  // By 301 later the lock has lapsed, and the same request succeeds.
  d.saat += 301;
  EXPECT_EQ(d.h->isle("giris", {{"email", "ali@ornek.com"}, {"password", "gizli-sifre"}}, "").durum, 200);
}

TEST(Hesaplar, JetonImzasiSuresiVeGecersizlesme) {
  Duzen d;
  auto c = d.kayit("ali@ornek.com");
  auto jeton = c.govde["idToken"].get<std::string>();
  auto bilgi = d.h->jetonDogrula(jeton);
  ASSERT_TRUE(bilgi);
  EXPECT_FALSE(bilgi->dogrulandi);

  // Any changed byte of the payload or the signature is refused.
  auto nokta = jeton.find('.');
  std::string bozuk = jeton;
  // Picks 'B' when the character is already 'A', so the token really changes whatever it held.
  bozuk[nokta + 5] = bozuk[nokta + 5] == 'A' ? 'B' : 'A';
  EXPECT_FALSE(d.h->jetonDogrula(bozuk));
  bozuk = jeton;
  bozuk.back() = bozuk.back() == 'A' ? 'B' : 'A';
  EXPECT_FALSE(d.h->jetonDogrula(bozuk));
  EXPECT_FALSE(d.h->jetonDogrula("a.b.c"));
  EXPECT_FALSE(d.h->jetonDogrula(""));

  // Verification shows in a refreshed token.
  EXPECT_TRUE(d.h->testDogrula("ali@ornek.com"));
  // The first token was issued with dogrulandi false. The refresh reads the account again, so the
  // new one carries the change.
  auto y = d.h->isle("yenile", {{"refreshToken", c.govde["refreshToken"]}}, "");
  EXPECT_TRUE(d.h->jetonDogrula(y.govde["idToken"].get<std::string>())->dogrulandi);

  // Past the id token's life but not the refresh token's: the old token fails while yenile still
  // answers 200.
  d.saat += 3601;
  EXPECT_FALSE(d.h->jetonDogrula(jeton));
  y = d.h->isle("yenile", {{"refreshToken", c.govde["refreshToken"]}}, "");
  ASSERT_EQ(y.durum, 200);
  // Fresh as a token, but a refresh is not a sign-in. The last real one was the sign-up 3601
  // earlier, so the delete below refuses it.
  auto yeni = y.govde["idToken"].get<std::string>();
  EXPECT_TRUE(d.h->jetonDogrula(yeni));

  // Deleting needs a recent sign-in, and voids the account's tokens.
  EXPECT_EQ(Duzen::kod(d.h->isle("sil", json::object(), yeni)), "auth/requires-recent-login");
  auto g = d.h->isle("giris", {{"email", "ali@ornek.com"}, {"password", "gizli-sifre"}}, "");
  auto taze = g.govde["idToken"].get<std::string>();
  EXPECT_EQ(d.h->isle("sil", json::object(), taze).durum, 200);
  // The clock has not moved since this token was issued, so it is refused because the account is
  // gone, not because it expired.
  EXPECT_FALSE(d.h->jetonDogrula(taze));
  EXPECT_EQ(d.h->isle("yenile", {{"refreshToken", g.govde["refreshToken"]}}, "").durum, 401);
  EXPECT_EQ(d.h->isle("bilgi", json::object(), "").durum, 401);
}

TEST(Hesaplar, SifreSifirlamaEskiOturumlariKapatir) {
  Duzen d;
  auto dizin = std::filesystem::temp_directory_path() / ("quvana-posta-" + std::to_string(::getpid()));
  HesapAyarlari a;
  a.parola_islem = crypto_pwhash_OPSLIMIT_MIN;
  a.parola_bellek = crypto_pwhash_MEMLIMIT_MIN;
  a.posta_dizini = dizin.string();
  a.adres = "http://127.0.0.1:1";
  // A second service on the same store, key and clock as d.h, needed because the mail directory is
  // part of the settings given at construction.
  Hesaplar h(*d.depo, d.anahtar, a, [&] { return d.saat; });
  auto c = h.isle("kayit", {{"email", "ali@ornek.com"}, {"password", "gizli-sifre"}}, "");
  // An unknown address gets the same 200 as a known one, so the answer does not reveal who has an
  // account.
  EXPECT_EQ(h.isle("sifirlama-gonder", {{"email", "yok@ornek.com"}}, "").durum, 200);
  EXPECT_EQ(h.isle("sifirlama-gonder", {{"email", "ali@ornek.com"}}, "").durum, 200);
  std::string kod;
  for (auto& f : std::filesystem::directory_iterator(dizin)) {
    std::ifstream g(f.path());
    std::string m((std::istreambuf_iterator<char>(g)), {});
    auto i = m.find("kod=");
    ASSERT_NE(i, std::string::npos);
    // Skips the four characters of "kod=" and takes the 48 of the code itself.
    kod = m.substr(i + 4, 48);
    // The file holds a working reset code, so only its owner may read or write it.
    EXPECT_EQ(std::filesystem::status(f.path()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  }
  // Puts the reset later than the sign-up whose tokens it must void, while staying far inside
  // their normal life.
  d.saat += 10;
  EXPECT_EQ(h.isle("sifirla", {{"oobCode", kod}, {"password", "yeni-sifre-1"}}, "").durum, 200);
  EXPECT_EQ(h.isle("sifirla", {{"oobCode", kod}, {"password", "yeni-sifre-2"}}, "").durum, 400);  // used once
  EXPECT_FALSE(h.jetonDogrula(c.govde["idToken"].get<std::string>()));
  EXPECT_EQ(h.isle("yenile", {{"refreshToken", c.govde["refreshToken"]}}, "").durum, 401);
  EXPECT_EQ(h.isle("giris", {{"email", "ali@ornek.com"}, {"password", "yeni-sifre-1"}}, "").durum, 200);
  std::filesystem::remove_all(dizin);
}

TEST(Hesaplar, ImzaAnahtariIlkAcilistaOzelDosyada) {
  auto dizin = std::filesystem::temp_directory_path() / ("quvana-anahtar-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dizin);
  auto a = imzaAnahtariYukle(dizin.string());
  // The first call creates the key file and the second must load the same key, or tokens would
  // stop verifying after a restart.
  auto b = imzaAnahtariYukle(dizin.string());
  EXPECT_EQ(a, b);
  struct stat st {};
  ASSERT_EQ(::stat((dizin / "imza.anahtar").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // A cut-off key file must raise an error. Quietly making a new key would void the tokens signed
  // with the old one.
  std::filesystem::resize_file(dizin / "imza.anahtar", 10);
  EXPECT_THROW(imzaAnahtariYukle(dizin.string()), std::runtime_error);
  std::filesystem::remove_all(dizin);
}

// With a calistirici the hashing waits its turn: answers come when the work is done,
// parallel guesses still meet the limit, and a password reset meanwhile voids a sign-in.
TEST(Hesaplar, ParolaIsiBaskaYerdeCalisir) {
  Duzen d;
  ASSERT_EQ(d.kayit("ali@ornek.com").durum, 200);
  std::vector<std::pair<std::function<void()>, std::function<void()>>> bekleyen;
  // Holds both halves of each password job: agir is the hashing, and sonra finishes the request
  // and delivers the answer. Nothing runs until bitir is called.
  d.h->calistiriciAyarla([&](std::function<void()> agir, std::function<void()> sonra) {
    bekleyen.emplace_back(std::move(agir), std::move(sonra));
  });
  // Runs each job's agir before its sonra. Jobs must not start new ones here, since growing
  // bekleyen would break the loop over it.
  auto bitir = [&] {
    for (auto& [agir, sonra] : bekleyen) {
      agir();
      sonra();
    }
    bekleyen.clear();
  };
  std::vector<Cevap> cevaplar;
  auto giris = [&](const char* parola) {
    d.h->isle("giris", {{"email", "ali@ornek.com"}, {"password", parola}}, "",
              [&](Cevap c) { cevaplar.push_back(std::move(c)); });
  };
  giris("gizli-sifre");
  EXPECT_TRUE(cevaplar.empty());
  bitir();
  ASSERT_EQ(cevaplar.size(), 1u);
  EXPECT_EQ(cevaplar[0].durum, 200);

  cevaplar.clear();
  // Attempts count when they start. With a limit of 3, three wait in bekleyen and the fourth is
  // answered at once, so it lands at index 0 and the others at 1 to 3.
  for (int i = 0; i < 4; ++i) giris("yanlis");
  ASSERT_EQ(cevaplar.size(), 1u);  // the fourth is refused before any check ends
  EXPECT_EQ(Duzen::kod(cevaplar[0]), "auth/too-many-requests");
  bitir();
  ASSERT_EQ(cevaplar.size(), 4u);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(Duzen::kod(cevaplar[i]), "auth/invalid-credential");

  d.saat += 301;
  cevaplar.clear();
  giris("gizli-sifre");
  auto h = *d.depo->hesapEposta("ali@ornek.com");
  // Changes the stored hash while the sign-in waits. The password was right when the request came
  // in, yet the answer must follow the account as it is when the work ends.
  h.parola_ozeti = "$argon2id$baska";
  d.depo->hesapGuncelle(h);
  bitir();
  ASSERT_EQ(cevaplar.size(), 1u);
  EXPECT_EQ(Duzen::kod(cevaplar[0]), "auth/invalid-credential");
}

TEST(Hesaplar, EslestirmeKoduIleGirisBirKezVeAyniHesaba) {
  Duzen d;
  auto ali = d.kayit("ali@ornek.com").govde;
  auto veli = d.kayit("veli@ornek.com").govde;
  auto jeton = ali["idToken"].get<std::string>();
  auto kod = d.h->isle("eslestirme", json::object(), jeton).govde["accessToken"].get<std::string>();
  auto veli_kodu = d.h->isle("eslestirme", json::object(), veli["idToken"].get<std::string>()).govde["accessToken"];
  EXPECT_EQ(d.h->isle("eslestirme", json::object(), "").durum, 401);

  // Takes the code as json, so it accepts both a plain string and a value lifted straight from an
  // answer.
  auto gir = [&](const std::string& j, const json& k) { return d.h->isle("kimlik-giris", {{"idToken", j}, {"accessToken", k}}, ""); };
  // Another account's code, a made-up code, a code without a token: refused.
  EXPECT_EQ(Duzen::kod(gir(jeton, veli_kodu)), "auth/invalid-credential");
  EXPECT_EQ(Duzen::kod(gir(jeton, "0000")), "auth/invalid-credential");
  EXPECT_EQ(Duzen::kod(gir("", kod)), "auth/invalid-credential");
  EXPECT_EQ(Duzen::kod(gir(jeton, "")), "auth/invalid-credential");
  // kod still works after the refused try with an empty token, so a failed attempt does not use it
  // up.
  auto c = gir(jeton, kod);
  ASSERT_EQ(c.durum, 200);
  EXPECT_EQ(c.govde["user"]["uid"], ali["user"]["uid"]);
  EXPECT_TRUE(c.govde["refreshToken"].is_string());
  EXPECT_EQ(Duzen::kod(gir(jeton, kod)), "auth/invalid-credential");  // used once
  // A code that waited too long is gone.
  auto eski = d.h->isle("eslestirme", json::object(), jeton).govde["accessToken"].get<std::string>();
  d.saat += 601;
  // A new sign-in supplies a fresh token, so the refusal below can only come from the age of the
  // code.
  auto yeni_jeton = d.h->isle("giris", {{"email", "ali@ornek.com"}, {"password", "gizli-sifre"}}, "").govde["idToken"];
  EXPECT_EQ(Duzen::kod(gir(yeni_jeton, eski)), "auth/invalid-credential");
}

// An address without an account is answered only after a password check of the same
// cost as a wrong password's, and is locked out after as many failures, so neither the
// time taken nor the lockout tells which addresses are held.
TEST(Hesaplar, HesapsizAdresDeParolaDenetimindenGecer) {
  Duzen d;
  ASSERT_EQ(d.kayit("ali@ornek.com").durum, 200);
  int agir_isler = 0;
  std::vector<Cevap> cevaplar;
  // Runs the work on the spot, so the answer is in cevaplar when giris returns; the counter shows
  // how many hashes were paid for.
  d.h->calistiriciAyarla([&](std::function<void()> agir, std::function<void()> sonra) {
    ++agir_isler;
    agir();
    sonra();
  });
  auto giris = [&](const char* eposta) {
    d.h->isle("giris", {{"email", eposta}, {"password", "yanlis-parola"}}, "",
              [&](Cevap c) { cevaplar.push_back(std::move(c)); });
  };
  giris("ali@ornek.com");
  giris("yok@ornek.com");
  EXPECT_EQ(agir_isler, 2);
  ASSERT_EQ(cevaplar.size(), 2u);
  EXPECT_EQ(cevaplar[0].durum, cevaplar[1].durum);
  // Status and body must match exactly, as any difference would tell the two addresses apart.
  EXPECT_EQ(cevaplar[0].govde, cevaplar[1].govde);
  auto dizi = [&](const char* eposta) {
    std::vector<std::string> c;
    for (int i = 0; i < 3; ++i) {
      giris(eposta);
      c.push_back(Duzen::kod(cevaplar.back()));
    }
    return c;
  };
  // Each address already has one failure from above, so both sequences are two invalid-credential
  // answers followed by too-many-requests.
  EXPECT_EQ(dizi("yok@ornek.com"), dizi("ali@ornek.com"));
  EXPECT_EQ(Duzen::kod(cevaplar.back()), "auth/too-many-requests");
  // Two checks from the first calls plus two for each address in dizi make 6; the third try in
  // each run is refused without hashing.
  EXPECT_EQ(agir_isler, 6);  // a locked-out address costs no check
}
