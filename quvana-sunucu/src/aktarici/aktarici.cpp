/*
 * Relays frames between clients that know each other only by id, and issues the tickets that let
 * them register. In AktariciCekirdek::isle a KAYIT frame with a good ticket earns a cookie, an
 * ONAY frame returning that cookie creates or renews the registration, and an ILET frame is passed
 * on to the address holding the named id. AktariciBiletci signs tickets with the key the core
 * checks them against, so both need the same one. AktariciServisi feeds the core from a UDP socket
 * and from sessions of another face, all on one strand, because the core itself has no lock.
 */
#include "aktarici/aktarici.hpp"

#include <nlohmann/json.hpp>
#include <sodium.h>

#include <cstring>
#include <ctime>

namespace quvana::sunucu {

namespace asio = boost::asio;
using asio::ip::udp;

namespace {
// The first three arrive from clients, the last three are sent by the relay.
constexpr std::uint8_t KAYIT = 1, ONAY = 2, ILET = 3, CEREZ = 17, TAMAM = 18, GELEN = 19;
constexpr std::size_t BILET_UZUNLUGU = 28;
// isle accepts the current slice and the one before, so a cookie lives 30 to 60 seconds: one made
// at second 59 belongs to slice 1 and works through second 89.
constexpr std::int64_t CEREZ_DILIMI_SN = 30;
const std::uint8_t SIHIR[4] = {'Q', 'V', 'A', '1'};

std::array<std::uint8_t, 32> hmac(std::span<const std::uint8_t> anahtar, std::span<const std::uint8_t> veri) {
  std::array<std::uint8_t, 32> c{};
  crypto_auth_hmacsha256_state s;
  crypto_auth_hmacsha256_init(&s, anahtar.data(), anahtar.size());
  crypto_auth_hmacsha256_update(&s, veri.data(), veri.size());
  crypto_auth_hmacsha256_final(&s, c.data());
  return c;
}

std::vector<std::uint8_t> bilet_icerigi(std::uint32_t bitis, const AktarmaKimligi& kimlik) {
  const char etiket[] = "QVA1 bilet";
  // The minus one leaves out the terminating zero, so the signed text is 10 + 4 + 8 = 22 bytes.
  std::vector<std::uint8_t> v(etiket, etiket + sizeof etiket - 1);
  for (int i = 3; i >= 0; --i) v.push_back(static_cast<std::uint8_t>(bitis >> (8 * i)));
  v.insert(v.end(), kimlik.begin(), kimlik.end());
  return v;
}

// Outgoing frames carry no id: four magic bytes, the type, then the body. Incoming ones have the
// id between type and body.
std::vector<std::uint8_t> cerceve(std::uint8_t tur, std::span<const std::uint8_t> govde) {
  std::vector<std::uint8_t> v(SIHIR, SIHIR + 4);
  v.push_back(tur);
  v.insert(v.end(), govde.begin(), govde.end());
  return v;
}
}  // namespace

std::vector<std::uint8_t> aktarici_bileti(const AktariciAnahtari& anahtar, std::uint32_t bitis,
                                          const AktarmaKimligi& kimlik) {
  const auto m = hmac(anahtar, bilet_icerigi(bitis, kimlik));
  std::vector<std::uint8_t> b;
  for (int i = 3; i >= 0; --i) b.push_back(static_cast<std::uint8_t>(bitis >> (8 * i)));
  b.insert(b.end(), m.begin(), m.begin() + 24);
  return b;
}

// Rebuilds the ticket from its own expiry and compares all 28 bytes in constant time, so a changed
// expiry or another id fails. The expiry second itself is already too late.
bool aktarici_bileti_gecerli(const AktariciAnahtari& anahtar, std::span<const std::uint8_t> bilet,
                             const AktarmaKimligi& kimlik, std::int64_t simdi) {
  if (bilet.size() != BILET_UZUNLUGU) return false;
  const std::uint32_t bitis = (std::uint32_t(bilet[0]) << 24) | (std::uint32_t(bilet[1]) << 16) |
                              (std::uint32_t(bilet[2]) << 8) | bilet[3];
  const auto beklenen = aktarici_bileti(anahtar, bitis, kimlik);
  if (sodium_memcmp(beklenen.data(), bilet.data(), BILET_UZUNLUGU) != 0) return false;
  return static_cast<std::int64_t>(bitis) > simdi;
}

AktariciCekirdek::AktariciCekirdek(AktariciAyarlari a) : ayar_(std::move(a)) {
  // Has to come before randombytes_buf. A result of 1 means the library was already initialised,
  // so only negative values are failures.
  if (sodium_init() < 0) throw std::runtime_error("libsodium acilamadi");
  // The cookie key is new for each core, so cookies from an earlier run are refused and the client
  // has to send KAYIT again.
  randombytes_buf(cerez_anahtari_.data(), cerez_anahtari_.size());
  if (!ayar_.unix_saat) ayar_.unix_saat = [] { return static_cast<std::int64_t>(std::time(nullptr)); };
}

// The cookie is recomputed from the frame when it comes back, so nothing is stored between KAYIT
// and ONAY.
std::array<std::uint8_t, 16> AktariciCekirdek::cerez(const Uc& kaynak, const Kimlik& kimlik, std::int64_t dilim) const {
  std::vector<std::uint8_t> v(kimlik.begin(), kimlik.end());
  // The separators keep the numbers apart: without them port 80 in slice 123 and port 801 in slice
  // 23 would give the same text.
  const std::string a = kaynak.address().to_string() + "|" + std::to_string(kaynak.port()) + "|" + std::to_string(dilim);
  v.insert(v.end(), a.begin(), a.end());
  const auto m = hmac(cerez_anahtari_, v);
  std::array<std::uint8_t, 16> c{};
  std::memcpy(c.data(), m.data(), 16);
  return c;
}

// Takes a registration out of all three maps, which must stay in step. The kimlikler_ entry goes
// last because the address is read through it until then.
void AktariciCekirdek::sil(std::map<Kimlik, Kayit>::iterator it) {
  const auto ip = it->second.adres.address();
  if (auto s = ip_sayilari_.find(ip); s != ip_sayilari_.end() && --s->second == 0) ip_sayilari_.erase(s);
  adresler_.erase(it->second.adres);
  kimlikler_.erase(it);
}

void AktariciCekirdek::eskileri_at(An simdi) {
  // Sweeps at most once a second and only when a frame arrives, so a lapsed entry can still be
  // present; alabilir therefore checks the age itself.
  if (simdi - son_temizlik_ < std::chrono::seconds(1)) return;
  son_temizlik_ = simdi;
  for (auto it = kimlikler_.begin(); it != kimlikler_.end();) {
    // Taken first, because sil invalidates it; other iterators of a std::map survive the erase.
    auto sonraki = std::next(it);
    if (simdi - it->second.son >= ayar_.kayit_omru) sil(it);
    it = sonraki;
  }
}

bool AktariciCekirdek::alabilir(const Kimlik& kimlik, const Uc& kaynak, An simdi) const {
  if (auto it = kimlikler_.find(kimlik); it != kimlikler_.end()) {
    if (it->second.adres == kaynak) return true;
    // Held by another address: only once that holder stops renewing.
    if (simdi - it->second.son < ayar_.kayit_omru) return false;
  }
  // This address giving up its own older id frees a place of its own.
  const bool yer_acar = adresler_.count(kaynak) != 0;
  // An address that already holds an id swaps it for the new one, so neither limit applies. With
  // 32 registrations on one IP a 33rd port is refused, yet each of the 32 may change its id.
  if (!yer_acar && kimlikler_.size() >= ayar_.en_cok_kayit) return false;
  auto ip = ip_sayilari_.find(kaynak.address());
  return yer_acar || ip == ip_sayilari_.end() || ip->second < ayar_.en_cok_ip_basina;
}

// Frames that fail a check are dropped without an answer. Bytes 0-3 are the magic, 4 the type,
// 5-12 the id and the rest the body.
void AktariciCekirdek::isle(std::span<const std::uint8_t> d, const Uc& kaynak, An simdi, std::vector<Giden>& giden) {
  if (d.size() < 5 || std::memcmp(d.data(), SIHIR, 4) != 0) return;
  eskileri_at(simdi);
  const std::uint8_t tur = d[4];
  if (d.size() < 13) return;  // every client frame carries an id
  Kimlik kimlik;
  std::memcpy(kimlik.data(), d.data() + 5, 8);
  const auto govde = d.subspan(13);
  const std::int64_t dilim = ayar_.unix_saat() / CEREZ_DILIMI_SN;

  switch (tur) {
    case KAYIT: {
      // Nothing is recorded yet, and the 21-byte answer is shorter than the 41-byte request, so a
      // forged source address gains no larger reply.
      if (!aktarici_bileti_gecerli(ayar_.anahtar, govde, kimlik, ayar_.unix_saat())) return;
      if (!alabilir(kimlik, kaynak, simdi)) return;
      const auto c = cerez(kaynak, kimlik, dilim);
      giden.push_back({kaynak, cerceve(CEREZ, c)});
      return;
    }
    case ONAY: {
      // No ticket is needed here, since a cookie is handed out only after a ticket has passed. The
      // same frame renews a registration while its cookie lasts; after that the client starts
      // again with KAYIT.
      if (govde.size() != 16) return;
      const auto c0 = cerez(kaynak, kimlik, dilim), c1 = cerez(kaynak, kimlik, dilim - 1);
      if (sodium_memcmp(c0.data(), govde.data(), 16) != 0 && sodium_memcmp(c1.data(), govde.data(), 16) != 0) return;
      // Asked again because another client may have taken the id or the last place since the
      // cookie was sent.
      if (!alabilir(kimlik, kaynak, simdi)) return;
      if (auto it = kimlikler_.find(kimlik); it != kimlikler_.end() && it->second.adres == kaynak) {
        it->second.son = simdi;
      } else {
        // One id per address: the address's older id gives way; a lapsed holder of this id too.
        if (auto a = adresler_.find(kaynak); a != adresler_.end()) sil(kimlikler_.find(a->second));
        if (auto eski = kimlikler_.find(kimlik); eski != kimlikler_.end()) sil(eski);
        // Both older entries must be gone by now: overwriting one would leave its address entry
        // and its IP count behind.
        kimlikler_[kimlik] = {kaynak, simdi};
        adresler_[kaynak] = kimlik;
        ++ip_sayilari_[kaynak.address()];
      }
      giden.push_back({kaynak, cerceve(TAMAM, {})});
      return;
    }
    case ILET: {
      // Here the id names the recipient. The sender only has to be registered at its address, and
      // its own id is not passed on.
      if (govde.empty() || !adresler_.count(kaynak)) return;
      auto it = kimlikler_.find(kimlik);
      if (it == kimlikler_.end()) return;
      giden.push_back({it->second.adres, cerceve(GELEN, govde)});
      return;
    }
    default:
      return;
  }
}

// Answers 400 for a malformed id, 409 for an id another user holds and 429 when a limit is
// reached; otherwise 200 with the ticket.
AktariciBiletci::Yanit AktariciBiletci::ver(const std::string& uid, const std::string& aktarma, std::int64_t simdi) {
  using nlohmann::json;
  auto hata = [](unsigned durum, const char* kod) { return Yanit{durum, json{{"error", {{"code", kod}}}}.dump()}; };
  AktarmaKimligi kimlik{};
  std::size_t boy = 0;
  if (aktarma.size() != 2 * kimlik.size() ||
      sodium_hex2bin(kimlik.data(), kimlik.size(), aktarma.data(), aktarma.size(), nullptr, &boy, nullptr) != 0 ||
      boy != kimlik.size())
    return hata(400, "gecersiz");
  // Ownership ends in the same second as the ticket, which is also refused from bitis onwards.
  auto canli = [simdi](const auto& v) { return simdi < v.second.bitis; };
  if (auto s = sahipler_.find(kimlik); s != sahipler_.end() && canli(*s) && s->second.uid != uid)
    return hata(409, "kullanimda");
  auto it = verilen_.find(uid);
  // The window starts with the user's first request and is not sliding: with the defaults, 60
  // tickets used up by second 10 block the user until second 7200.
  if (it != verilen_.end() && simdi - it->second.bas >= ayar_.bilet_omru) {
    verilen_.erase(it);
    it = verilen_.end();
  }
  if (it == verilen_.end()) {
    // Expired entries are cleared only when the table is full, which spares a full scan on
    // ordinary requests.
    if (verilen_.size() >= ayar_.en_cok_kullanici)
      std::erase_if(verilen_, [&](const auto& v) { return simdi - v.second.bas >= ayar_.bilet_omru; });
    if (verilen_.size() >= ayar_.en_cok_kullanici) return hata(429, "sik");
    it = verilen_.emplace(uid, Sayac{simdi, 0}).first;
  }
  if (it->second.sayi >= ayar_.en_cok_bilet) return hata(429, "sik");
  if (!sahipler_.count(kimlik) && sahipler_.size() >= ayar_.en_cok_kimlik)
    std::erase_if(sahipler_, [&](const auto& v) { return !canli(v); });
  // Looked up again, because the clearing may have removed this id's own lapsed entry.
  if (!sahipler_.count(kimlik) && sahipler_.size() >= ayar_.en_cok_kimlik) return hata(429, "sik");
  // Counted after the last refusal, so refused requests use up none of the allowance.
  ++it->second.sayi;
  // Asking again for one's own id extends the ownership along with the new ticket.
  sahipler_[kimlik] = {uid, simdi + ayar_.bilet_omru};
  const auto bitis = static_cast<std::uint32_t>(simdi + ayar_.bilet_omru);
  const auto b = aktarici_bileti(ayar_.anahtar, bitis, kimlik);
  // sodium_bin2hex also writes a terminating zero, hence 57 characters for 28 bytes and the
  // pop_back afterwards.
  std::string hex(2 * b.size() + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), b.data(), b.size());
  hex.pop_back();
  json udp = {{"adres", ayar_.adres}, {"bilet", hex}};
  json sunucu = {{"ad", "ana"}, {"udp", udp}};
  if (!ayar_.tarayici_adresi.empty()) sunucu["wt"] = ayar_.tarayici_adresi;
  return {200, json{{"bitis", bitis}, {"sunucular", json::array({sunucu})}}.dump()};
}

