/*
 * Answers network commands by applying their input to the network object or to an atomic switch,
 * then building a JSON object whose `type` field names the reply. Addresses, keys and hex text are
 * parsed here before the network sees them, and an entry that fails to parse is dropped without an
 * error in the reply. No state is kept here. A null network still gets a well-formed reply, and
 * the switch functions need no network at all.
 */
#include "udp_yanit.hpp"

#include <algorithm>
#include <cmath>

#include "log.hpp"
#include "ag_yuvasi.hpp"

namespace yanit {

using namespace akis;

json udp_bilgi(const std::shared_ptr<Ag>& ag) {
  // With no network the reply has just these three fields, so a reader must not count on the
  // others being present.
  if (!ag) return {{"type", "udp_bilgi"}, {"hazir", false}, {"port", 0}};
  const auto& dis = ag->dis_adres();
  return {{"type", "udp_bilgi"},
          {"hazir", ag->ses_ucu_canli()},
          {"port", ag->yerel_port()},
          {"public_ip", dis ? json(dis->ip_metni()) : json(nullptr)},
          {"public_port", dis ? dis->port() : 0},
          {"local_ip", ag->lan() ? json(*ag->lan()) : json(nullptr)},
          {"anahtar", ag->anahtar_metni()},
          {"tel", sifre::TEL_SURUMU},
          {"aktarma", ag->aktarma_kimligi()},
          {"aktarici_hazir", ag->aktarici_hazir()}};
}

json udp_esler(const std::shared_ptr<Ag>& ag, const std::vector<EsGirdisi>& esler) {
  if (!ag) return {{"type", "udp_esler_tamam"}, {"sayi", 0}};
  std::vector<EsOgesi> kabul;
  // Runs parallel to kabul: both are pushed together once the address and key have parsed, so
  // index i means the same peer in both.
  std::vector<std::optional<KimlikBayt>> aktarmalar;
  for (const auto& e : esler) {
    const auto adres = Adres::oku(e.ip + ":" + std::to_string(e.port));
    if (!adres) continue;
    const auto anahtar = sifre::anahtar_oku(e.anahtar);
    if (!anahtar) continue;
    std::optional<KimlikBayt> aktarma;
    if (e.aktarma) {
      // Anything that does not decode to exactly 8 bytes leaves aktarma empty; the peer itself is
      // still accepted.
      if (auto b = aktarma::hex_oku(*e.aktarma); b && b->size() == 8) {
        aktarma.emplace();
        std::copy(b->begin(), b->end(), aktarma->begin());
      }
    }
    kabul.push_back({e.kimlik, *adres, *anahtar});
    aktarmalar.push_back(aktarma);
  }
  ag->esle(kabul);
  for (std::size_t i = 0; i < kabul.size(); ++i) ag->es_aktarma_ayarla(kabul[i].kimlik, aktarmalar[i]);
  // Counts the accepted peers, not those sent: three entries with one unreadable key give 2.
  return {{"type", "udp_esler_tamam"}, {"sayi", kabul.size()}};
}

json udp_kazanc(const std::shared_ptr<Ag>& ag, const std::optional<std::string>& kimlik, float gain, float pan,
                float parlak) {
  if (ag) {
    // NaN is tested first because min and max would let it through. A gain of -0.5 becomes 0 and 9
    // becomes 4.
    const float k = std::isnan(gain) ? 0.0f : std::min(std::max(gain, 0.0f), 4.0f);
    const float p = std::isnan(pan) ? 0.0f : std::clamp(pan, -1.0f, 1.0f);
    ag->kazanc_ayarla(kimlik, k, p);
    ag->parlak_ayarla(kimlik, parlak);
  }
  return {{"type", "udp_kazanc_tamam"}};
}

json udp_kip(akis::Anahtarlar& a, std::uint8_t kip) {
  // Values other than 1 and 2 fall back to 0, and the reply reports the stored value: asking for 7
  // answers 0.
  const std::uint8_t k = kip == 1 || kip == 2 ? kip : 0;
  a.ISTENEN_KIP.store(k);
  return {{"type", "udp_kip_tamam"}, {"kip", a.ISTENEN_KIP.load()}};
}

json udp_uyarlanir(akis::Anahtarlar& a, bool acik) {
  a.UYARLANIR.store(acik);
  return {{"type", "udp_uyarlanir_tamam"}, {"acik", a.UYARLANIR.load()}};
}

json udp_gonder(std::atomic<bool>& gonder, bool acik) {
  // Logged on a change: whether the own audio goes out is the first thing asked about a silent peer.
  if (gonder.exchange(acik) != acik)
    gunluk::log(acik ? "[udp] kendi sesin gonderimi acildi" : "[udp] kendi sesin gonderimi kapatildi");
  return {{"type", "udp_gonder_tamam"}, {"acik", gonder.load()}};
}

json durum_json(const DurumKaydi& d) {
  return {{"kimlik", d.kimlik},
          {"tepe", d.tepe},
          {"gecikme_ms", d.gecikme_ms},
          {"ort_gecikme_ms", d.ort_gecikme_ms},
          {"titreme_ms", d.titreme_ms},
          {"ceza_ms", d.ceza_ms},
          {"topak_yuzde", d.topak_yuzde},
          {"aralik_ms", d.aralik_ms},
          {"takilma_dk", d.takilma_dk},
          {"rtt_ms", d.rtt_ms},
          {"cerceve_ms", d.cerceve_ms},
          {"alinan", d.alinan},
          {"kayip", d.kayip},
          {"gizlenen", d.gizlenen},
          {"bosalma", d.bosalma},
          {"eski_surum", d.eski_surum},
          {"yeni_surum", d.yeni_surum},
          {"ham", d.ham},
          {"aktarmada", d.aktarmada},
          {"aktarici", d.aktarici ? json(d.aktarici->metin()) : json(nullptr)},
          {"sessizlik_ms", d.sessizlik_ms ? json(*d.sessizlik_ms) : json(nullptr)},
          {"yerel", d.yerel}};
}

json udp_durum(const std::shared_ptr<Ag>& ag) {
  // Starts as an array so that no network or no peer gives [] rather than null.
  json esler = json::array();
  if (ag)
    for (const auto& d : ag->durumlar()) esler.push_back(durum_json(d));
  return {{"type", "udp_durum"}, {"esler", esler}};
}

json seviye_degeri(float s) {
  // JSON has no NaN or infinity, so these are settled before rounding.
  if (std::isnan(s) || s == INFINITY) return 4.0;
  if (s == -INFINITY) return nullptr;
  // 0.12345 scales to 123.45, rounds to 123 and comes back as 0.123; 5.2 is cut to 4.
  return std::min(std::round(static_cast<double>(s) * 1000.0) / 1000.0, 4.0);
}

json udp_seviye(const std::shared_ptr<Ag>& ag) {
  json s = json::object();
  if (ag)
    for (const auto& [kimlik, seviye] : ag->seviyeler()) s[kimlik] = seviye_degeri(seviye);
  return {{"type", "udp_seviye"}, {"s", s}};
}

json udp_aktarici(const std::shared_ptr<Ag>& ag, const std::optional<std::string>& adres,
                  const std::optional<std::string>& bilet, bool gizli,
                  const std::optional<std::vector<AktariciGirdisi>>& aktaricilar) {
  if (!ag) return {{"type", "udp_aktarici_tamam"}, {"hazir", false}};
  ag->gizli_ayarla(gizli);
  // A list, even an empty one, takes precedence over the single adres and bilet.
  if (!aktaricilar) {
    const auto a = adres ? Adres::oku(*adres) : std::nullopt;
    const auto b = bilet ? aktarma::hex_oku(*bilet) : std::nullopt;
    // The single form needs both parts readable; otherwise an absent address and an empty ticket
    // are set.
    if (a && b) {
      ag->aktarici_ayarla(a, *b);
    } else {
      ag->aktarici_ayarla(std::nullopt, {});
    }
  } else {
    std::vector<std::pair<Adres, std::vector<std::uint8_t>>> liste;
    for (const auto& x : *aktaricilar) {
      const auto a = Adres::oku(x.adres);
      const auto b = aktarma::hex_oku(x.bilet);
      if (a && b) liste.emplace_back(*a, *b);
    }
    ag->aktaricilari_ayarla(liste);
  }
  return {{"type", "udp_aktarici_tamam"}, {"hazir", ag->aktarici_hazir()}};
}

}  // namespace yanit
