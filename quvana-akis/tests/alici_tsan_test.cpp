// The receiver thread against scripted peers and a scripted relay on loopback.
#include <gtest/gtest.h>

#include <cmath>

#include "ag.hpp"
#include "sahte_es.hpp"

using namespace akis;
using test::Bayt;
using test::SahteEs;

namespace {

// Gives each test a fresh network on loopback, with its key and address ready for scripted peers.
// The receiver runs on its own thread, so tests wait for an effect or call esitle before they
// check state.
class Alici : public ::testing::Test {
 protected:
  void SetUp() override {
    ag = test::yerel_ag(g);
    // A fatal failure here makes GoogleTest skip the test body, so the tests can use ag without
    // checking it.
    ASSERT_TRUE(ag);
    ag_anahtari = *sifre::anahtar_oku(ag->anahtar_metni());
    hedef = test::ag_adresi(*ag);
  }

  // Runs f on the named peer while holding es_kilidi, because the receiver thread works on the
  // same entries. Keep f short and do not take the lock inside it; the result is returned by
  // value. At least one peer must have been given to esle, since the fallback uses the first
  // entry.
  template <class F>
  auto es(const std::string& kimlik, F&& f) {
    std::lock_guard k(ag->ortak()->es_kilidi);
    for (auto& e : ag->ortak()->esler)
      if (e.kimlik == kimlik) return f(e);
    ADD_FAILURE() << "es yok: " << kimlik;
    return f(ag->ortak()->esler.front());
  }
  // The same k gives the same key, so two peers built with one k are one identity on two ports.
  std::unique_ptr<SahteEs> yeni_es(const std::string& ip, std::uint8_t k) {
    return std::make_unique<SahteEs>(ip, k, ag_anahtari);
  }
  // A ping answered directly proves every earlier datagram of that socket was handled.
  void esitle(SahteEs& s, std::uint32_t kimlik = 999) {
    // This needs a peer already passed to esle and a network that is not hiding its IP; otherwise
    // no direct pong arrives and the check fails.
    s.gonder(test::yokla(kimlik, 1), hedef);
    auto y = s.bekle_tur(sifre::mesaj::YANIT);
    ASSERT_TRUE(y);
  }
  KimlikBayt ag_aktarma() const {
    KimlikBayt k;
    auto b = *aktarma::hex_oku(ag->aktarma_kimligi());
    std::copy(b.begin(), b.end(), k.begin());
    return k;
  }

  // Declared before ag so that it is destroyed after it, since the network logs into it.
  test::Gunlukcu g;
  std::shared_ptr<Ag> ag;
  sifre::Anahtar ag_anahtari{};
  Adres hedef;
};

}  // namespace

TEST_F(Alici, DogrudanYoklamaVeRtt) {
  auto a = yeni_es("127.0.0.1", 1);
  ag->esle({{"a", a->adres(), a->anahtar_baytlari()}});
  a->gonder(test::yokla(7, 123456), hedef);
  auto y = a->bekle_tur(sifre::mesaj::YANIT);
  ASSERT_TRUE(y);
  EXPECT_EQ(*y, test::yokla(7, 123456, sifre::mesaj::YANIT));
  // The network pings us; our pongs give it round-trip times.
  for (int i = 0; i < 3; ++i) {
    auto p = a->bekle_tur(sifre::mesaj::YOKLA);
    ASSERT_TRUE(p);
    Bayt yanit = *p;
    // Only the type byte changes: the pong must echo the ping's id and time, from which the
    // network works out the round trip.
    yanit[0] = sifre::mesaj::YANIT;
    a->gonder(yanit, hedef);
  }
  EXPECT_TRUE(test::bekle([&] { return es("a", [](AgEs& e) { return e.dogrudan_rtt.sayi >= 3; }); }));
  EXPECT_TRUE(es("a", [](AgEs& e) { return e.dogrudan_rtt.en_az().has_value() && e.dogrudan_yanit.has_value(); }));
  // A pong echoing a future time gives 0.
  a->gonder(test::yokla(1, UINT64_MAX / 2, sifre::mesaj::YANIT), hedef);
  // The odd pong itself gets no reply, so this exchange shows that it was handled before the
  // status is read.
  esitle(*a);
  EXPECT_EQ(ag->durumlar().at(0).rtt_ms, 0.0f);
}