// Pending handlers hold a shared_ptr to this, so it outlives AktariciServisi until the last of
// them has run. After construction, socket, core and sessions are worked on from the socket's
// strand.
struct AktariciServisi::Ic : std::enable_shared_from_this<AktariciServisi::Ic> {
  Ic(asio::io_context& io, AktariciAyarlari a) : soket(asio::make_strand(io)), cekirdek(std::move(a)) {}
  udp::socket soket;
  AktariciCekirdek cekirdek;
  std::array<std::uint8_t, 2048> tampon{};
  udp::endpoint kaynak;
  std::vector<AktariciCekirdek::Giden> giden;
  std::map<udp::endpoint, Gonderici> oturumlar;  // the other face's sessions
  std::string adres;

  void isle(std::span<const std::uint8_t> veri, const udp::endpoint& k) {
    giden.clear();
    cekirdek.isle(veri, k, std::chrono::steady_clock::now(), giden);
    for (auto& g : giden) {
      // The target address decides the way out: a known session gets the frame through its
      // callback, any other address through the socket. A failed send is ignored, as datagrams may
      // be lost anyway.
      if (auto o = oturumlar.find(g.hedef); o != oturumlar.end()) {
        o->second(std::move(g.veri));
        continue;
      }
      boost::system::error_code yok;
      soket.send_to(asio::buffer(g.veri), g.hedef, 0, yok);
    }
  }

