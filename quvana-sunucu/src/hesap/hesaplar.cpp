/*
 * Handles accounts: registration, sign-in, signed id tokens, refresh tokens, one-time codes and
 * the key files behind them. isle serves the three password routes itself, splitting each into a
 * heavy hashing step and a follow-up that touches depo_ and answers, and passes the other routes
 * to isleHemen. A sign-in ends in oturum, which issues an id token and a refresh token;
 * jetonDogrula later checks the id token's signature and then the account's current record.
 * Refresh tokens and codes reach depo_ as digests, not as the values handed out.
 */
#include "hesap/hesaplar.hpp"

#include <sodium.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace quvana::sunucu {

namespace {

// A pairing code lives as long as the desktop app waits for it.
constexpr std::int64_t kEslestirmeOmru = 600;  // s

// The encoded length includes the terminating zero, which the final resize removes.
std::string b64(const void* p, std::size_t n) {
  std::string s(sodium_base64_encoded_len(n, sodium_base64_VARIANT_URLSAFE_NO_PADDING), '\0');
  sodium_bin2base64(s.data(), s.size(), static_cast<const unsigned char*>(p), n,
                    sodium_base64_VARIANT_URLSAFE_NO_PADDING);
  s.resize(std::strlen(s.c_str()));
  return s;
}

// Decoding never yields more bytes than it reads characters, so a buffer of the input's size is
// enough. With no end pointer given, libsodium fails on trailing characters it cannot decode.
std::optional<std::string> b64Coz(const std::string& s) {
  std::string c(s.size(), '\0');
  std::size_t n = 0;
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(c.data()), c.size(), s.data(), s.size(), nullptr, &n,
                        nullptr, sodium_base64_VARIANT_URLSAFE_NO_PADDING) != 0)
    return std::nullopt;
  c.resize(n);
  return c;
}

// sodium_bin2hex also writes a terminator, hence the extra character that pop_back drops. 14 bytes
// give 28 digits.
std::string rastgeleHex(std::size_t bayt) {
  std::vector<unsigned char> b(bayt);
  randombytes_buf(b.data(), b.size());
  std::string s(bayt * 2 + 1, '\0');
  sodium_bin2hex(s.data(), s.size(), b.data(), b.size());
  s.pop_back();
  return s;
}

// Lookups hash the presented value the same way, so changing this function would orphan the stored
// refresh tokens and codes.
std::string ozet(const std::string& s) {
  unsigned char h[crypto_generichash_BYTES];
  crypto_generichash(h, sizeof h, reinterpret_cast<const unsigned char*>(s.data()), s.size(), nullptr, 0);
  return b64(h, sizeof h);
}

Cevap hata(const char* kod, int durum = 400) { return {durum, {{"error", {{"code", kod}}}}}; }