TEST_F(Alici, PortDegisimiIkinciGecisteBulunur) {
  auto a = yeni_es("127.0.0.1", 1);
  auto a_yeni = yeni_es("127.0.0.1", 1);  // same key, another port
  ag->esle({{"a", a->adres(), a->anahtar_baytlari()}});
  // The sender's port matches no entry, so only the key can tie this packet to peer a. The pong,
  // the log line and the stored address must all follow the new port.
  a_yeni->gonder(test::yokla(5, 5), hedef);
  ASSERT_TRUE(a_yeni->bekle_tur(sifre::mesaj::YANIT));
  EXPECT_EQ(g.say("es a adresi ogrenildi: " + a->adres().metin() + " -> " + a_yeni->adres().metin()), 1);
  EXPECT_EQ(ag->durumlar().at(0).adres, a_yeni->adres());
}

TEST_F(Alici, TekIpArkasindaIkiEs) {
  auto a = yeni_es("127.0.0.1", 1), b = yeni_es("127.0.0.1", 2), b2 = yeni_es("127.0.0.1", 2);
  ag->esle({{"a", a->adres(), a->anahtar_baytlari()}, {"b", b->adres(), b->anahtar_baytlari()}});
  a->gonder(test::yokla(1, 1), hedef);
  ASSERT_TRUE(a->bekle_tur(sifre::mesaj::YANIT));
  b2->gonder(test::yokla(2, 2), hedef);  // b from a new port: found after a fails
  ASSERT_TRUE(b2->bekle_tur(sifre::mesaj::YANIT));
  const auto d = ag->durumlar();
  // Peer a shares the IP but not the key, so b's move must leave its address alone.
  EXPECT_EQ(d[0].adres, a->adres());
  EXPECT_EQ(d[1].adres, b2->adres());
  EXPECT_EQ(g.say("adresi ogrenildi"), 1);
}

TEST_F(Alici, SurumlerVeCozulemeyenler) {
  auto a = yeni_es("127.0.0.1", 1);
  auto yabanci = yeni_es("127.0.0.1", 9);
  ag->esle({{"a", a->adres(), a->anahtar_baytlari()}});
  for (int i = 0; i < 3; ++i) {
    Bayt c = a->muhurle(test::yokla(1, 1));
    // Byte 3 is the version digit of the packet mark. The digits 1 and 3 lie on either side of the
    // current one and stand for an older and a newer sender.
    c[3] = '1';
    a->gonder_ham(c, hedef);
    c[3] = '3';
    a->gonder_ham(c, hedef);
  }
  // With the three-byte packet below and the six changed ones above, fourteen packets arrive that
  // cannot be opened, against five log lines.
  for (int i = 0; i < 7; ++i) yabanci->gonder(test::yokla(1, 1), hedef);
  yabanci->gonder_ham(Bayt{1, 2, 3}, hedef);
  esitle(*a);
  // Undecryptable from elsewhere: only five lines. From the peer's own IP the
  // old and new versions count once each (the unknown peer shares that IP too).
  EXPECT_TRUE(test::bekle([&] { return g.say("cozulemeyen paket: ") == 5; }));
  EXPECT_EQ(g.say("es a ESKI surum paketi yolluyor"), 1);
  EXPECT_EQ(g.say("es a bizden YENI surum; guncellememiz gerekiyor"), 1);
  const auto d = ag->durumlar().at(0);
  EXPECT_TRUE(d.eski_surum);
  EXPECT_TRUE(d.yeni_surum);
  // The sum does not care which sender used up the five lines. It does show that the three-byte
  // packet, sent last, got none, as its size would differ.
  EXPECT_EQ(g.say("cozulemeyen paket: " + a->adres().metin() + " (45 bayt)") +
                g.say("cozulemeyen paket: " + yabanci->adres().metin() + " (45 bayt)"),
            5);
}