  // One receive is pending at a time, since tampon and kaynak are shared; the next starts after
  // the frame is handled. Errors other than closing do not end the loop.
  void oku() {
    soket.async_receive_from(asio::buffer(tampon), kaynak, [self = shared_from_this()](boost::system::error_code h, std::size_t n) {
      if (h == asio::error::operation_aborted || !self->soket.is_open()) return;
      // A session of the other face owns its address: a UDP datagram claiming it is not it.
      if (!h && !self->oturumlar.count(self->kaynak)) self->isle(std::span(self->tampon.data(), n), self->kaynak);
      self->oku();
    });
  }
};

AktariciServisi::AktariciServisi(asio::io_context& io, const std::string& adres, unsigned short port, AktariciAyarlari a)
    : ic_(std::make_shared<Ic>(io, std::move(a))) {
  // make_address takes a numeric address only and throws on a host name.
  const udp::endpoint uc(asio::ip::make_address(adres), port);
  ic_->soket.open(uc.protocol());
  ic_->soket.bind(uc);
  ic_->adres = adres;
}

const std::string& AktariciServisi::adres() const { return ic_->adres; }

void AktariciServisi::oturumEkle(const AktariciCekirdek::Uc& uc, Gonderici gonder) {
  asio::post(ic_->soket.get_executor(), [ic = ic_, uc, g = std::move(gonder)]() mutable { ic->oturumlar[uc] = std::move(g); });
}