bool epostaGecerli(const std::string& e) {
  if (e.size() < 3 || e.size() > 254) return false;
  auto at = e.find('@');
  if (at == std::string::npos || at == 0 || e.find('@', at + 1) != std::string::npos) return false;
  auto alan = e.substr(at + 1);
  if (alan.empty() || alan.find('.') == std::string::npos || alan.front() == '.' || alan.back() == '.') return false;
  return std::none_of(e.begin(), e.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

// ASCII letters only, independent of the locale. Each route that takes an address must fold it
// this way, or the same address would miss its account.
std::string kucuk(std::string s) {
  for (auto& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// A missing or non-text field becomes "", which the routes' own checks then turn into their usual
// errors.
std::string metinAl(const json& j, const char* ad) {
  auto it = j.find(ad);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

namespace {
// Reads exactly n bytes from a regular file, or makes it with uret (mode 0600) when missing.
void anahtarDosyasi(const std::string& yol, unsigned char* p, std::size_t n,
                    const std::function<void(unsigned char*)>& uret) {
  // Loading a key may come before a Hesaplar exists; repeated calls of sodium_init are harmless.
  if (sodium_init() < 0) throw std::runtime_error("libsodium baslatilamadi");
  int fd = ::open(yol.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd >= 0) {
    struct stat st {};
    // A file that is too short or not regular stops the start with an exception. Making a new key
    // instead would invalidate what the old one signed.
    ssize_t okunan = (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) ? ::read(fd, p, n) : -1;
    ::close(fd);
    if (okunan != static_cast<ssize_t>(n)) throw std::runtime_error(yol + ": anahtar dosyasi bozuk");
    return;
  }
  // Only a missing file leads to a new key; a permission error, for instance, must not.
  if (errno != ENOENT) throw std::runtime_error(yol + ": acilamadi");
  uret(p);
  // O_EXCL refuses to overwrite a file that another process created since the first open.
  fd = ::open(yol.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) throw std::runtime_error(yol + ": yazilamadi");
  // fsync puts the key on disk before it is used, so a crash does not lose a key that has already
  // signed tokens.
  bool tamam = ::write(fd, p, n) == static_cast<ssize_t>(n) && ::fsync(fd) == 0;
  ::close(fd);
  if (!tamam) throw std::runtime_error(yol + ": yazilamadi");
}
}  // namespace

// The separate public key is dropped because libsodium's secret key contains it; jetonDogrula
// takes it from there.
ImzaAnahtari imzaAnahtariYukle(const std::string& dizin) {
  ImzaAnahtari a{};
  anahtarDosyasi(dizin + "/imza.anahtar", a.data(), a.size(), [](unsigned char* p) {
    unsigned char pk[crypto_sign_PUBLICKEYBYTES];
    crypto_sign_keypair(pk, p);
  });
  return a;
}

std::vector<unsigned char> gizliAnahtarYukle(const std::string& yol, std::size_t n) {
  std::vector<unsigned char> a(n);
  anahtarDosyasi(yol, a.data(), n, [n](unsigned char* p) { randombytes_buf(p, n); });
  return a;
}

Hesaplar::Hesaplar(Depo& depo, const ImzaAnahtari& anahtar, HesapAyarlari ayar, std::function<std::int64_t()> saat)
    : depo_(depo), anahtar_(anahtar), ayar_(std::move(ayar)), saat_(std::move(saat)), denemeler_(ayar_.deneme_penceresi),
      hesapsiz_denemeler_(ayar_.deneme_penceresi) {
  if (sodium_init() < 0) throw std::runtime_error("libsodium baslatilamadi");
  // Zero in the settings means libsodium's interactive cost. This must be settled before the first
  // hash, since yemOzet uses the same values.
  if (ayar_.parola_islem == 0) ayar_.parola_islem = crypto_pwhash_OPSLIMIT_INTERACTIVE;
  if (ayar_.parola_bellek == 0) ayar_.parola_bellek = crypto_pwhash_MEMLIMIT_INTERACTIVE;
}

// The signature covers the first two parts with the dot between them. giris is the time of the
// actual sign-in and stays the same when a token is refreshed, whereas iat is the time of issue.
std::string Hesaplar::jetonUret(const Hesap& h, std::int64_t giris) {
  auto simdi = saat_();
  json baslik = {{"alg", "EdDSA"}, {"typ", "JWT"}};
  json yuk = {{"iss", "quvana-sunucu"}, {"sub", h.uid},       {"user_id", h.uid},
              {"email", h.eposta},      {"email_verified", h.dogrulandi},
              {"iat", simdi},           {"exp", simdi + ayar_.jeton_omru},
              {"auth_time", giris},     {"sign_in_provider", "password"}};
  auto b = baslik.dump(), y = yuk.dump();
  std::string imzali = b64(b.data(), b.size()) + "." + b64(y.data(), y.size());
  unsigned char imza[crypto_sign_BYTES];
  crypto_sign_detached(imza, nullptr, reinterpret_cast<const unsigned char*>(imzali.data()), imzali.size(),
                       anahtar_.data());
  return imzali + "." + b64(imza, sizeof imza);
}

// The signature is checked before the payload is parsed, so only text signed with this key reaches
// the JSON checks. The header is not decoded: the algorithm is fixed and its "alg" has no say.
std::optional<JetonBilgisi> Hesaplar::jetonDogrula(const std::string& jeton) {
  if (jeton.size() > 8192) return std::nullopt;
  auto n1 = jeton.find('.');
  if (n1 == std::string::npos) return std::nullopt;
  auto n2 = jeton.find('.', n1 + 1);
  if (n2 == std::string::npos) return std::nullopt;
  auto imza = b64Coz(jeton.substr(n2 + 1));
  if (!imza || imza->size() != crypto_sign_BYTES) return std::nullopt;
  const unsigned char* pk = anahtar_.data() + 32;  // the public half of libsodium's secret key
  // n2 is the offset of the second dot and so the length of the signed text, header and payload
  // without the signature.
  if (crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(imza->data()),
                                  reinterpret_cast<const unsigned char*>(jeton.data()), n2, pk) != 0)
    return std::nullopt;
  auto yukMetni = b64Coz(jeton.substr(n1 + 1, n2 - n1 - 1));
  if (!yukMetni) return std::nullopt;
  json yuk = json::parse(*yukMetni, nullptr, false);
  // yuk is not const, so a missing field is inserted as null and fails its type test instead of
  // throwing.
  if (!yuk.is_object() || !yuk["sub"].is_string() || !yuk["exp"].is_number_integer() ||
      !yuk["iat"].is_number_integer() || !yuk["auth_time"].is_number_integer())
    return std::nullopt;
  // The expiry second itself is already too late: exp 1000 is refused when the clock reads 1000.
  if (yuk["exp"].get<std::int64_t>() <= saat_()) return std::nullopt;
  auto h = depo_.hesapUid(yuk["sub"].get<std::string>());
  // A deleted account or a raised floor voids tokens that are otherwise valid. With a floor of
  // 1000, a token issued at 999 fails and one issued at 1000 passes.
  if (!h || yuk["iat"].get<std::int64_t>() < h->jeton_tabani) return std::nullopt;
  return JetonBilgisi{h->uid, yuk.value("email_verified", false) == true, yuk["auth_time"].get<std::int64_t>(),
                      yuk["exp"].get<std::int64_t>()};
}

std::optional<Kimlik> Hesaplar::kimlik(const std::string& jeton) {
  auto b = jetonDogrula(jeton);
  if (!b) return std::nullopt;
  return Kimlik{b->uid, b->dogrulandi, b->bitis};
}

json Hesaplar::kullanici(const Hesap& h) const {
  return {{"uid", h.uid},
          {"email", h.eposta},
          {"emailVerified", h.dogrulandi},
          {"displayName", h.ad.empty() ? json(nullptr) : json(h.ad)},
          {"photoURL", h.foto.empty() ? json(nullptr) : json(h.foto)},
          {"providerData", json::array({{{"providerId", "password"}, {"email", h.eposta}}})},
          // seconds since the epoch; the owner's data export shows it
          {"metadata", {{"creationTime", h.olusturma}}}};
}

// The refresh token itself appears only in this answer. giris is stored beside its digest so that
// "yenile" can put it into later id tokens.
Cevap Hesaplar::oturum(const Hesap& h, std::int64_t giris) {
  std::string yenileme = rastgeleHex(32);
  depo_.yenilemeEkle(ozet(yenileme), h.uid, saat_() + ayar_.yenileme_omru, giris);
  return {200, {{"idToken", jetonUret(h, giris)}, {"refreshToken", yenileme}, {"user", kullanici(h)}}};
}

// False means that neither callback will run. Jobs marked kayit have a cap of their own inside the
// shared queue, which leaves room for sign-ins: with a cap of 2 and two running, a third waits in
// bekleyen_kayitlar_ and still counts as accepted, while a sign-in can start at once.
bool Hesaplar::parolaIsi(bool kayit, std::function<void()> agir, std::function<void()> sonra) {
  if (kuyrukta_ >= ayar_.parola_kuyrugu) return false;
  if (kayit && kayit_kuyrukta_ >= ayar_.kayit_kuyrugu) {
    if (bekleyen_kayitlar_.size() >= ayar_.kayit_bekleyen) return false;
    bekleyen_kayitlar_.emplace_back(std::move(agir), std::move(sonra));
    return true;
  }
  parolaIsiBaslat(kayit, std::move(agir), std::move(sonra));
  return true;
}

void Hesaplar::parolaIsiBaslat(bool kayit, std::function<void()> agir, std::function<void()> sonra) {
  ++kuyrukta_;
  if (kayit) ++kayit_kuyrukta_;
  // The follow-up changes the counters and the waiting list without a lock of its own, so it must
  // not run at the same time as other calls on this object. It captures this, so the object must
  // outlive its queued jobs.
  calistirici_(std::move(agir), [this, kayit, sonra = std::move(sonra)] {
    --kuyrukta_;
    if (kayit) --kayit_kuyrukta_;
    sonra();
    // Each finished kayit job starts at most one waiting job, after its own count is given back,
    // so the cap holds.
    if (kayit && !bekleyen_kayitlar_.empty() && calistirici_) {
      // Moved out first, because pop_front destroys the stored pair.
      auto [a, s] = std::move(bekleyen_kayitlar_.front());
      bekleyen_kayitlar_.pop_front();
      parolaIsiBaslat(true, std::move(a), std::move(s));
    }
  });
}

// Leaves the message as a file in posta_dizini. With no folder set the message is dropped, and the
// routes that call this answer as usual either way.
void Hesaplar::postaYaz(const std::string& kime, const std::string& konu, const std::string& govde) {
  if (ayar_.posta_dizini.empty()) return;
  ::mkdir(ayar_.posta_dizini.c_str(), 0700);
  // The random part keeps two messages of the same second apart.
  std::string yol = ayar_.posta_dizini + "/" + std::to_string(saat_()) + "-" + rastgeleHex(6) + ".txt";
  int fd = ::open(yol.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return;
  std::string m = "Kime: " + kime + "\nKonu: " + konu + "\n\n" + govde + "\n";
  [[maybe_unused]] auto n = ::write(fd, m.data(), m.size());
  ::close(fd);
}

bool Hesaplar::dogrulamaKodu(const std::string& kod) {
  // The purpose must match the word used in kodEkle, so the three kinds of code stay distinct.
  auto uid = depo_.kodAl(ozet(kod), "dogrulama", saat_());
  if (!uid) return false;
  auto h = depo_.hesapUid(*uid);
  if (!h) return false;
  h->dogrulandi = true;
  depo_.hesapGuncelle(*h);
  return true;
}

// Confirms an address without any code; the address is folded as at registration, so its case does
// not matter.
bool Hesaplar::testDogrula(const std::string& eposta) {
  auto h = depo_.hesapEposta(kucuk(eposta));
  if (!h) return false;
  h->dogrulandi = true;
  depo_.hesapGuncelle(*h);
  return true;
}

namespace {
// The result is a text that holds the salt and the cost settings, so checking a password needs
// nothing else. Hashing fails mainly when the memory cannot be had, and that gives nullopt.
std::optional<std::string> parolaOzeti(const std::string& parola, unsigned long long islem, std::size_t bellek) {
  std::string oz(crypto_pwhash_STRBYTES, '\0');
  if (crypto_pwhash_str_alg(oz.data(), parola.data(), parola.size(), islem, bellek, crypto_pwhash_ALG_ARGON2ID13) != 0)
    return std::nullopt;
  // Copies up to the first zero and so drops the padding of the fixed-size buffer.
  return std::string(oz.c_str());
}
}  // namespace

const std::string& Hesaplar::yemOzet() const {
  // The first call comes from a hashing job, and several of those may run in parallel. The hash
  // uses the same cost as real ones, so checking against it takes about as long.
  std::call_once(yem_bayragi_, [this] {
    unsigned char r[24];
    randombytes_buf(r, sizeof r);
    yem_ozet_ = parolaOzeti(std::string(reinterpret_cast<char*>(r), sizeof r), ayar_.parola_islem, ayar_.parola_bellek)
                    .value_or("");
  });
  return yem_ozet_;
}

void Hesaplar::isle(const std::string& rota, const json& govde, const std::string& jeton,
                    std::function<void(Cevap)> bitti) {
  isle(rota, govde, jeton, std::move(bitti), calistirici_);
}

// The empty Calistirici makes both steps run inside the call, so c is filled before the return and
// the reference to it stays valid. The queue limits do not apply on this way in.
Cevap Hesaplar::isle(const std::string& rota, const json& govde, const std::string& jeton) {
  Cevap c;
  isle(rota, govde, jeton, [&c](Cevap x) { c = std::move(x); }, Calistirici{});
  return c;
}

// Argon2id takes tens of milliseconds and much memory: the three routes that hash or
// check a password do it through the calistirici, the rest answers at once.
void Hesaplar::isle(const std::string& rota, const json& govde, const std::string& jeton,
                    std::function<void(Cevap)> bitti, const Calistirici& cal) {
  // False when the password queue is full (the caller answers too-many-requests).
  auto calistir = [this, &cal](bool kayit, std::function<void()> agir, std::function<void()> sonra) {
    // Without an executor the work runs here and now, outside the counters.
    if (!cal) {
      agir();
      sonra();
      return true;
    }
    return parolaIsi(kayit, std::move(agir), std::move(sonra));
  };
  // Holds bitti by reference, so it may be used only while isle is still running; the follow-up
  // lambdas take a copy instead.
  auto dolu = [&bitti] { bitti(hata("auth/too-many-requests", 429)); };
  if (!govde.is_object()) return bitti(hata("auth/invalid-argument"));
  auto simdi = saat_();
  auto islem = ayar_.parola_islem;
  auto bellek = ayar_.parola_bellek;

  if (rota == "kayit") {
    auto eposta = kucuk(metinAl(govde, "email"));
    auto parola = metinAl(govde, "password");
    if (!epostaGecerli(eposta)) return bitti(hata("auth/invalid-email"));
    // The lengths are in bytes, so a letter outside ASCII counts more than once. The upper bound
    // limits what the hash is fed.
    if (parola.size() < ayar_.parola_en_az || parola.size() > 1024) return bitti(hata("auth/weak-password"));
    // Shared because the two steps are separate copyable callbacks: the first writes the hash, the
    // second reads it.
    auto oz = std::make_shared<std::optional<std::string>>();
    if (!calistir(true, [oz, parola, islem, bellek] { *oz = parolaOzeti(parola, islem, bellek); },
             [this, oz, eposta, simdi, bitti] {
               if (!*oz) return bitti(hata("auth/internal-error", 500));
               Hesap h;
               h.uid = rastgeleHex(14);
               h.eposta = eposta;
               h.olusturma = simdi;
               h.jeton_tabani = 0;
               h.parola_ozeti = **oz;
               // Whether the address is taken is learned only here, after the hash, so the insert
               // itself decides between two registrations that ran in parallel.
               if (!depo_.hesapEkle(h)) return bitti(hata("auth/email-already-in-use"));
               bitti(oturum(h, simdi));
             }))
      dolu();
    return;
  }
  if (rota == "giris") {
    auto eposta = kucuk(metinAl(govde, "email"));
    auto parola = metinAl(govde, "password");
    if (!epostaGecerli(eposta)) return bitti(hata("auth/invalid-email"));
    // Addresses with and without an account meet the same limit, so that neither the
    // lockout nor the time taken tells which addresses have accounts.
    if (denemeler_.say(eposta, simdi) + hesapsiz_denemeler_.say(eposta, simdi) >=
        static_cast<std::size_t>(ayar_.deneme_siniri))
      return bitti(hata("auth/too-many-requests", 429));
    auto h = depo_.hesapEposta(eposta);
    // Tested before an attempt is counted, so a busy server does not use up anyone's attempts. It
    // is the same condition on which parolaIsi refuses a sign-in, which is why the results of
    // calistir below are not checked.
    if (cal && kuyrukta_ >= ayar_.parola_kuyrugu) return dolu();
    if (!h) {
      // Checked against a hash of no one's password, on the same workers.
      hesapsiz_denemeler_.ekle(eposta, simdi);
      calistir(false, [this, parola] {
        const auto& oz = yemOzet();
        [[maybe_unused]] auto r = crypto_pwhash_str_verify(oz.c_str(), parola.data(), parola.size());
      }, [bitti] { bitti(hata("auth/invalid-credential")); });
      return;
    }
    // Counted before the check so that guesses in parallel meet the limit too; a
    // success clears the count.
    denemeler_.ekle(eposta, simdi);
    // Starts as false, so a check that does not succeed refuses the sign-in.
    auto dogru = std::make_shared<bool>(false);
    calistir(false,
        [dogru, oz = h->parola_ozeti, parola] {
          *dogru = crypto_pwhash_str_verify(oz.c_str(), parola.data(), parola.size()) == 0;
        },
        [this, dogru, eposta, uid = h->uid, oz = h->parola_ozeti, simdi, bitti] {
          // Read again because the account may have been deleted or changed while the check ran.
          auto h = depo_.hesapUid(uid);
          // A password changed meanwhile voids the check.
          if (!*dogru || !h || h->parola_ozeti != oz) return bitti(hata("auth/invalid-credential"));
          denemeler_.sil(eposta);
          bitti(oturum(*h, simdi));
        });
    return;
  }
  if (rota == "sifirla") {
    auto parola = metinAl(govde, "password");
    // Tested before kodAl is called, so a password of the wrong length does not cost the user the
    // code.
    if (parola.size() < ayar_.parola_en_az || parola.size() > 1024) return bitti(hata("auth/weak-password"));
    auto uid = depo_.kodAl(ozet(metinAl(govde, "oobCode")), "sifirlama", simdi);
    if (!uid || !depo_.hesapUid(*uid)) return bitti(hata("auth/invalid-action-code"));
    auto oz = std::make_shared<std::optional<std::string>>();
    if (!calistir(true, [oz, parola, islem, bellek] { *oz = parolaOzeti(parola, islem, bellek); },
             [this, oz, uid = *uid, simdi, bitti] {
               if (!*oz) return bitti(hata("auth/internal-error", 500));
               // Fetched again after the hash, so the update starts from the current record and a
               // deleted account is not written back.
               auto h = depo_.hesapUid(uid);
               if (!h) return bitti(hata("auth/invalid-action-code"));
               h->parola_ozeti = **oz;
               // Together with yenilemeleriSil this ends the earlier sessions: id tokens issued
               // before simdi fall below the floor, and their refresh tokens are gone.
               h->jeton_tabani = simdi;
               depo_.hesapGuncelle(*h);
               depo_.yenilemeleriSil(h->uid);
               bitti({200, json::object()});
             }))
      dolu();
    return;
  }
  bitti(isleHemen(rota, govde, jeton));
}

// The first four routes bring their own proof or need none; the routes after them act on the
// account named by the id token. The order matters, because the token check in between answers 401
// even for an unknown route.
Cevap Hesaplar::isleHemen(const std::string& rota, const json& govde, const std::string& jeton) {
  auto simdi = saat_();

  if (rota == "yenile") {
    auto y = metinAl(govde, "refreshToken");
    // The record holds the uid and the time of the original sign-in. Passing that time on keeps a
    // refresh from counting as a recent login for "sil". The refresh token stays the same, so none
    // is returned.
    auto kayit = depo_.yenilemeBul(ozet(y), simdi);
    if (!kayit) return hata("auth/user-token-expired", 401);
    auto h = depo_.hesapUid(kayit->first);
    if (!h) return hata("auth/user-token-expired", 401);
    return {200, {{"idToken", jetonUret(*h, kayit->second)}, {"user", kullanici(*h)}}};
  }
  if (rota == "cikis") {
    depo_.yenilemeSil(ozet(metinAl(govde, "refreshToken")));
    return {200, json::object()};
  }
  if (rota == "kimlik-giris") {
    // The desktop app signs in with what the pairing page handed it: an id token and the
    // one-time code issued with it. The token alone (a bearer for an hour) is not enough.
    auto bilgi = jetonDogrula(metinAl(govde, "idToken"));
    auto kod = metinAl(govde, "accessToken");
    if (!bilgi || kod.empty()) return hata("auth/invalid-credential");
    auto uid = depo_.kodAl(ozet(kod), "eslestirme", simdi);
    // The code and the id token must belong to the same account, so a code from one cannot
    // complete a token of another.
    if (!uid || *uid != bilgi->uid) return hata("auth/invalid-credential");
    auto h = depo_.hesapUid(*uid);
    if (!h) return hata("auth/invalid-credential");
    // Counts as a new sign-in: auth_time becomes now, not the time held in the token that was
    // handed over.
    return oturum(*h, simdi);
  }
  if (rota == "sifirlama-gonder") {
    auto eposta = kucuk(metinAl(govde, "email"));
    if (!epostaGecerli(eposta)) return hata("auth/invalid-email");
    if (auto h = depo_.hesapEposta(eposta)) {
      auto kod = rastgeleHex(24);
      // The digest is stored before the message is written, so the code already works when the
      // message is read.
      depo_.kodEkle(ozet(kod), "sifirlama", h->uid, simdi + ayar_.kod_omru);
      postaYaz(h->eposta, "Quvana şifre sıfırlama",
               "Şifreni sıfırlamak için: " + ayar_.adres + "/hesap/sifirla?kod=" + kod);
    }
    // The same answer whether or not the address has an account.
    return {200, json::object()};
  }
  // The rest act for the bearer of an id token.
  auto bilgi = jetonDogrula(jeton);
  if (!bilgi) return hata("auth/invalid-user-token", 401);
  auto h = depo_.hesapUid(bilgi->uid);
  if (!h) return hata("auth/user-not-found", 401);
  if (rota == "bilgi") return {200, {{"user", kullanici(*h)}}};
  if (rota == "profil") {
    // An absent field leaves the value alone. One that is present but not text reads as "", which
    // clears it, and kullanici then shows null.
    if (govde.contains("displayName")) {
      auto ad = metinAl(govde, "displayName");
      if (ad.size() > 256) return hata("auth/invalid-display-name");
      h->ad = ad;
    }
    if (govde.contains("photoURL")) {
      auto foto = metinAl(govde, "photoURL");
      if (foto.size() > 2048) return hata("auth/invalid-photo-url");
      h->foto = foto;
    }
    depo_.hesapGuncelle(*h);
    return {200, {{"user", kullanici(*h)}}};
  }
  if (rota == "dogrulama-gonder") {
    // A verified address gets the same answer, but no new code and no message.
    if (h->dogrulandi) return {200, json::object()};
    auto kod = rastgeleHex(24);
    depo_.kodEkle(ozet(kod), "dogrulama", h->uid, simdi + ayar_.kod_omru);
    postaYaz(h->eposta, "Quvana e-posta doğrulama",
             "Adresini doğrulamak için: " + ayar_.adres + "/hesap/dogrula?kod=" + kod);
    return {200, json::object()};
  }
  if (rota == "eslestirme") {
    auto kod = rastgeleHex(24);
    // Issued at 1000, the code runs until 1600. It goes back in the answer and not by mail, and
    // "kimlik-giris" takes it together with an id token.
    depo_.kodEkle(ozet(kod), "eslestirme", h->uid, simdi + kEslestirmeOmru);
    return {200, {{"accessToken", kod}}};
  }
  if (rota == "sil") {
    // Measured from the actual sign-in, not from the token's issue. With a window of 300 and a
    // sign-in at 1000, deletion is allowed at 1300 and refused at 1301.
    if (simdi - bilgi->giris > ayar_.yeni_giris_penceresi) return hata("auth/requires-recent-login");
    depo_.hesapSil(h->uid);
    return {200, json::object()};
  }
  return hata("auth/operation-not-allowed", 404);
}

}  // namespace quvana::sunucu