TEST_F(Alici, AktarmaCerceveleri) {
  // Peer, relay and unlisted sender each have their own IP, so the receiver can tell them apart by
  // source address.
  auto a = yeni_es("127.0.0.1", 1);
  auto aktarici = yeni_es("127.0.0.2", 50);
  auto listesiz = yeni_es("127.0.0.3", 51);
  const KimlikBayt a_kimlik = {1, 2, 3, 4, 5, 6, 7, 8};
  ag->esle({{"a", a->adres(), a->anahtar_baytlari()}});
  ag->es_aktarma_ayarla("a", a_kimlik);

  // An unlisted relay's confirmation is ignored.
  listesiz->gonder_ham(Bayt{'Q', 'V', 'A', '1', aktarma::TAMAM}, hedef);
  ag->aktarici_ayarla(aktarici->adres(), Bayt{0xab, 0xcd});
  // Registration: "QVA1", 1, own relay id, token.
  Bayt kayit;
  aktarma::kayit_yaz(ag_aktarma(), Bayt{0xab, 0xcd}, kayit);
  // Polls until the expected frame turns up and drops anything else the relay socket receives.
  ASSERT_TRUE(test::bekle([&] {
    auto d = aktarici->al(50);
    return d && d->first == kayit;
  }));
  // Sending the registration is not enough, and the unlisted sender's confirmation must not have
  // counted.
  EXPECT_FALSE(ag->aktarici_hazir());

  // Cookie probes: only 21 bytes get an answer.
  for (std::size_t n : {20u, 22u, 21u}) {
    Bayt c = {'Q', 'V', 'A', '1', aktarma::CEREZ};
    // Each byte equals its index, so the valid 21-byte frame carries the cookie 5 to 20. The wrong
    // sizes go first: an answer to either would be caught first and fail the comparison.
    for (std::size_t i = 5; i < n; ++i) c.push_back(static_cast<std::uint8_t>(i));
    aktarici->gonder_ham(c, hedef);
  }
  std::optional<Bayt> onay;
  test::bekle([&] {
    auto d = aktarici->al(50);
    if (d && d->first.size() > 4 && d->first[4] == aktarma::ONAY) onay = d->first;
    return onay.has_value();
  });
  ASSERT_TRUE(onay);
  Bayt beklenen;
  aktarma::onay_yaz(ag_aktarma(), Bayt{5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, beklenen);
  EXPECT_EQ(*onay, beklenen);
  // Four bytes of mark, one of type, eight of relay id and sixteen of cookie make 29.
  EXPECT_EQ(onay->size(), 29u);

  aktarici->gonder_ham(Bayt{'Q', 'V', 'A', '1', aktarma::TAMAM}, hedef);
  // This second, longer confirmation must not add a second log line.
  aktarici->gonder_ham(Bayt{'Q', 'V', 'A', '1', aktarma::TAMAM, 0}, hedef);
  ASSERT_TRUE(test::bekle([&] { return ag->aktarici_hazir(); }));
  EXPECT_TRUE(test::bekle([&] { return g.say("aktarici kaydi onaylandi: " + aktarici->adres().metin()) == 1; }));
  EXPECT_EQ(g.say("aktarici kaydi onaylandi"), 1);

  // A ping relayed from the peer is answered through the relay to its relay id
  // and leaves the peer's address alone.
  Bayt gelen = {'Q', 'V', 'A', '1', aktarma::GELEN};
  // A frame coming from the relay has the sealed packet right after the type byte, without a relay
  // id.
  const Bayt ic = a->muhurle(test::yokla(77, 1));
  gelen.insert(gelen.end(), ic.begin(), ic.end());
  aktarici->gonder_ham(gelen, hedef);
  std::optional<Bayt> ilet;
  ASSERT_TRUE(test::bekle([&] {
    auto d = aktarici->al(50);
    // An outgoing relay frame has 5 header bytes and an 8-byte target id, so the sealed part
    // starts at 13. Other frames, such as relay pings, are passed over until the pong appears.
    if (!d || d->first.size() < 13 || d->first[4] != aktarma::ILET) return false;
    sifre::Cozucu coz(ag_anahtari);
    Bayt acik;
    if (coz.ac(std::span(d->first).subspan(13), acik) != sifre::Sonuc::cozuldu || acik[0] != sifre::mesaj::YANIT)
      return false;
    ilet = d->first;
    return true;
  }));
  EXPECT_TRUE(std::equal(a_kimlik.begin(), a_kimlik.end(), ilet->begin() + 5));
  EXPECT_EQ(ag->durumlar().at(0).adres, a->adres());
  EXPECT_EQ(g.say("adresi ogrenildi"), 0);

  // Relay pings reach the peer's relay id; a pong through the relay fills that relay's ring.
  std::optional<Bayt> ping;
  ASSERT_TRUE(test::bekle([&] {
    auto d = aktarici->al(50);
    if (!d || d->first.size() < 13 || d->first[4] != aktarma::ILET) return false;
    sifre::Cozucu coz(ag_anahtari);
    Bayt acik;
    if (coz.ac(std::span(d->first).subspan(13), acik) != sifre::Sonuc::cozuldu || acik[0] != sifre::mesaj::YOKLA)
      return false;
    // The opened ping is kept because the pong has to repeat its id and time.
    ping = acik;
    return true;
  }));
  Bayt pong = *ping;
  pong[0] = sifre::mesaj::YANIT;
  Bayt geri = {'Q', 'V', 'A', '1', aktarma::GELEN};
  const Bayt m = a->muhurle(pong);
  geri.insert(geri.end(), m.begin(), m.end());
  aktarici->gonder_ham(geri, hedef);
  // Index 0 is the only relay set in this test, and exactly one pong was sent through it.
  EXPECT_TRUE(test::bekle([&] { return es("a", [](AgEs& e) { return e.aktarici_rtt[0].sayi == 1; }); }));
  // An empty forwarded frame is dropped.
  aktarici->gonder_ham(Bayt{'Q', 'V', 'A', '1', aktarma::GELEN}, hedef);
  esitle(*a);
  EXPECT_EQ(g.say("cozulemeyen paket"), 0);
}

TEST_F(Alici, IpGizlemeDogrudanYanitlamaz) {
  auto a = yeni_es("127.0.0.1", 1);
  auto aktarici = yeni_es("127.0.0.2", 50);
  ag->esle({{"a", a->adres(), a->anahtar_baytlari()}});
  ag->aktarici_ayarla(aktarici->adres(), Bayt{1});
  ag->gizli_ayarla(true);
  // Setting the same state again changes nothing, so it must not log a second line.
  ag->gizli_ayarla(true);
  EXPECT_EQ(g.say("ip gizleme acik"), 1);
  a->gonder(test::yokla(1, 1), hedef);
  // Relayed ping without a relay id for the peer: no pong either.
  Bayt gelen = {'Q', 'V', 'A', '1', aktarma::GELEN};
  const Bayt ic = a->muhurle(test::yokla(2, 2));
  gelen.insert(gelen.end(), ic.begin(), ic.end());
  aktarici->gonder_ham(gelen, hedef);
  ag->es_aktarma_ayarla("a", KimlikBayt{9, 9, 9, 9, 9, 9, 9, 9});
  test::bekle([&] { return es("a", [](AgEs& e) { return e.durum->son_paket_us.load() != 0; }); });
  // Cuts the frame back to its five header bytes so a newly sealed ping can follow. Its id 3 lets
  // the wait below tell its pong from one for ping 1 or 2.
  gelen.resize(5);
  const Bayt ic2 = a->muhurle(test::yokla(3, 3));
  gelen.insert(gelen.end(), ic2.begin(), ic2.end());
  aktarici->gonder_ham(gelen, hedef);
  ASSERT_TRUE(test::bekle([&] {
    auto d = aktarici->al(50);
    if (!d || d->first.size() < 13 || d->first[4] != aktarma::ILET) return false;
    sifre::Cozucu coz(ag_anahtari);
    Bayt acik;
    return coz.ac(std::span(d->first).subspan(13), acik) == sifre::Sonuc::cozuldu && acik == test::yokla(3, 3, sifre::mesaj::YANIT);
  }));
  // Nothing came back directly, and the network sends us no direct pings while hiding.
  EXPECT_FALSE(a->bekle_tur(sifre::mesaj::YANIT, 300));
}

TEST_F(Alici, SesDogrulamaVeHalka) {
  test::SahteUc uc;
  uc.kur(*ag);
  auto a = yeni_es("127.0.0.1", 1);
  ag->esle({{"a", a->adres(), a->anahtar_baytlari()}});
  auto halka = uc.halka("a");
  ASSERT_TRUE(halka);

  auto ses = [](std::uint32_t sira, std::uint8_t kanal, std::uint16_t ornek, std::uint8_t bayrak, Bayt yedek, Bayt asil) {
    Bayt c;
    // Every message carries a NaN tempo and a position of 2.5, so accepted packets show that the
    // first becomes 0 and the second passes unchanged.
    sifre::mesaj::ses_yaz({sira, kanal, ornek, bayrak, std::nanf(""), 2.5, yedek, asil}, c);
    return c;
  };
  Bayt l1_701 = ses(90, 2, 240, 0, {}, Bayt(10, 1));
  // Bytes 21 and 22 hold the first part's length, low byte first: 0xBD + 2 * 256 = 701, one more
  // than the 700 accepted below. Five bytes remain after it for the second part.
  l1_701[21] = 0xBD;
  l1_701[22] = 0x02;
  l1_701.resize(23 + 701 + 5, 0);
  struct Durum {
    const char* ad;
    Bayt acik;
    bool kabul;
    std::uint32_t cerceve;  // frame size the status shows afterwards
    bool ham;
  };
  // The order of the rows matters, because a refused packet must leave the frame size and raw flag
  // of the last accepted one. In Opus, a first byte of 0x88 means CELT with 5 ms frames, or 240
  // samples at 48 kHz; this agrees with iki_parca_700 showing 240 although its header says 960.
  // The raw packet takes 120 from its header.
  const std::vector<Durum> durumlar = {
      {"celt_240", ses(1, 2, 240, 2, Bayt{0x88, 1}, Bayt{0x88, 2, 3}), true, 240, false},
      {"ornek_360", ses(2, 2, 360, 0, {}, Bayt{0x80}), false, 240, false},
      {"kanal_3", ses(3, 3, 240, 0, {}, Bayt{0x80}), false, 240, false},
      {"l1_701", l1_701, false, 240, false},
      {"bos_parca2", ses(4, 2, 240, 0, Bayt{1}, {}), false, 240, false},
      {"iki_parca_700", ses(5, 2, 960, 0, Bayt(700, 7), Bayt(700, 0x80 | (1 << 3))), true, 240, false},
      {"celt_disi", ses(6, 2, 480, 0, {}, Bayt{0x01}), true, 240, false},
      {"ham_120", ses(7, 2, 120, 4, Bayt{0x80}, Bayt(480, 0)), true, 120, true},
  };
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.ad);
    a->gonder(d.acik, hedef);
    // Once this returns the audio packet has been handled, so an empty ring means it was refused,
    // not that it is late.
    esitle(*a);
    GelenPaket p;
    const bool geldi = halka->al(p);
    EXPECT_EQ(geldi, d.kabul);
    // At 48 samples per millisecond, 5 ms is 240 samples and 2.5 ms is 120.
    EXPECT_EQ(ag->durumlar().at(0).cerceve_ms * 48, static_cast<float>(d.cerceve));
    EXPECT_EQ(ag->durumlar().at(0).ham, d.ham);
    // Refused packets stop here, after the status checks that apply to them too.
    if (!geldi) continue;
    const auto s = *sifre::mesaj::ses_oku(d.acik);
    EXPECT_EQ(p.sira, s.sira);
    EXPECT_EQ(p.ornek, s.ornek);
    EXPECT_EQ(p.bpm, 0.0f);  // not finite: 0
    EXPECT_EQ(p.ppq, 2.5);
    EXPECT_EQ(p.asil_uzunluk, s.asil.size());
    EXPECT_EQ(p.yedek_uzunluk, s.yedek.size());
    EXPECT_TRUE(std::equal(s.asil.begin(), s.asil.end(), p.asil.begin()));
    EXPECT_EQ(p.uzayacak, (s.bayrak & 2) != 0);
    // Flag 4 marks raw audio, and the field then holds the channel count: 2 for ham_120, 0 for
    // encoded packets.
    EXPECT_EQ(p.ham_kanal, (s.bayrak & 4) ? s.kanal : 0);
    EXPECT_GT(p.varis_us, 0u);
  }
}