void AktariciServisi::oturumdanGelen(const AktariciCekirdek::Uc& uc, std::vector<std::uint8_t> veri) {
  asio::post(ic_->soket.get_executor(), [ic = ic_, uc, v = std::move(veri)] {
    // Data still queued after oturumSil is dropped here.
    if (ic->oturumlar.count(uc)) ic->isle(v, uc);
  });
}

void AktariciServisi::oturumSil(const AktariciCekirdek::Uc& uc) {
  // The registration in the core is not touched; it ends when it is no longer renewed.
  asio::post(ic_->soket.get_executor(), [ic = ic_, uc] { ic->oturumlar.erase(uc); });
}

AktariciServisi::~AktariciServisi() { durdur(); }

void AktariciServisi::baslat() {
  // Call once: a second receive loop would write into the same buffer.
  asio::post(ic_->soket.get_executor(), [ic = ic_] { ic->oku(); });
}

// Closing aborts the pending receive, which ends the loop and lets go of Ic. The destructor calls
// this again, and closing a closed socket does no harm.
void AktariciServisi::durdur() {
  asio::post(ic_->soket.get_executor(), [ic = ic_] {
    boost::system::error_code yok;
    ic->soket.close(yok);
  });
}

// Gives the real port when 0 was asked for; throws once the socket is closed.
unsigned short AktariciServisi::port() const { return ic_->soket.local_endpoint().port(); }

}  // namespace quvana::sunucu
